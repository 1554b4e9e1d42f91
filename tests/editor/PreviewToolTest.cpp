/*
 * Checks the pictures taken of layouts: first the measuring of the area alone, then the whole way
 * from MakeLayoutPreview or the P key to a PNG file and the layout's picture path. The capture
 * comes FRAMES_BEFORE_CAPTURE frames after the request, and the editor's marks are hidden in
 * between. A test must therefore run those frames before it looks for the file.
 */
#include "EditorSceneFixture.h"

#include "editor/PreviewTool.h"
#include "platform/core/Application.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

using Kerrowan::PreviewTool;
using Platform::HeadlessDriver;
using Platform::ScreenArea;
using Platform::Vector2;

namespace
{

// A PNG file starts with an eight-byte signature, followed by the header chunk, with the width at
// byte 16 and the height at byte 20. A short file or one of another kind gives {0, 0}, which
// matches no real area.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof(head));
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
    {
        return {0, 0};
    }
    // The numbers are stored with the highest byte first: the bytes 0, 0, 1, 44 give 256 + 44 =
    // 300. Each byte is widened to 32 unsigned bits before the shift, since a plain byte would
    // become a signed int and could overflow when shifted by 24.
    auto big = [&](int at)
    {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    return {big(16), big(20)};
}

// Binary mode and stream buffer iterators keep every byte, including those that would count as
// white space, so two pictures can be compared exactly.
std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct AreaCase
{
    const char* Name;
    std::array<Vector2, 4> Corners; // bottom-left, top-left, top-right, bottom-right
    ScreenArea Area;
};

// Each corner is truncated before the subtraction. In the fractional case the width is 110 - 10 =
// 100, while subtracting first and truncating afterwards would give 99.
TEST(PreviewAreaTest, TheAreaIsMeasuredBetweenTruncatedCorners)
{
    const AreaCase cases[] = {
        {"whole corners", {{{10, 20}, {10, 80}, {110, 80}, {110, 20}}}, {10, 20, 100, 60}},
        // 110.3 - 10.7 is 99.6, but the picture spans the pixels from 10 to 110.
        {"fractional corners", {{{10.7f, 20.2f}, {10.7f, 80.9f}, {110.3f, 80.9f}, {110.3f, 20.2f}}}, {10, 20, 100, 60}},
        {"fractions just short of a pixel",
         {{{0.99f, 0.99f}, {0.99f, 50.99f}, {70.99f, 50.99f}, {70.99f, 0.99f}}},
         {0, 0, 70, 50}},
    };
    for (const AreaCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PreviewTool::AreaOf(c.Corners), c.Area);
    }
}

class PreviewToolTest : public EditorSceneTest
{
protected:
    // The new layout gets id 5, which is where the number in PreviewFile() comes from. Messages
    // from the building are dropped at the end.
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        editor->CreateNewLayout();
        AddCardAt(*editor, 0, -100, 40);
        AddCardAt(*editor, 0, 100, -40);
        Errors();
    }

    std::filesystem::path PreviewFile() const
    {
        return Platform::Application::PersistentDataPath() / "Sprites" / "Tripeaks" / "Previews" / "Preview_5.png";
    }

    // The preview area in screen pixels, as the tool measures it.
    static ScreenArea EditingArea()
    {
        // Goes the tool's way: world corners to screen pixels, then AreaOf, so that the expected
        // size follows the same truncation as the picture.
        const auto corners = Platform::GameObject::Find("EditingArea")->Transform().GetWorldCorners();
        std::array<Vector2, 4> screen;
        for (std::size_t i = 0; i < 4; ++i)
        {
            screen[i] = Platform::Canvas::WorldToScreen(corners[i].XY());
        }
        return PreviewTool::AreaOf(screen);
    }

    Kerrowan::TripeaksLayoutCreator* editor = nullptr;
};

TEST_F(PreviewToolTest, APreviewPhotographsTheEditingAreaWithoutItsMarksIntoPreviewOfTheLayoutId)
{
    editor->MakeLayoutPreview();
    // While it is taken: no area marks, no labels or frames on the cards.
    EXPECT_FALSE(IsActive("AreaView"));
    EXPECT_EQ(CardOf(1)->ContentGroup->Alpha(), 0);
    // One frame short of the wait there must be no file, and the next single frame must bring it.
    // Together the two checks pin the capture to its exact frame.
    driver->Frames(PreviewTool::FRAMES_BEFORE_CAPTURE - 1);
    EXPECT_FALSE(std::filesystem::exists(PreviewFile()));
    driver->Frames(1);

    ASSERT_TRUE(std::filesystem::exists(PreviewFile()));
    const ScreenArea area = EditingArea();
    EXPECT_EQ(PngSize(PreviewFile()),
              std::make_pair(static_cast<std::uint32_t>(area.Width), static_cast<std::uint32_t>(area.Height)));
    // What was hidden for the picture must be back once it has been taken.
    EXPECT_TRUE(IsActive("AreaView"));
    EXPECT_EQ(CardOf(1)->ContentGroup->Alpha(), 1);
    EXPECT_NE(LogText().find("[info] Screenshot Path : " + PreviewFile().string()), std::string::npos);
    // The picture is the layout's from now on, found where the game looks for layout pictures.
    EXPECT_EQ(editor->EditedLayout()->Preview, "Sprites/Tripeaks/Previews/Preview_5");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PreviewToolTest, TheMenuOverlayOverAnEditorOpenedFromTheMenuIsNoPartOfThePicture)
{
    editor->MakeLayoutPreview();
    driver->Frames(PreviewTool::FRAMES_BEFORE_CAPTURE);
    const std::string alone = FileBytes(PreviewFile());
    // Removed so that the comparison at the end cannot read the first picture again.
    std::filesystem::remove(PreviewFile());

    // The same layout, in an editor opened from the developer menu: the DEV MENU button lies over its area.
    Platform::Engine::Reset();
    Platform::SceneManager::LoadScene("DevMenu");
    driver->Frames(1);
    ASSERT_TRUE(driver->Tap("OpenLayoutEditor"));
    driver->Frames(1);
    ASSERT_TRUE(IsActive("ForceOpenPreviewScene"));
    // The menu opens a new editor, so the pointer from SetUp no longer serves and the current
    // instance has to be fetched.
    editor = Kerrowan::TripeaksLayoutCreator::Instance.Get();
    ASSERT_NE(editor, nullptr);
    // The same layout id and the same two cards as in SetUp. Any difference here would change the
    // picture or its file name, and the comparison would no longer be about the overlay.
    editor->CreateNewLayout();
    AddCardAt(*editor, 0, -100, 40);
    AddCardAt(*editor, 0, 100, -40);
    editor->MakeLayoutPreview();
    driver->Frames(PreviewTool::FRAMES_BEFORE_CAPTURE);
    EXPECT_EQ(FileBytes(PreviewFile()), alone);
}

TEST_F(PreviewToolTest, ThePKeyTakesAPreviewExceptWhileTextIsTyped)
{
    ASSERT_TRUE(driver->Tap("XInput"));
    driver->Key(Platform::KeyCode::P);
    // One frame more than the capture needs, for the key press itself to be handled. The refused
    // key gets the same wait as the accepted one below, so a missing file here is not just a late
    // one.
    driver->Frames(PreviewTool::FRAMES_BEFORE_CAPTURE + 1);
    EXPECT_FALSE(std::filesystem::exists(PreviewFile()));

    ASSERT_TRUE(driver->Tap("AreaView")); // a tap elsewhere ends the typing
    driver->Key(Platform::KeyCode::P);
    driver->Frames(PreviewTool::FRAMES_BEFORE_CAPTURE + 1);
    EXPECT_TRUE(std::filesystem::exists(PreviewFile()));
}

} // namespace
