/*
 * Draws small scenes through the offscreen renderer and checks the pixels, either at chosen
 * points, against a fresh renderer, or against SDL's own drawing. The fixture points the data path
 * at a temporary folder, so pictures the tests write or copy there load by name like assets. Most
 * of the later tests also read the renderer's counters, to show that a frame was repeated, patched
 * or drawn whole and how many textures it took. Engine, Resources and PictureDecoder keep state
 * for the whole process, so tests reset, clear or shut them down around their work.
 */
#include "TempFolder.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpritePixels.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

using namespace Platform;

namespace
{

constexpr Color BLUE{0, 0, 1, 1};
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color YELLOW{1, 1, 0, 1};

bool Near(Color a, Color b)
{
    constexpr float TOLERANCE = 0.03f;
    // Alpha is not compared. The tolerance of 0.03 is a little under 8 of 255 steps, enough for
    // blending and rounding but far from confusing two of the test colours.
    return std::fabs(a.r - b.r) < TOLERANCE && std::fabs(a.g - b.g) < TOLERANCE && std::fabs(a.b - b.b) < TOLERANCE;
}

// A coloured rectangle centred at `position` from its anchor.
GameObject* Box(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color)
{
    GameObject* object = GameObject::Create(name, parent);
    // The pivot is the middle of the box, so position says where its centre goes. The canvas y
    // axis points up: from a top anchor, a negative y moves the box down into view.
    object->Transform().Place(anchor, {0.5f, 0.5f}, position, size);
    object->AddComponent<Image>()->SetColor(color);
    return object;
}

// Gives each test an empty scene, an empty sprite cache and a folder of its own that serves as the
// data path. LoadScene builds what is to be seen and Shoot turns it into a picture whose pixels
// can be read.
class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Reset();
        Resources::ClearCache();
        // Resources looks for pictures and fonts under the data path, so a file placed in _folder
        // can be loaded by its name without the extension.
        Application::SetDataPath(_folder.Path());
    }
    void TearDown() override
    {
        Engine::Reset();
        Resources::ClearCache();
    }

    // Builds the scene on a blue full-canvas background; `build` adds to the root.
    GameObject* LoadScene(int width, int height, const std::function<void(GameObject&)>& build)
    {
        // The canvas scale follows from the screen size, so the size is set before the scene is
        // built.
        Engine::SetScreenSize(width, height);
        // The registration holds its own copy of build, but whatever build captured by reference
        // is still the caller's. Those variables have to be alive whenever the scene is loaded.
        SceneManager::RegisterScene("RenderTest",
                                    [build](Scene&)
                                    {
                                        GameObject* root = GameObject::Create("Root");
                                        root->Transform().Stretch();
                                        root->AddComponent<Image>()->SetColor(BLUE);
                                        build(*root);
                                    });
        SceneManager::LoadScene("RenderTest");
        return GameObject::Find("Root");
    }

    // Renders offscreen, writes the PNG and reads it back as a picture.
    std::shared_ptr<Sprite> Shoot(int width, int height, const std::string& name)
    {
        auto renderer = Renderer::CreateOffscreen(width, height);
        EXPECT_TRUE(renderer);
        renderer->RenderFrame();
        EXPECT_TRUE(renderer->SavePng(_folder / (name + ".png")));
        // Sprites are cached by name. A test that shoots twice needs a second name or a ClearCache
        // in between, or it would read the first picture again.
        return Resources::LoadSprite(name);
    }

    TempFolder _folder;
};

TEST_F(RenderTest, OffscreenFramePutsEachGraphicWhereItsRectangleIs)
{
    LoadScene(540, 960,
              [](GameObject& root)
              {
                  Box(&root, "Red", {0, 1}, {100, -100}, {200, 200}, RED);
                  GameObject* window = Box(&root, "Window", {0, 0}, {300, 300}, {400, 400}, GREEN);
                  window->AddComponent<Mask>();
                  // At 540 x 960 one canvas unit is half a pixel. The window covers pixels 50 to
                  // 250 across and 710 to 910 down; this child is centred on the window's
                  // top-right corner and covers 150 to 350 and 610 to 810. Only the quarter where
                  // the two overlap may show yellow.
                  Box(window, "Overflow", {0.5f, 0.5f}, {200, 200}, {400, 400}, YELLOW);
                  Box(&root, "Hidden", {1, 1}, {-100, -100}, {200, 200}, RED)->SetActive(false);
                  GameObject* faded = Box(&root, "Faded", {1, 0}, {-100, 100}, {200, 200}, Color::White());
                  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
              });

    auto shot = Shoot(540, 960, "scene");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Size(), (Vector2{540, 960}));

    struct Probe
    {
        int x, y;
        Color expected;
        const char* what;
    };
    // Pixels count from the top left, while the canvas counts from the bottom left. The red box of
    // 200 units covers pixels 0 to 100 both ways, so (50, 50) is its middle and (150, 150) is
    // clear of it. White at half alpha over blue gives 0.5, 0.5, 1.
    const Probe probes[] = {
        {50, 50, RED, "image in the top-left corner"},
        {150, 150, BLUE, "background beside it"},
        {75, 885, GREEN, "mask graphic"},
        {200, 760, YELLOW, "masked child inside the mask"},
        {300, 660, BLUE, "masked child outside the mask is clipped"},
        {490, 50, BLUE, "inactive object is not drawn"},
        {490, 910, Color{0.5f, 0.5f, 1, 1}, "canvas group alpha halves the white"},
    };
    for (const Probe& probe : probes)
    {
        const Color actual = shot->PixelAt(probe.x, probe.y);
        EXPECT_TRUE(Near(actual, probe.expected)) << probe.what << " at " << probe.x << "," << probe.y << ": "
                                                  << actual.r << " " << actual.g << " " << actual.b;
    }
}

TEST_F(RenderTest, AScreenAreaIsCapturedAsTheCanvasMeasuresItFromTheBottomLeft)
{
    // At 1080 x 1920 a canvas unit is one pixel. The box is centred at (60, 40) and is 120 x 80,
    // so it fills exactly the first area captured below.
    LoadScene(1080, 1920, [](GameObject& root) { Box(&root, "Red", {0, 0}, {60, 40}, {120, 80}, RED); });
    struct Case
    {
        const char* Name;
        ScreenArea Area;
        Color Middle;
    };
    for (const Case& c : {Case{"the red box in the bottom-left corner", {0, 0, 120, 80}, RED},
                          Case{"just above it", {0, 80, 120, 80}, BLUE}})
    {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path file = _folder / "area.png";
        ASSERT_TRUE(ScreenCapture::WritePng(c.Area, file));
        // Both cases write the same file name, so without this the second would be given the first
        // one's cached picture.
        Resources::ClearCache();
        const auto picture = Resources::LoadSprite("area");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Size(), (Vector2{120, 80}));
        EXPECT_TRUE(Near(picture->PixelAt(60, 40), c.Middle));
        // Points two pixels in from opposite corners show a capture that is shifted by a few
        // pixels or turned upside down, which the middle alone would miss.
        EXPECT_TRUE(Near(picture->PixelAt(2, 2), c.Middle));
        EXPECT_TRUE(Near(picture->PixelAt(117, 77), c.Middle));
    }
    // The area runs from 1000 to 1200 across a screen 1080 wide. An area that sticks out is
    // refused, not cut to fit.
    EXPECT_FALSE(ScreenCapture::WritePng({1000, 0, 200, 80}, _folder / "outside.png"));
}

TEST_F(RenderTest, APictureTheAssetsLackIsFoundInTheUserDataFolderAndTheAssetsWinOverIt)
{
    LoadScene(1080, 1920, [](GameObject&) {});
    const std::filesystem::path user = _folder / "user";
    std::filesystem::create_directories(user / "Sprites");
    std::filesystem::create_directories(_folder / "Sprites");
    // "made" exists only in the user folder. "both" exists in each folder, and the path the sprite
    // reports tells which of the two files was chosen.
    ASSERT_TRUE(ScreenCapture::WritePng({0, 0, 10, 10}, user / "Sprites" / "made.png"));
    ASSERT_TRUE(ScreenCapture::WritePng({0, 0, 10, 10}, user / "Sprites" / "both.png"));
    ASSERT_TRUE(ScreenCapture::WritePng({0, 0, 20, 20}, _folder / "Sprites" / "both.png"));
    const std::filesystem::path previous = Application::PersistentDataPath();
    Application::SetPersistentDataPath(user);
    const auto made = Resources::LoadSprite("Sprites/made");
    const auto both = Resources::LoadSprite("Sprites/both");
    // The persistent path is shared by the whole process. It is put back before the first check on
    // the sprites, so a failing ASSERT cannot leave it pointing at a folder that is about to go.
    Application::SetPersistentDataPath(previous);
    ASSERT_TRUE(made);
    EXPECT_EQ(std::filesystem::path(made->File()), user / "Sprites" / "made.png");
    ASSERT_TRUE(both);
    EXPECT_EQ(std::filesystem::path(both->File()), _folder / "Sprites" / "both.png");
}

// A red picture whose half rendition is green (or a wrong-sized blue one), drawn at several sizes: the colour shows
// which file was decoded, ahead on the workers and again by the frame that needs it.
TEST_F(RenderTest, APictureShownAtHalfItsSizeOrLessDecodesItsHalfRendition)
{
    struct Case
    {
        const char* Name;
        float Shown;    // the side it is drawn at, of 200
        bool WrongHalf; // the half file is not half the size: the whole picture serves
        Color Seen;
    };
    // Half of 200 is 100: a picture shown at 100 or 60 takes the green half file, and at 150 or
    // 200 the red whole one. In the last case the half file is 90 x 90 and not 100 x 100, so it is
    // turned down although the picture is shown at half size.
    for (const Case& c : {Case{"at half", 100, false, GREEN}, Case{"smaller", 60, false, GREEN},
                          Case{"larger than half", 150, false, RED}, Case{"at full size", 200, false, RED},
                          Case{"half of the wrong size", 100, true, RED}})
    {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Resources::ClearCache();
        // Three squares stand side by side along the bottom, red from x = 0 to 200, green from 200
        // to 300 and blue from 300 to 390. The captures below cut each one out exactly, so each
        // file has a single colour and its own size.
        LoadScene(1080, 1920,
                  [](GameObject& root)
                  {
                      Box(&root, "Red", {0, 0}, {100, 100}, {200, 200}, RED);
                      Box(&root, "Green", {0, 0}, {250, 50}, {100, 100}, GREEN);
                      Box(&root, "Blue", {0, 0}, {345, 45}, {90, 90}, BLUE);
                  });
        ASSERT_TRUE(ScreenCapture::WritePng({0, 0, 200, 200}, _folder / "Table.png"));
        ASSERT_TRUE(c.WrongHalf ? ScreenCapture::WritePng({300, 0, 90, 90}, _folder / "Table@half.png")
                                : ScreenCapture::WritePng({200, 0, 100, 100}, _folder / "Table@half.png"));
        // Captures and earlier cases may have left entries in the cache. The sprite has to be
        // loaded after both files are written, or it could miss its half rendition.
        Resources::ClearCache();
        std::shared_ptr<Sprite> table = Resources::LoadSprite("Table");
        ASSERT_TRUE(table);
        // At this point the half file has only been found, not decoded, so this holds for the file
        // of the wrong size too. The misfit shows only after the frame has been drawn.
        ASSERT_TRUE(table->HasHalfRendition());
        LoadScene(1080, 1920,
                  [&](GameObject& root)
                  {
                      GameObject* shown = GameObject::Create("Shown", &root);
                      shown->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {c.Shown, c.Shown});
                      shown->AddComponent<Image>()->SetSprite(table);
                  });
        const auto frame = Shoot(1080, 1920, "frame");
        ASSERT_TRUE(frame);
        // The centre of the screen lies inside the picture at each size shown, down to the
        // 60-pixel one.
        EXPECT_TRUE(Near(frame->PixelAt(540, 960), c.Seen));
        EXPECT_EQ(table->Pixels(1.0f)->Surface->w, 200);    // asked for whole after a half, it is whole
        EXPECT_EQ(table->HasHalfRendition(), !c.WrongHalf); // a rendition that does not fit is not tried again
        table->ReleasePixels();
        // Ends the decoder's work before the next case resets the engine, clears the cache and
        // writes the same files again.
        PictureDecoder::Shutdown();
    }
}

TEST_F(RenderTest, TextIsDrawnInsideItsBoxAndBestFitKeepsItThere)
{
    LoadScene(540, 960,
              [](GameObject& root)
              {
                  GameObject* label = GameObject::Create("Label", &root);
                  label->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {800, 200});
                  auto* text = label->AddComponent<Text>();
                  text->SetText("Hello ♠♥");
                  text->SetFontSize(100);

                  GameObject* fitted = GameObject::Create("Fitted", &root);
                  fitted->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {400, 100});
                  auto* fit = fitted->AddComponent<Text>();
                  fit->SetText("Much too long for this box");
                  fit->SetFontSize(60);
                  // Without wrapping the text cannot take a second line, so best fit has to make
                  // the letters smaller to keep them inside 400 units.
                  fit->SetWrap(false);
                  fit->SetBestFit(true);
              });
    auto shot = Shoot(540, 960, "text");
    ASSERT_TRUE(shot);

    // Counts the pixels that differ visibly from the blue ground in a rectangle whose right and
    // bottom edges are left out. The faintest edges of the letters fall within Near's tolerance
    // and do not count.
    auto inked = [&](int left, int top, int right, int bottom)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                count += Near(shot->PixelAt(x, y), BLUE) ? 0 : 1;
            }
        }
        return count;
    };
    // Label box: centre (270, 280), 400 x 100 pixels. Fitted box: centre (270, 680), 200 x 50 pixels.
    EXPECT_GT(inked(70, 230, 470, 330), 500);
    // These strips begin 5 pixels outside the boxes. The label is tested above and below, for y
    // 200 to 225 and 335 to 360 around a box from 230 to 330; the fitted text is tested to its
    // left and right, where an unshrunk line would run out.
    EXPECT_EQ(inked(0, 200, 540, 225) + inked(0, 335, 540, 360), 0);
    EXPECT_GT(inked(170, 655, 370, 705), 200);
    EXPECT_EQ(inked(0, 640, 165, 720) + inked(375, 640, 540, 720), 0);
}

// The parameter says whether the font files are copied into the data path before the scene is
// built.
class FontFallbackTest : public RenderTest, public ::testing::WithParamInterface<bool>
{
};

// With the assets' copies the texts use them silently; without, the machine's font draws them and the log says so
// once per weight, not once per size.
TEST_P(FontFallbackTest, TextsAreDrawnWithOrWithoutTheBundledFonts)
{
    const bool bundled = GetParam();
    if (bundled)
    {
        std::filesystem::create_directories(_folder / "Fonts");
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        {
            std::filesystem::copy_file(std::filesystem::path(SOLITAIRE_ASSETS_DIR) / "Fonts" / name,
                                       _folder / "Fonts" / name);
        }
    }
    // Drops earlier problems, so the font lines counted at the end come from this scene alone.
    Debug::TakeRecentProblems();
    LoadScene(540, 960,
              [](GameObject& root)
              {
                  // The regular weight is used at 40 and 60 and the bold one at 40. One report for
                  // each weight makes two lines; one for each size and weight would make three.
                  const float sizes[] = {40, 60, 40};
                  for (int i = 0; i < 3; ++i)
                  {
                      GameObject* label = GameObject::Create("Label" + std::to_string(i), &root);
                      label->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300.0f - i * 300.0f}, {800, 200});
                      auto* text = label->AddComponent<Text>();
                      text->SetText("Score 1234");
                      text->SetFontSize(sizes[i]);
                      text->SetBold(i == 2);
                  }
              });
    auto shot = Shoot(540, 960, "fonts");
    ASSERT_TRUE(shot);
    // The labels sit 300 units apart, which is 150 pixels, so their centres are at y = 330, 480
    // and 630. The band counted around each stays inside its 100-pixel box and cannot pick up a
    // neighbour's letters.
    for (const int centreY : {330, 480, 630})
    {
        int inked = 0;
        for (int y = centreY - 40; y < centreY + 40; ++y)
        {
            for (int x = 70; x < 470; ++x)
            {
                inked += Near(shot->PixelAt(x, y), BLUE) ? 0 : 1;
            }
        }
        EXPECT_GT(inked, 200) << "label at y " << centreY;
    }
    int fontLines = 0;
    for (const std::string& line : Debug::TakeRecentProblems())
    {
        // Only lines with the FONT tag are counted, so an unrelated problem does not upset the
        // number.
        fontLines += line.find("FONT:") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(fontLines, bundled ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(BundledAndMissing, FontFallbackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Bundled" : "Missing"; });

TEST_F(RenderTest, MeasuredTextGrowsWithItsLinesAndWraps)
{
    Engine::SetScreenSize(540, 960);
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    const Vector2 one = renderer->MeasureText("Score 1234", 40, false, 0);
    const Vector2 two = renderer->MeasureText("Score 1234\nMoves 12", 40, false, 0);
    // The width of "Score 1234" is the limit here. The text must break into more than two lines to
    // be taller than the two-line one, as its parts "Score 1234", "Moves 12" and "Time 0:42" do.
    const Vector2 wrapped = renderer->MeasureText("Score 1234 Moves 12 Time 0:42", 40, false, one.x);
    EXPECT_GT(one.x, 100);
    // One line of size 40 should be about 40 x 1.2 = 48 high; the margin of 12 leaves room for
    // fonts with other line heights.
    EXPECT_NEAR(one.y, 40 * 1.2f, 12);
    EXPECT_GT(two.y, one.y * 1.8f);
    EXPECT_LE(wrapped.x, one.x + 1);
    EXPECT_GT(wrapped.y, two.y);
}

struct ScreenCase
{
    int width;
    int height;
    float scale; // pixels per canvas unit: the orientation's reference area fits the screen

    // GoogleTest finds this through the argument's type and prints "540x960" in a failure instead
    // of the raw bytes of the struct.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class WorldToScreenTest : public RenderTest, public ::testing::WithParamInterface<ScreenCase>
{
};

TEST_P(WorldToScreenTest, CanvasCornersLandOnTheScreenCorners)
{
    const auto [width, height, scale] = GetParam();
    LoadScene(width, height,
              [](GameObject& root)
              {
                  Box(&root, "TopLeft", {0, 1}, {100, -100}, {200, 200}, RED);
                  Box(&root, "BottomRight", {1, 0}, {-100, 100}, {200, 200}, GREEN);
              });
    EXPECT_NEAR(Canvas::ScaleFactor(), scale, 1e-4f);
    // The canvas origin is the bottom-left corner of the screen, so the canvas size itself must
    // land on the opposite corner at full width and height.
    const Vector2 origin = Canvas::WorldToScreen({0, 0});
    const Vector2 far = Canvas::WorldToScreen(Canvas::Size());
    EXPECT_NEAR(origin.x, 0, 0.01f);
    EXPECT_NEAR(origin.y, 0, 0.01f);
    EXPECT_NEAR(far.x, static_cast<float>(width), 0.05f);
    EXPECT_NEAR(far.y, static_cast<float>(height), 0.05f);

    auto shot = Shoot(width, height, "corners");
    ASSERT_TRUE(shot);
    // The boxes are 200 units wide and touch the corners, so 100 units is their middle: 50, 75 or
    // 106 pixels for the three screens, after cutting off the fraction. Three times that is 300
    // units from the corner and clear of the red box.
    const int inset = static_cast<int>(100 * scale);
    EXPECT_TRUE(Near(shot->PixelAt(inset, inset), RED));
    EXPECT_TRUE(Near(shot->PixelAt(width - inset, height - inset), GREEN));
    EXPECT_TRUE(Near(shot->PixelAt(3 * inset, 3 * inset), BLUE));
}

// The scale is the smaller of the two ratios that would fit. For 1536 x 2048 the height gives 2048
// / 1920, about 1.07, and the width 1536 / 1080, about 1.42, so the height decides.
INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, WorldToScreenTest,
                         ::testing::Values(ScreenCase{540, 960, 0.5f}, ScreenCase{1920, 1080, 0.75f},
                                           ScreenCase{1536, 2048, 2048.0f / 1920}));

} // namespace

namespace
{

// Steps the engine by a sixtieth of a second and has it call the renderer within the frame. Tests
// that call RenderFrame directly look at the renderer alone, without a step of the engine.
void DrawFrame(Renderer& renderer)
{
    Engine::Frame(1.0f / 60.0f, [&renderer] { renderer.RenderFrame(); });
}

TEST_F(RenderTest, AFrameLikeTheLastOneDrawsNothing)
{
    GameObject* box = nullptr;
    LoadScene(540, 960, [&](GameObject& root) { box = Box(&root, "Box", {0.5f, 0.5f}, {0, 0}, {200, 200}, RED); });
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->RenderFrame());
    // RenderFrame returns whether it drew. Nothing has changed since the call before, so it must
    // return false and leave the count as it was; the three calls that return true are the three
    // frames counted at the end.
    EXPECT_FALSE(renderer->RenderFrame());
    box->Transform().SetAnchoredPosition({10, 0});
    EXPECT_TRUE(renderer->RenderFrame());
    box->GetComponent<Image>()->SetColor(GREEN);
    EXPECT_TRUE(renderer->RenderFrame());
    EXPECT_FALSE(renderer->RenderFrame());
    EXPECT_EQ(renderer->Count().FramesDrawn, 3);
}

// A frame repeats the drawing of every graphic that nothing changed since the frame before, and draws anew the
// ones a change reaches: after each change the frame is the one a fresh renderer draws.
TEST_F(RenderTest, AFrameRepeatsWhatNoChangeReachedAndDrawsTheRestAnew)
{
    std::filesystem::copy_file(std::filesystem::path(SOLITAIRE_ASSETS_DIR) / "Sprites/Cards/Classic/heart12.png",
                               _folder / "Card.png");
    std::map<std::string, GameObject*> parts;
    LoadScene(540, 960,
              [&](GameObject& root)
              {
                  GameObject* pile = Box(&root, "Pile", {0, 1}, {150, -150}, {240, 240}, GREEN);
                  parts["Pile"] = pile;
                  parts["Card"] = Box(pile, "Card", {0.5f, 0.5f}, {20, -20}, {150, 210}, Color::White());
                  parts["Card"]->GetComponent<Image>()->SetSprite(Resources::LoadSprite("Card"));
                  GameObject* panel = Box(&root, "Panel", {0.5f, 0}, {0, 300}, {500, 300}, YELLOW);
                  parts["Panel"] = panel;
                  panel->AddComponent<Mask>();
                  panel->AddComponent<CanvasGroup>();
                  GameObject* label = GameObject::Create("Label", panel);
                  parts["Label"] = label;
                  label->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 120});
                  auto* text = label->AddComponent<Text>();
                  text->SetText("Moves 12");
                  text->SetFontSize(70);
                  text->SetColor(RED);
                  parts["Lone"] = Box(&root, "Lone", {1, 1}, {-100, -100}, {120, 120}, RED);
              });
    // at throws on a name that was not stored, where operator[] would quietly add a null object.
    auto part = [&](const char* name) { return parts.at(name); };
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    DrawFrame(*renderer);
    DrawFrame(*renderer);
    // The root's background, the pile, the card, the panel, the label and the lone box. No frame
    // may record more drawings than these.
    constexpr long GRAPHICS = 6;
    struct Case
    {
        const char* Change;
        std::function<void()> Apply;
        long DrawnAnew; // graphics whose drawing is not repeated
    };
    // The cases run in order on one scene and build on each other. Setting the label to "Moves 13"
    // a second time is no change only because the case before it did so, and the lone box can be
    // shown again only after it was hidden. A change to a parent counts its child too: the pile
    // with its card, the panel with its label.
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"the pile moves, and its card with it",
         [&] {
             part("Pile")->Transform().SetAnchoredPosition({170, -160});
         },
         2},
        {"the lone box turns red to green", [&] { part("Lone")->GetComponent<Image>()->SetColor(GREEN); }, 1},
        {"the label says something else", [&] { part("Label")->GetComponent<Text>()->SetText("Moves 13"); }, 1},
        {"the label is set to what it says", [&] { part("Label")->GetComponent<Text>()->SetText("Moves 13"); }, 0},
        {"the panel fades", [&] { part("Panel")->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }, 2},
        {"the panel's mask narrows",
         [&] {
             part("Panel")->Transform().SetSizeDelta({300, 300});
         },
         2},
        {"the card goes to the panel", [&] { part("Card")->SetParent(part("Panel"), true); }, 1},
        {"the card shows no picture", [&] { part("Card")->GetComponent<Image>()->SetSprite(nullptr); }, 1},
        {"the lone box is hidden", [&] { part("Lone")->SetActive(false); }, 0},
        {"the lone box is shown again", [&] { part("Lone")->SetActive(true); }, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Change);
        test.Apply();
        // This has to be a copy. The counters go on rising in the renderer, and a reference would
        // make each difference below zero.
        const Renderer::Counters before = renderer->Count();
        DrawFrame(*renderer);
        const Renderer::Counters& after = renderer->Count();
        const long drawn = after.DrawingsMade - before.DrawingsMade;
        // Drawings made less drawings repeated leaves those done anew. When nothing changed, the
        // frame is not drawn at all and both differences are zero.
        EXPECT_EQ(drawn - (after.DrawingsRepeated - before.DrawingsRepeated), test.DrawnAnew);
        EXPECT_LE(drawn, GRAPHICS);
        auto fresh = Renderer::CreateOffscreen(540, 960);
        ASSERT_TRUE(fresh);
        // With repeating switched off, the second renderer works out each drawing from the scene,
        // so its pixels show what the frame should be. They are compared exactly, without a
        // tolerance.
        fresh->SetRepeatDrawings(false);
        fresh->RenderFrame();
        EXPECT_TRUE(renderer->ReadPixels() == fresh->ReadPixels());
    }

    // Textures drawn only by repeating are in use all the same: long at rest, none is let go and made again.
    const long made = renderer->Count().TexturesMade;
    for (int frame = 0; frame < 700; ++frame)
    {
        DrawFrame(*renderer);
    }
    // Moving a box makes the renderer draw a whole frame again after the long rest. If textures
    // had been dropped while the scene stood still, this frame would have to make them anew and
    // the count would rise.
    part("Lone")->Transform().SetAnchoredPosition({-120, -120});
    DrawFrame(*renderer);
    EXPECT_EQ(renderer->Count().TexturesMade, made);
    auto fresh = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(fresh);
    fresh->RenderFrame();
    EXPECT_TRUE(renderer->ReadPixels() == fresh->ReadPixels());
}

// A frame in which only looks changed (the clock's digits, a tint) is the last frame with those graphics drawn again
// in their places; anything else that changes what is drawn has the frame drawn whole. Each frame is the one a fresh
// renderer draws.
TEST_F(RenderTest, AFrameInWhichOnlyLooksChangedDrawsOnlyThoseGraphics)
{
    std::map<std::string, GameObject*> parts;
    LoadScene(540, 960,
              [&](GameObject& root)
              {
                  Box(&root, "Table", {0.5f, 0.5f}, {0, 0}, {500, 900}, GREEN);
                  parts["Lone"] = Box(&root, "Lone", {1, 1}, {-100, -100}, {120, 120}, RED);
                  // The group is there from the start, so that the later fading case changes only
                  // its alpha and adds no component.
                  parts["Lone"]->AddComponent<CanvasGroup>();
                  parts["Hidden"] = Box(&root, "Hidden", {0, 0}, {100, 100}, {120, 120}, YELLOW);
                  parts["Hidden"]->SetActive(false);
                  GameObject* clock = GameObject::Create("Clock", &root);
                  clock->Transform().Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {300, 90});
                  auto* text = clock->AddComponent<Text>();
                  text->SetText("00:01");
                  text->SetFontSize(60);
                  text->SetColor(RED);
                  parts["Clock"] = clock;
              });
    auto part = [&](const char* name) { return parts.at(name); };
    auto tick = [&](const char* time) { part("Clock")->GetComponent<Text>()->SetText(time); };
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    DrawFrame(*renderer);
    struct Case
    {
        const char* Change;
        std::function<void()> Apply;
        bool Patched;
        long Drawn; // graphics drawn in a patched frame
    };
    // The first three cases change only text or colour, and the frame is patched; a change that
    // nobody sees still counts as patched, with nothing drawn. Moving, showing, fading or removing
    // a box changes more than looks and forces a whole frame, even though the clock ticks as well.
    // The last case destroys the lone box, so no case using it may follow.
    const Case cases[] = {
        {"the clock says the next second", [&] { tick("00:02"); }, true, 1},
        {"the clock and the lone box's colour change",
         [&]
         {
             tick("00:03");
             part("Lone")->GetComponent<Image>()->SetColor(BLUE);
         },
         true, 2},
        {"a hidden box changes its colour", [&] { part("Hidden")->GetComponent<Image>()->SetColor(RED); }, true, 0},
        {"the clock changes as the lone box moves",
         [&]
         {
             tick("00:04");
             part("Lone")->Transform().SetAnchoredPosition({-120, -120});
         },
         false, 0},
        {"the clock changes as the hidden box shows",
         [&]
         {
             tick("00:05");
             part("Hidden")->SetActive(true);
         },
         false, 0},
        {"the clock changes as the lone box fades",
         [&]
         {
             tick("00:06");
             part("Lone")->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
         },
         false, 0},
        {"the clock changes as the lone box goes",
         [&]
         {
             tick("00:07");
             GameObject::Destroy(part("Lone"));
         },
         false, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Change);
        DrawFrame(*renderer); // after the fresh renderer below, one frame is drawn whole
        test.Apply();
        const Renderer::Counters before = renderer->Count();
        DrawFrame(*renderer);
        const Renderer::Counters& after = renderer->Count();
        // For a frame drawn whole only the absence of a patch is checked, and the Drawn value of
        // those cases is not read.
        EXPECT_EQ(after.FramesPatched - before.FramesPatched, test.Patched ? 1 : 0);
        if (test.Patched)
        {
            EXPECT_EQ(after.DrawingsMade - before.DrawingsMade, test.Drawn);
        }
        auto fresh = Renderer::CreateOffscreen(540, 960);
        ASSERT_TRUE(fresh);
        fresh->SetRepeatDrawings(false);
        fresh->RenderFrame();
        // A patch drawn over old pixels could leave traces of the previous digits. Exact equality
        // with a renderer that starts from nothing rules that out.
        EXPECT_TRUE(renderer->ReadPixels() == fresh->ReadPixels());
    }
}

// A panel scaling in, drawn every frame as the window draws: its label is set at the size it ends at and that
// texture stretched on the way, and the frame it comes to rest in is the one a fresh renderer draws.
TEST_F(RenderTest, AScalingTextIsSetOnceAndRestsExact)
{
    GameObject* panel = nullptr;
    LoadScene(540, 960,
              [&](GameObject& root)
              {
                  panel = GameObject::Create("Panel", &root);
                  panel->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
                  GameObject* label = GameObject::Create("Label", panel);
                  label->Transform().Stretch();
                  auto* text = label->AddComponent<Text>();
                  text->SetText("Settings");
                  text->SetFontSize(80);
              });
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    constexpr int STEPS = 18;
    for (int step = 0; step <= STEPS; ++step)
    {
        // The scale rises from 0.86 to 1 over 18 steps, so step 9 is at 0.93. The last step uses
        // 1.0f itself, because interpolation might miss it by a rounding error and the panel would
        // then never rest at its exact size.
        const float scale = step == STEPS ? 1.0f : Lerp(0.86f, 1.0f, static_cast<float>(step) / STEPS);
        panel->Transform().SetLocalScale({scale, scale, 1});
        DrawFrame(*renderer);
    }
    DrawFrame(*renderer); // at rest
    // The first size exactly (nothing says yet that it will change), then the unscaled one for the rest.
    EXPECT_LE(renderer->Count().TexturesMade, 2);
    auto fresh = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(fresh);
    fresh->RenderFrame();
    EXPECT_TRUE(renderer->ReadPixels() == fresh->ReadPixels());
}

TEST_F(RenderTest, APictureIsMadeOnceAtTheSizeItIsShownAndItsPixelsLetGo)
{
    std::filesystem::copy_file(std::filesystem::path(SOLITAIRE_ASSETS_DIR) / "Sprites/Cards/Classic/heart12.png",
                               _folder / "Card.png");
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("Card");
    ASSERT_TRUE(sprite);
    GameObject* card = nullptr;
    LoadScene(540, 960,
              [&](GameObject& root)
              {
                  card = GameObject::Create("Card", &root);
                  // 280 x 392 pixels shown at 150 x 210.
                  card->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 420});
                  card->AddComponent<Image>()->SetSprite(sprite);
              });
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    for (int step = 0; step < 10; ++step)
    {
        // The card moves 7 units at each step, so no frame is like the last and all ten are drawn.
        // Its size stays the same, so one decoding and one texture must serve them all.
        card->Transform().SetAnchoredPosition({static_cast<float>(step) * 7, 0});
        DrawFrame(*renderer);
    }
    EXPECT_EQ(renderer->Count().FramesDrawn, 10);
    EXPECT_EQ(renderer->Count().PicturesDecoded, 1);
    EXPECT_EQ(renderer->Count().TexturesMade, 1);
    // Once the texture exists the decoded pixels are no longer needed, and the sprite must have
    // let go of them.
    EXPECT_FALSE(sprite->HoldsPixels());

    // Shown at a second size, and back at the first, several frames apart: each size is made once and found again.
    for (const Vector2 size : {Vector2{200, 280}, Vector2{300, 420}, Vector2{200, 280}})
    {
        card->Transform().SetSizeDelta(size);
        DrawFrame(*renderer);
        DrawFrame(*renderer);
    }
    EXPECT_EQ(renderer->Count().TexturesMade, 2);
}

// SDL's own software renderer with the picture stretched as it draws, on a blue ground: the frame the game's
// renderer must give, whichever way it gets there.
std::vector<std::uint32_t> DrawnBySdl(const Sprite& picture, SDL_Rect target, SDL_Color tint, const SDL_Rect* clip,
                                      int width, int height)
{
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    // SDL reads this hint when a texture is created, so it has to be set before the texture below.
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetRenderDrawColor(sdl, 0, 0, 255, 255);
    SDL_RenderClear(sdl);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, picture.Pixels()->Surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // A null clip switches clipping off and the whole target is drawn.
    SDL_RenderSetClipRect(sdl, clip);
    SDL_RenderCopy(sdl, texture, nullptr, &target);
    // SDL may queue drawing commands. Presenting carries them out, so the surface holds the
    // finished frame before its pixels are read.
    SDL_RenderPresent(sdl);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        // Copied row by row because a surface's pitch may be longer than width x 4 bytes. The
        // result has no gaps and can be compared directly with the renderer's own pixels.
        std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * width,
                    static_cast<const Uint8*>(frame->pixels) + static_cast<std::ptrdiff_t>(y) * frame->pitch,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    // The software renderer draws into this surface without owning it, so the surface is freed
    // last.
    SDL_FreeSurface(frame);
    return pixels;
}

struct StretchCase
{
    const char* Name;
    const char* Picture; // under the assets
    // Red, green and blue multiply the picture's colours and alpha its opacity, in steps of 255;
    // 102 is an opacity of 0.4.
    SDL_Color Tint;
    bool Clipped = false; // inside a 400 x 400 mask at the screen's centre
};

// Lets GoogleTest print the case by its name when a check fails.
std::ostream& operator<<(std::ostream& out, const StretchCase& c)
{
    return out << c.Name;
}

class StretchedPictureTest : public RenderTest, public ::testing::WithParamInterface<StretchCase>
{
};

// A picture shown at another size, plain, tinted, faded, whole or cut by a mask: stretched once ahead or as it is
// drawn, it gives the pixels SDL gives stretching it as it draws (a cut stretch samples from where the cut falls).
TEST_P(StretchedPictureTest, DrawsThePixelsOfSdlsOwnStretch)
{
    const StretchCase& c = GetParam();
    std::filesystem::copy_file(std::filesystem::path(SOLITAIRE_ASSETS_DIR) / c.Picture, _folder / "Picture.png");
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite("Picture");
    ASSERT_TRUE(sprite);
    LoadScene(1080, 1920,
              [&](GameObject& root)
              {
                  GameObject* parent = &root;
                  if (c.Clipped)
                  {
                      parent = GameObject::Create("Window", &root);
                      parent->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
                      // The window has a mask but no image, so it clips its child and draws
                      // nothing itself. SDL's frame therefore needs only the blue ground and the
                      // picture.
                      parent->AddComponent<Mask>();
                  }
                  GameObject* picture = GameObject::Create("Picture", parent);
                  // 520 x 520 pixels on the screen, from (280, 700).
                  picture->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 520});
                  auto* image = picture->AddComponent<Image>();
                  image->SetSprite(sprite);
                  // The tint is divided by 255 because the image takes colours from 0 to 1, while
                  // SDL is given the same tint as bytes.
                  image->SetColor({c.Tint.r / 255.0f, c.Tint.g / 255.0f, c.Tint.b / 255.0f, c.Tint.a / 255.0f});
              });
    auto renderer = Renderer::CreateOffscreen(1080, 1920);
    ASSERT_TRUE(renderer);
    DrawFrame(*renderer);
    // A separate sprite on the same file, so SDL's side decodes the picture for itself and does
    // not lean on pixels the renderer has decoded, stretched or released.
    const Sprite alone(sprite->Name(), sprite->File(), sprite->Size());
    // The mask in screen pixels: 400 x 400 around the centre (540, 960) starts at (340, 760). It
    // lies wholly inside the picture, so all four sides are cut.
    const SDL_Rect window{340, 760, 400, 400};
    EXPECT_TRUE(renderer->ReadPixels() ==
                DrawnBySdl(alone, {280, 700, 520, 520}, c.Tint, c.Clipped ? &window : nullptr, 1080, 1920));
}

// The names of the cases become parts of the test names, so they have to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    PlainTintedFadedAndCut, StretchedPictureTest,
    ::testing::Values(StretchCase{"Card", "Sprites/Cards/Classic/heart12.png", {255, 255, 255, 255}},
                      StretchCase{"TintedCard", "Sprites/Cards/Classic/heart12.png", {46, 160, 90, 255}},
                      StretchCase{"FadedCard", "Sprites/Cards/Classic/heart12.png", {255, 255, 255, 102}},
                      StretchCase{"TintedFadedGlow", "Sprites/UI/glow.png", {46, 160, 90, 89}},
                      StretchCase{"ClippedGlow", "Sprites/UI/glow.png", {255, 255, 255, 255}, true},
                      StretchCase{"ClippedFadedGlow", "Sprites/UI/glow.png", {46, 160, 90, 89}, true}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.Name); });

} // namespace

namespace
{

// Pictures handed to the decoder ahead: the thread that needs one gets it whole, whether a worker decoded it, is
// decoding it, or had not come to it yet; once released, none keeps its pixels.
TEST_F(RenderTest, PicturesDecodedAheadArriveWholeAndAreLetGo)
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int rank = 1; rank <= 13; ++rank)
    {
        const std::string name = "heart" + std::to_string(rank);
        std::filesystem::copy_file(std::filesystem::path(SOLITAIRE_ASSETS_DIR) / "Sprites/Cards/Classic" /
                                       (name + ".png"),
                                   _folder / (name + ".png"));
        sprites.push_back(Resources::LoadSprite(name));
        ASSERT_TRUE(sprites.back());
    }
    for (const auto& sprite : sprites)
    {
        // Queue only hands the picture over. The loop below starts asking for pixels straight
        // away, while the workers may still be busy with the first ones.
        PictureDecoder::Queue(sprite);
    }
    // Asking in reverse order starts with the picture queued last, which the workers are least
    // likely to have reached, and ends with those they have probably finished. This way one loop
    // can meet a picture in different stages of decoding.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
    {
        const SpritePixels* pixels = (*it)->Pixels();
        ASSERT_NE(pixels, nullptr) << (*it)->Name();
        EXPECT_EQ(pixels->Surface->w, static_cast<int>((*it)->Size().x));
        EXPECT_EQ(pixels->Surface->h, static_cast<int>((*it)->Size().y));
        const Sprite alone((*it)->Name(), (*it)->File(), (*it)->Size()); // decoded here, by itself
        // The first point is the middle of a 280 x 392 card and the others lie near opposite
        // corners, so a picture handed over half filled would show.
        for (const auto& [x, y] : {std::pair{140, 196}, std::pair{20, 30}, std::pair{260, 370}})
        {
            EXPECT_EQ((*it)->PixelAt(x, y), alone.PixelAt(x, y)) << (*it)->Name() << " at " << x << "," << y;
        }
    }
    // Called only after all the comparisons, since the pixels pointers taken in the loop must not
    // be used once the pictures are released.
    PictureDecoder::ReleaseQueued();
    for (const auto& sprite : sprites)
    {
        EXPECT_FALSE(sprite->HoldsPixels()) << sprite->Name();
    }
    // Stops the decoder at the end of the test, so no work of its goes on while the folder with
    // the pictures is removed.
    PictureDecoder::Shutdown();
}

} // namespace
