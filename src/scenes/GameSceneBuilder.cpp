/*
 * Builds what the game tables share: the managers, the bars, the room for the cards, the overlays
 * and the pop-up windows. The frame comes first and hands back a struct of pointers, which both
 * the button wiring and the window building take as input. Objects are made from back to front,
 * because the order of siblings decides what covers what. Components that must work while their
 * visible part is hidden sit on another object that stays active.
 */
#include "scenes/GameSceneBuilder.h"

#include "game/BannerSlot.h"
#include "game/CongratulationManager.h"
#include "game/GameKeys.h"
#include "game/GameManager.h"
#include "game/StatisticsController.h"
#include "game/SwitchSpriteComponent.h"
#include "game/TutorialManager.h"
#include "game/WinCelebration.h"
#include "game/WinnableMark.h"
#include "hints/AutoCompleteManager.h"
#include "hints/HintManager.h"
#include "platform/render/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleSystem.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/SceneTransition.h"
#include "presentation/Spinner.h"
#include "presentation/UIParticleSystem.h"
#include "scenes/GameWindows.h"
#include "table/CardLogic.h"
#include "undo/UndoPerformer.h"

#include <cmath>

namespace Kerrowan
{

using namespace Platform;
using Controller::GameManager;

namespace
{

constexpr float BAR_BUTTON_WIDTH = 200;
constexpr float BAR_BUTTON_HEIGHT = 150;
constexpr float BAR_ICON_SIZE = 76;
// Measured from the panel's bottom edge to the button's bottom edge, since PlaceBottom uses a
// bottom pivot.
constexpr float PANEL_BUTTON_Y = 64;
constexpr Vector2 PANEL_BUTTON_SIZE{380, 124};
constexpr Vector2 SHOW_BAR_TAB_SIZE{132, 64};
constexpr float STAR_SIZE = 220;
constexpr float STAR_CENTRE = 280;             // below the panel's top edge
// This is half of the 760 given as the win window's height in BuildCommonWindows, so the two must
// change together.
constexpr float WIN_BURST_Y = 380;             // the win panel's top edge
constexpr float BEYOND_SAFE_AREA = 600;        // more than any cut-out
const std::string BAR_SHOWN_ARROW = "\u25BC";  // tap to hide
const std::string BAR_HIDDEN_ARROW = "\u25B2"; // tap to show

// Moves a button to the bottom centre of its parent and keeps the size it already has. The x is
// the offset of the button's centre from the parent's centre line, so a negative value lies to the
// left.
void PlaceBottom(Button* button, float x, float y = PANEL_BUTTON_Y)
{
    button->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {x, y}, button->Owner()->Transform().SizeDelta());
}

// One statistic of the top bar: a small caption over a large value.
Text* CreateStat(GameObject* bar, const std::string& name, const std::string& caption, float x)
{
    // Each block is 240 wide and the callers set them 280 apart, which leaves 40 between
    // neighbours.
    GameObject* block = WindowFactory::CreatePlaced(name, bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {240, 120});
    GameObject* captionObject = WindowFactory::CreatePlaced("Caption", block, {0.5f, 1}, {0.5f, 1}, {0, -6}, {240, 40});
    WindowFactory::AddLabel(captionObject, caption, 30, Palette::Gold, true);
    GameObject* valueObject = WindowFactory::CreatePlaced("Value", block, {0.5f, 0}, {0.5f, 0}, {0, 6}, {240, 70});
    // The value starts empty; the returned label is the only part the caller needs to update.
    return WindowFactory::AddLabel(valueObject, "", 56, Color::White(), true);
}

// An icon with a caption under it; the icon takes the pressed/disabled tint.
Button* CreateBarButton(GameObject* parent, const std::string& name, const std::string& icon,
                        const std::string& caption)
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetSizeDelta({BAR_BUTTON_WIDTH, BAR_BUTTON_HEIGHT});
    WindowFactory::AddImage(object, "", Color::Clear()); // the hit area
    GameObject* iconObject =
        WindowFactory::CreatePlaced("Icon", object, {0.5f, 1}, {0.5f, 1}, {0, -14}, {BAR_ICON_SIZE, BAR_ICON_SIZE});
    Image* iconImage = WindowFactory::AddImage(iconObject, "Sprites/UI/" + icon);
    // Touches are left to the clear image, which covers the whole 200 by 150 cell, caption
    // included.
    iconImage->SetRaycastTarget(false);
    GameObject* captionObject =
        WindowFactory::CreatePlaced("Caption", object, {0.5f, 0}, {0.5f, 0}, {0, 12}, {BAR_BUTTON_WIDTH, 44});
    WindowFactory::AddLabel(captionObject, caption, 30, Color::White(), true);
    auto* button = object->AddComponent<Button>();
    // The button's own image is clear, so a tint on it would not be seen; the icon carries it
    // instead.
    button->SetTargetGraphic(iconImage);
    button->SetColors(Color::White(), Color::Hex(0xC8D6CC), Color::White().WithAlpha(0.35f));
    return button;
}

// Tells PaintBar which edges the paint runs past. The edge facing the table is never among them
// for a bar at the top or bottom, so the paint doesn't spill over the cards.
enum class Beyond
{
    Sides,
    SidesAndTop,
    SidesAndBottom
};

// Paints a bar: its colour fills the bar and carries on past its sides and the screen edge it lies on, so under a
// notch, rounded corners or a gesture bar the bar still reaches the screen's edge (without them that part lies off
// the screen). The bar keeps a clear picture of its own, which takes the touches on it.
void PaintBar(GameObject* bar, Color color, Beyond beyond)
{
    WindowFactory::AddImage(bar, "", Color::Clear());
    GameObject* fill = GameObject::Create("Paint", bar);
    // A negative inset pushes an edge outwards. For the top bar this gives top -600 and bottom 0:
    // the paint rises past the screen's edge while its lower edge stays level with the bar.
    const float top = beyond == Beyond::SidesAndTop ? -BEYOND_SAFE_AREA : 0;
    const float bottom = beyond == Beyond::SidesAndBottom ? -BEYOND_SAFE_AREA : 0;
    fill->Transform().Stretch(-BEYOND_SAFE_AREA, bottom, -BEYOND_SAFE_AREA, top);
    // The paint is far larger than the bar, so it must not take touches, or it would catch those
    // that land outside the bar.
    WindowFactory::AddImage(fill, "", color)->SetRaycastTarget(false);
}

// The quiet mark at the right end of the top bar: a faint badge with a sign, a small word under it.
Controller::WinnableMark* CreateWinnableMark(GameObject* stats)
{
    // Badge and caption hang under this one object, so switching it on or off shows or hides both.
    GameObject* mark = WindowFactory::CreatePlaced("WinnableMark", stats, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 130});
    GameObject* badge = WindowFactory::CreatePlaced("Badge", mark, {0.5f, 1}, {0.5f, 1}, {0, -8}, {74, 74});
    Image* circle = WindowFactory::AddImage(badge, "Sprites/UI/circle", Color::White().WithAlpha(0.12f));
    circle->SetRaycastTarget(false);
    Text* sign = WindowFactory::CreateLabel("Sign", badge, "", 46, Color::White(), true);
    GameObject* captionObject = WindowFactory::CreatePlaced("Caption", mark, {0.5f, 0}, {0.5f, 0}, {0, 8}, {120, 32});
    Text* caption = WindowFactory::AddLabel(captionObject, "", 22, Color::White(), true);
    // The component sits on the top bar, which stays active while the mark comes and goes.
    auto* component = stats->AddComponent<Controller::WinnableMark>();
    // The sign and caption are created without text; the component receives them along with the
    // mark itself.
    component->SetParts(mark, sign, caption);
    mark->SetActive(false);
    return component;
}

// Over everything but the windows while a winnable deal is searched for: the table dims, takes no touch, and a
// card in its middle says what is going on.
GameObject* CreateSearchLayer(GameObject* safeArea, Text*& progress)
{
    // The dimming reaches past the safe area, as a window's backdrop does.
    GameObject* layer = WindowFactory::CreateObject("WinnableSearchLayer", safeArea);
    layer->Transform().Stretch(-BEYOND_SAFE_AREA, -BEYOND_SAFE_AREA, -BEYOND_SAFE_AREA, -BEYOND_SAFE_AREA);
    // This image stays a touch target, and that is what keeps touches from the table. The card and
    // the dots drawn on it opt out.
    WindowFactory::AddImage(layer, "", Color::Black().WithAlpha(0.35f));
    GameObject* card = WindowFactory::CreatePlaced("Panel", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 85}, {700, 240});
    WindowFactory::AddImage(card, "Sprites/UI/button", Color::Hex(0x0B1F14, 0.9f), 40)->SetRaycastTarget(false);

    // The pivot is the ring's centre, so the dots stay on their circle as it turns, 110 in from
    // the card's left edge.
    GameObject* ring = WindowFactory::CreatePlaced("Spinner", card, {0, 0.5f}, {0.5f, 0.5f}, {110, 0}, {120, 120});
    constexpr int DOTS = 12;
    for (int i = 0; i < DOTS; ++i)
    {
        // Sine gives x and cosine gives y, so the dots run clockwise from the top: dot 0 is at (0,
        // 48) and dot 3, a quarter turn on, at (48, 0).
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / DOTS;
        GameObject* dot = WindowFactory::CreatePlaced("Dot", ring, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                      {48 * std::sin(angle), 48 * std::cos(angle)}, {20, 20});
        // The dot ahead is the brightest; the ones behind it fade out.
        const float alpha = 1.0f - 0.8f * static_cast<float>(i) / DOTS;
        // The alpha falls from 1.0 at dot 0 to about 0.27 at dot 11, so even the last dot can
        // still be seen.
        WindowFactory::AddImage(dot, "Sprites/UI/circle", Palette::Gold.WithAlpha(alpha))->SetRaycastTarget(false);
    }
    ring->AddComponent<Controller::Spinner>();

    GameObject* title = WindowFactory::CreatePlaced("Title", card, {0, 0.5f}, {0, 0.5f}, {210, 30}, {460, 64});
    WindowFactory::AddLabel(title, "Finding a winnable deal", 40, Color::White(), true, TextAnchor::MiddleLeft);
    GameObject* line = WindowFactory::CreatePlaced("SearchProgress", card, {0, 0.5f}, {0, 0.5f}, {210, -34}, {460, 50});
    // The label goes back through the reference parameter because the return value is already
    // taken by the layer.
    progress = WindowFactory::AddLabel(line, "", 32, Palette::Gold, false, TextAnchor::MiddleLeft);
    layer->SetActive(false);
    return layer;
}

// Makes one empty line of the win panel, to be filled with a result later. The y is negative and
// measures down from the panel's top to the top of the line, which is 70 high, so lines need steps
// of more than 70.
Text* CreateResultLine(GameObject* panel, const std::string& name, float y)
{
    GameObject* object = WindowFactory::CreatePlaced(name, panel, {0.5f, 1}, {0.5f, 1}, {0, y}, {760, 70});
    return WindowFactory::AddLabel(object, "", 46, Palette::Ink, true);
}

// One burst of the win window's celebration, behind its panel: shot up and out from the panel's top, falling back.
void AddBurst(GameObject* layer, const std::string& name, const std::string& sprite, std::vector<Color> colors,
              float startSize, float endSize, unsigned seed)
{
    GameObject* object =
        WindowFactory::CreatePlaced(name, layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, WIN_BURST_Y}, {10, 10});
    object->SetSiblingIndex(1); // over the backdrop, under the panel
    auto* particles = object->AddComponent<ParticleSystem>();
    ParticleSystem::Settings& settings = particles->GetSettings();
    settings.Duration = 1.5f;
    settings.Looping = false;
    settings.PlayOnAwake = true; // every time the window opens
    // With no steady rate, every particle comes from the two bursts: 45 at once and 30 after 0.3
    // seconds. Those 75 stay under the limit of 90 set below; raise that limit if the bursts grow.
    settings.Rate = 0;
    settings.Bursts = {{0, 45}, {0.3f, 30}};
    settings.Lifetime = 1.8f;
    settings.LifetimeVariation = 0.4f;
    // At this speed and a gravity of 1500, a particle shot straight up climbs for one second,
    // about 750 units, then falls for the remaining 0.8 of its 1.8 seconds. Speed, gravity and
    // lifetime shape the arc together, so changing one alone alters how much of the fall is seen.
    settings.Speed = 1500;
    settings.SpeedVariation = 0.55f;
    settings.Direction = 90;
    settings.SpreadAngle = 160;
    settings.Gravity = 1500;
    settings.StartSize = startSize;
    settings.EndSize = endSize;
    settings.SizeVariation = 0.5f;
    settings.StartColors = std::move(colors);
    // White with zero alpha lets a particle fade out without drifting towards another colour.
    settings.EndTint = Color::White().WithAlpha(0);
    settings.AngularSpeed = 320;
    settings.SpreadRadius = 80;
    settings.MaxParticles = 90;
    // The callers pass different seeds (7, 11 and 13), so confetti and stars shot from the same
    // point don't copy each other's paths.
    particles->SetRandomSeed(seed);
    object->AddComponent<Controller::UIParticleSystem>()->particleSprite = Resources::LoadSprite(sprite);
}

// Clear over the table: it only takes the tap that skips the celebration, and bursts its stars.
Controller::WinCelebration* CreateCelebration(GameObject* safeArea, GameObject* managers)
{
    GameObject* layer = WindowFactory::CreateObject("WinCelebrationLayer", safeArea);
    layer->Transform().Stretch(-BEYOND_SAFE_AREA, -BEYOND_SAFE_AREA, -BEYOND_SAFE_AREA, -BEYOND_SAFE_AREA);
    WindowFactory::AddImage(layer, "", Color::White().WithAlpha(0));
    // The burst plays on awake and the layer is hidden below, so the stars are tied to the moment
    // the layer is shown.
    AddBurst(layer, "WinCelebrationStars", "Sprites/UI/star", {Palette::Gold, Color::White(), Color::Hex(0xFFE7A3)}, 96,
             36, 13);
    layer->SetActive(false);
    // The component sits under the managers and not on the layer, so it stays active while the
    // layer is hidden.
    auto* celebration =
        WindowFactory::CreateObject("WinCelebration", managers)->AddComponent<Controller::WinCelebration>();
    celebration->Layer = layer;
    // The listener holds a bare pointer, so the component has to live as long as the layer's
    // button; both hang under the same scene root.
    layer->AddComponent<Button>()->OnClick().AddListener([celebration] { celebration->Skip(); });
    return celebration;
}

} // namespace

// Builds the frame from back to front and returns pointers to its pieces. Under the safe area the
// bars and the table come first, then the search and celebration layers, and the windows last so
// that they cover everything. The bar buttons do nothing until BindControls has run. The
// auto-complete button, the winnable mark, the banner and both overlay layers start hidden.
GameSceneParts GameSceneBuilder::BuildFrame(const std::string& rootName)
{
    GameSceneParts parts;
    parts.Root = GameObject::Create(rootName);
    parts.Root->Transform().Stretch();

    parts.Managers = WindowFactory::CreateObject("Managers", parts.Root);
    GameObject* audioObject = WindowFactory::CreateObject("AudioController", parts.Managers);
    parts.Audio = audioObject->AddComponent<Controller::AudioController>();
    parts.Audio->LoadDefaultClips();
    GameObject* themesObject = WindowFactory::CreateObject("CardShirtManager", parts.Managers);
    parts.Themes = themesObject->AddComponent<Controller::CardShirtManager>();

    // The background covers any window shape, the reference area included.
    GameObject* background = GameObject::Create("Background", parts.Root);
    background->Transform().Stretch();
    parts.Background = WindowFactory::AddImage(background, "Sprites/Backgrounds/Green");
    parts.Background->SetRaycastTarget(false);
    parts.Themes->GameBG = parts.Background;

    // Everything but the background keeps to the screen's safe area.
    GameObject* safeArea = WindowFactory::CreateSafeArea(parts.Root);

    // Top bar.
    parts.TopBar = GameObject::Create("TopBar", safeArea);
    // The anchors span the full top edge, so the zero width in the size delta below means exactly
    // as wide as the safe area, whatever the screen.
    parts.TopBar->Transform().SetAnchors({0, 1}, {1, 1});
    parts.TopBar->Transform().SetPivot({0.5f, 1});
    parts.TopBar->Transform().SetAnchoredPosition({0, 0});
    parts.TopBar->Transform().SetSizeDelta({0, TOP_BAR_HEIGHT});
    PaintBar(parts.TopBar, Palette::Bar, Beyond::SidesAndTop);
    // The bar stretches with the screen, but its contents sit in a centred block of fixed width,
    // so they don't drift apart on a wide window.
    GameObject* stats = WindowFactory::CreatePlaced("Stats", parts.TopBar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                    {Canvas::REFERENCE_WIDTH, TOP_BAR_HEIGHT});
    // The three blocks are centred on x = 30, not 0, which shifts them away from the home button
    // at the left end.
    parts.TimeLabel = CreateStat(stats, "Time", "TIME", -250);
    parts.ScoreLabel = CreateStat(stats, "Score", "SCORE", 30);
    parts.StepsLabel = CreateStat(stats, "Moves", "MOVES", 310);
    // Starting values, so that the bar reads properly before a game first updates it.
    parts.TimeLabel->SetText("00:00");
    parts.ScoreLabel->SetText("0");
    parts.StepsLabel->SetText("0");
    GameObject* home = WindowFactory::CreatePlaced("HomeButton", stats, {0, 0.5f}, {0, 0.5f}, {24, 0}, {104, 104});
    Image* homeCircle = WindowFactory::AddImage(home, "Sprites/UI/circle", Color::White().WithAlpha(0.16f));
    GameObject* homeIcon = WindowFactory::CreatePlaced("Icon", home, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    WindowFactory::AddImage(homeIcon, "Sprites/UI/icon_home")->SetRaycastTarget(false);
    parts.HomeButton = home->AddComponent<Button>();
    // The tint goes to the circle, which is also the touch area; the icon on it takes no touches.
    parts.HomeButton->SetTargetGraphic(homeCircle);
    parts.WinnableMark = CreateWinnableMark(stats);

    // The table's room: between the bars; the banner slot shortens it while a banner is shown.
    parts.TableRoom = WindowFactory::CreateObject("TableRoom", safeArea);
    parts.TableRoom->Transform().SetAnchors({0, 0}, {1, 1});
    parts.TableRoom->Transform().SetPivot({0.5f, 1}); // the slot's opening lifts its lower edge only
    // The anchors stretch over the whole safe area, so the size delta takes both bars off its
    // height. With the pivot at the top and the position one top bar down, the room starts right
    // under the top bar and ends right above the bottom one.
    parts.TableRoom->Transform().SetSizeDelta({0, -(TOP_BAR_HEIGHT + BOTTOM_BAR_HEIGHT)});
    parts.TableRoom->Transform().SetAnchoredPosition({0, -TOP_BAR_HEIGHT});
    // The table: hung from the top centre of its room; the scene's arrangement scales it to the room.
    parts.CardLayer = WindowFactory::CreatePlaced("CardLayer", safeArea, {0.5f, 1}, {0.5f, 1}, {0, -TOP_BAR_HEIGHT},
                                                  {Canvas::REFERENCE_WIDTH, TABLE_HEIGHT + BANNER_HEIGHT});

    // Auto-complete, above the bottom bar.
    parts.AutoCompleteHintButtonObj = WindowFactory::CreatePlaced("AutoCompleteHintButtonObj", safeArea, {0.5f, 0},
                                                                  {0.5f, 0}, {0, BOTTOM_BAR_HEIGHT + 24}, {460, 116});
    Image* autoBackground =
        WindowFactory::AddImage(parts.AutoCompleteHintButtonObj, "Sprites/UI/button", Palette::Gold, 40);
    GameObject* autoIcon =
        WindowFactory::CreatePlaced("Icon", parts.AutoCompleteHintButtonObj, {0, 0.5f}, {0, 0.5f}, {36, 0}, {72, 72});
    WindowFactory::AddImage(autoIcon, "Sprites/UI/icon_auto_complete")->SetRaycastTarget(false);
    GameObject* autoCaption = GameObject::Create("Caption", parts.AutoCompleteHintButtonObj);
    // The left inset of 120 clears the icon, which ends at 36 + 72 = 108.
    autoCaption->Transform().Stretch(120, 0, 28, 0);
    WindowFactory::AddLabel(autoCaption, "AUTO COMPLETE", 40, Color::White(), true);
    parts.AutoCompleteButton = parts.AutoCompleteHintButtonObj->AddComponent<Button>();
    parts.AutoCompleteButton->SetTargetGraphic(autoBackground);
    parts.AutoCompleteHintButtonObj->AddComponent<Animator>()->SetController(AnimatorController::Pulse());
    parts.AutoCompleteHintButtonObj->GetComponent<Animator>()->SetBool("IsAnimate", true);
    parts.AutoCompleteHintButtonObj->SetActive(false);

    // Bottom bar: anchored to the bottom, above the banner while one is shown; slides away when hidden.
    parts.BottomBar = GameObject::Create("BottomPanel", safeArea);
    parts.BottomBar->Transform().SetAnchors({0, 0}, {1, 0});
    // With a bottom pivot the anchored y is the height of the bar's lower edge, so lifting the bar
    // changes that one value and not its size.
    parts.BottomBar->Transform().SetPivot({0.5f, 0});
    parts.BottomBar->Transform().SetAnchoredPosition({0, 0});
    parts.BottomBar->Transform().SetSizeDelta({0, BOTTOM_BAR_HEIGHT});
    PaintBar(parts.BottomBar, Palette::Bar, Beyond::SidesAndBottom); // under a gesture bar while no banner is shown
    parts.BottomBarAnimator = parts.BottomBar->AddComponent<Animator>();
    parts.BottomBarAnimator->SetController(AnimatorController::BottomBar());
    // The bar starts shown; the arrow on its tab must start with the matching sign, as it does
    // below.
    parts.BottomBarAnimator->SetBool("ShowBar", true);

    GameObject* buttons = WindowFactory::CreatePlaced("Buttons", parts.BottomBar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                      {Canvas::REFERENCE_WIDTH, BOTTOM_BAR_HEIGHT});
    parts.BottomButtons = buttons->AddComponent<GridLayoutGroup>();
    // Five cells of 200 with four gaps of 15 take 1060 before padding, so a sixth button needs
    // narrower cells or a second row.
    parts.BottomButtons->SetColumns(5);
    parts.BottomButtons->SetCellSize({BAR_BUTTON_WIDTH, BAR_BUTTON_HEIGHT});
    parts.BottomButtons->SetSpacing({15, 0});
    parts.BottomButtons->SetPadding(10);
    parts.SettingButton = CreateBarButton(buttons, "SettingBtn", "icon_settings", "SETTINGS");
    parts.PlayButton = CreateBarButton(buttons, "PlayBtn", "icon_new_game", "NEW GAME");
    parts.HintButton = CreateBarButton(buttons, "HintButton", "icon_hint", "HINT");
    parts.UndoButton = CreateBarButton(buttons, "UndoButton", "icon_undo", "UNDO");
    parts.ExitButton = CreateBarButton(buttons, "ExitBtn", "icon_exit", "EXIT");
    // Called once all five buttons exist, because it can only place children that are already
    // there.
    parts.BottomButtons->Layout();

    // A tab on the bar's top edge: it rides with the bar, so it stays in reach when the bar is hidden.
    GameObject* tab =
        WindowFactory::CreatePlaced("ShowBarBtn", parts.BottomBar, {1, 1}, {1, 0}, {-28, -2}, SHOW_BAR_TAB_SIZE);
    Image* tabImage = WindowFactory::AddImage(tab, "Sprites/UI/button", Color::Hex(0x0B1F14, 0.8f), 40);
    parts.ShowBarButton = tab->AddComponent<Button>();
    parts.ShowBarButton->SetTargetGraphic(tabImage);
    // The down arrow stands for a shown bar; the listener added in BindControls changes it after
    // each tap.
    parts.ShowBarArrow = WindowFactory::CreateLabel("Arrow", tab, BAR_SHOWN_ARROW, 34, Color::White(), true);

    parts.UndoAnimator = parts.UndoButton->Owner()->AddComponent<Animator>();
    parts.UndoAnimator->SetController(AnimatorController::Pulse());
    // The badge's centre lies 44 right of the button's middle. The icon reaches 38 to that side,
    // so the badge overlaps its upper right corner.
    GameObject* badge =
        WindowFactory::CreatePlaced("UndoCount", parts.UndoButton->Owner(), {0.5f, 1}, {0.5f, 1}, {44, -4}, {50, 50});
    WindowFactory::AddImage(badge, "Sprites/UI/circle", Color::Hex(0xE5484D))->SetRaycastTarget(false);
    parts.UndoCountText = WindowFactory::AddLabel(badge, "", 30, Color::White(), true);

    // The banner's place at the very bottom, closed until a banner is shown; the banner itself lies over it.
    parts.Banner = GameObject::Create("BannerSlot", safeArea);
    parts.Banner->Transform().SetAnchors({0, 0}, {1, 0});
    parts.Banner->Transform().SetPivot({0.5f, 0});
    // Zero height is the closed state; the height for an open banner is given to the slot
    // component below.
    parts.Banner->Transform().SetSizeDelta({0, 0});
    parts.Banner->SetActive(false);
    // The component lives under the managers because the banner object itself is inactive while
    // closed.
    auto* slot = WindowFactory::CreateObject("BannerSlot", parts.Managers)->AddComponent<Controller::BannerSlot>();
    slot->Height = BANNER_HEIGHT;
    slot->Slot = parts.Banner;
    slot->Table = parts.TableRoom;
    // These two hang from the bottom of the safe area and have to clear an open banner. Another
    // piece placed down there belongs in this list as well.
    slot->Riders = {parts.BottomBar, parts.AutoCompleteHintButtonObj};

    parts.SearchLayer = CreateSearchLayer(safeArea, parts.SearchProgress);
    parts.Celebration = CreateCelebration(safeArea, parts.Managers);
    // The windows' backdrops reach far past the safe area: a window darkens the whole screen.
    parts.Windows = WindowFactory::CreateObject("Windows", safeArea);
    return parts;
}

// Gives the frame's buttons their actions, once the scene has made its components. The game
// manager is used without a check, so it must be valid; hints, undo and autoComplete may be null,
// and their buttons then get no action. Call it once for each frame, since every call adds another
// transition and another key handler.
void GameSceneBuilder::BindControls(const GameSceneParts& parts, GameManager* gameManager,
                                    Controller::HintManager* hints, Controller::UndoPerformer* undo,
                                    Controller::AutoCompleteManager* autoComplete)
{
    // The transition is filled in here and only started by the tap, with the fade time and colour
    // taken from SceneFade.
    auto* toHome = parts.HomeButton->Owner()->AddComponent<Controller::SceneTransition>();
    toHome->scene = "Home";
    toHome->duration = SceneFade::SECONDS;
    toHome->color = SceneFade::COLOR;
    WindowFactory::Bind(parts.HomeButton, [toHome] { toHome->PerformTransition(); });
    WindowFactory::Bind(parts.SettingButton, [gameManager] { gameManager->OnClickSettingBtn(); });
    WindowFactory::Bind(parts.PlayButton, [gameManager] { gameManager->OnClickPlayBtn(); });
    WindowFactory::Bind(parts.ExitButton, [gameManager] { gameManager->OnClickExitBtn(); });
    if (parts.ShowBarButton != nullptr)
    {
        // The label pointer is copied out so that the listener doesn't refer to parts, which the
        // caller may drop after this call.
        Text* arrow = parts.ShowBarArrow;
        WindowFactory::Bind(parts.ShowBarButton,
                            [gameManager, arrow]
                            {
                                // The bar is switched first and its state read afterwards, so the
                                // arrow shows what really happened, even if the call left the bar
                                // as it was.
                                gameManager->TryShowBar();
                                if (arrow != nullptr)
                                {
                                    arrow->SetText(gameManager->IsBarActive() ? BAR_SHOWN_ARROW : BAR_HIDDEN_ARROW);
                                }
                            });
    }
    if (hints != nullptr)
    {
        // The hint engine plays its own sound.
        parts.HintButton->OnClick().AddListener([hints] { hints->HintButtonAction(); });
    }
    if (undo != nullptr)
    {
        WindowFactory::Bind(parts.UndoButton, [undo] { undo->Undo(false); });
        // The performer gets the button, its animator and the count label that BuildFrame made on
        // it.
        undo->SetUndoButton(parts.UndoButton, parts.UndoAnimator, parts.UndoCountText);
    }
    if (autoComplete != nullptr)
    {
        WindowFactory::Bind(parts.AutoCompleteButton, [autoComplete] { autoComplete->CompleteGame(); });
        // BuildFrame left this object hidden, so binding the button alone shows nothing. The
        // manager gets the whole object, icon and caption included.
        autoComplete->AutoCompleteHintButtonObj = parts.AutoCompleteHintButtonObj;
    }
    // The key handler is given the on-screen buttons themselves and not a second set of callbacks,
    // so a button added for keys has to be passed here too.
    auto* keys = parts.Managers->AddComponent<Controller::GameKeys>();
    keys->Windows = parts.Windows;
    keys->SearchLayer = parts.SearchLayer;
    keys->ExitButton = parts.ExitButton;
    keys->PlayButton = parts.PlayButton;
    keys->HintButton = parts.HintButton;
    keys->UndoButton = parts.UndoButton;
    // The card logic is reached through the hint manager, so without hints it is null here, and
    // also for the celebration below.
    keys->Logic = hints != nullptr ? hints->CardLogicComponent() : nullptr;
    keys->Celebration = parts.Celebration;
    if (parts.Celebration != nullptr)
    {
        // Reuses the value just stored in the key handler, so this has to stay after that
        // assignment.
        parts.Celebration->Logic = keys->Logic;
    }
}

// Creates the pop-up windows under the frame's window layer and returns their handles. The parts
// must come from BuildFrame, since the window layer and the managers object are used from them.
// The button listeners keep the game manager's pointer, so it must outlive the windows.
CommonWindows GameSceneBuilder::BuildCommonWindows(const GameSceneParts& parts, GameManager* gm,
                                                   Controller::TutorialManager* tutorial,
                                                   const CommonWindowsInputs& inputs)
{
    CommonWindows w;
    GameObject* windows = parts.Windows;

    w.Continue = WindowFactory::CreateWindow("ContinueLayer", windows, "CONTINUE?",
                                             "You have a game in progress. Pick up where you left off?", 560);
    // The button is made at its final size and then only moved. Two buttons 380 wide, centred at
    // -200 and 200, leave a gap of 20 between them.
    PlaceBottom(WindowFactory::CreateButton(
                    "ContinueNoBtn", w.Continue.Panel, "NEW GAME", Palette::Neutral,
                    [gm] { gm->OnClickContinueNoBtn(); }, PANEL_BUTTON_SIZE),
                -200);
    PlaceBottom(WindowFactory::CreateButton(
                    "ContinueYesBtn", w.Continue.Panel, "CONTINUE", Palette::Accent,
                    [gm] { gm->OnClickContinueYesBtn(); }, PANEL_BUTTON_SIZE),
                200);

    w.MultiplyPoints =
        WindowFactory::CreateWindow("MultiplyPointsLayer", windows, "MULTIPLY YOUR POINTS",
                                    "Watch a short video to send your result and multiply your points!", 800);
    // A gold star in a soft glow between the title and the text.
    GameObject* glow = WindowFactory::CreatePlaced("Glow", w.MultiplyPoints.Panel, {0.5f, 1}, {0.5f, 0.5f},
                                                   {0, -STAR_CENTRE}, {STAR_SIZE * 1.7f, STAR_SIZE * 1.7f});
    // The glow is made before the star and so lies behind it. It is 220 * 1.7 = 374 across, which
    // shows 77 around the star on each side.
    WindowFactory::AddImage(glow, "Sprites/UI/glow", Palette::Gold.WithAlpha(0.45f))->SetRaycastTarget(false);
    GameObject* star = WindowFactory::CreatePlaced("Star", w.MultiplyPoints.Panel, {0.5f, 1}, {0.5f, 0.5f},
                                                   {0, -STAR_CENTRE}, {STAR_SIZE, STAR_SIZE});
    WindowFactory::AddImage(star, "Sprites/UI/reward_star")->SetRaycastTarget(false);
    // The text moves down to make room for the star: -280 - 110 - 30 = -420, which is 30 below the
    // star's lower edge.
    w.MultiplyPoints.Body->Owner()->Transform().SetAnchoredPosition({0, -STAR_CENTRE - STAR_SIZE / 2 - 30});
    PlaceBottom(WindowFactory::CreateButton(
                    "MultiplyPointsAlertNoBtn", w.MultiplyPoints.Panel, "NO, THANKS", Palette::Neutral,
                    [gm] { gm->OnClickMultiplyPointsAlertNoBtn(); }, PANEL_BUTTON_SIZE),
                -200);
    PlaceBottom(WindowFactory::CreateButton(
                    "MultiplyPointsAlertOkBtn", w.MultiplyPoints.Panel, "YES!", Palette::Accent,
                    [gm] { gm->OnClickMultiplyPointsAlertOkBtn(); }, PANEL_BUTTON_SIZE),
                200);

    // The body is left empty because its label serves as the congratulation line, handed out under
    // its own name below.
    w.Win = WindowFactory::CreateWindow("WinLayer", windows, "YOU WIN!", "", 760);
    w.Win.Title->SetColor(Palette::Accent);
    AddBurst(w.Win.Layer, "WinConfetti", "Sprites/UI/circle",
             {Palette::Accent, Palette::Secondary, Color::Hex(0xD9822B), Color::Hex(0x8E5BD9), Color::Hex(0xE5484D),
              Palette::Gold},
             30, 22, 7);
    // Each burst is put in at sibling index 1, so the stars, added second, end up behind the
    // confetti, and both stay behind the panel.
    AddBurst(w.Win.Layer, "WinStars", "Sprites/UI/star", {Palette::Gold, Color::White(), Color::Hex(0xFFE7A3)}, 96, 36,
             11);
    w.CongratulationText = w.Win.Body;
    // Steps of 80 leave 10 between lines. The last one ends at -530, and the button's top edge is
    // at -760 + 64 + 130 = -566, so there is no room for a fourth line without a taller panel.
    w.TimeWinLabel = CreateResultLine(w.Win.Panel, "TimeWinLabel", -300);
    w.ScoreWinLabel = CreateResultLine(w.Win.Panel, "ScoreWinLabel", -380);
    w.StepsWinLabel = CreateResultLine(w.Win.Panel, "StepsWinLabel", -460);
    PlaceBottom(WindowFactory::CreateButton("WinNewGame", w.Win.Panel, "NEW GAME", Palette::Accent,
                                            [gm] { gm->OnClickWinNewGame(); }, {520, 130}),
                0);

    // The accent colour marks the choice that keeps the game open, so here it is on the left
    // button and not the right one as in the windows above.
    w.Exit = WindowFactory::CreateWindow("ExitLayer", windows, "LEAVE THE GAME?",
                                         "Your game is saved and will be waiting for you.", 520);
    PlaceBottom(
        WindowFactory::CreateButton(
            "ExitNoBtn", w.Exit.Panel, "STAY", Palette::Accent, [gm] { gm->OnClickExitNoBtn(); }, PANEL_BUTTON_SIZE),
        -200);
    PlaceBottom(
        WindowFactory::CreateButton(
            "ExitYesBtn", w.Exit.Panel, "QUIT", Palette::Neutral, [gm] { gm->OnClickExitYesBtn(); }, PANEL_BUTTON_SIZE),
        200);

    // The settings window has to be built before the themes window, which takes the panel this
    // call stores in w.
    GameWindows::BuildSettings(windows, gm, w);
    w.Themes = ThemesWindow::Build(parts, gm, w.Setting.Panel);
    GameWindows::BuildRules(windows, gm, inputs.Texts, w);
    GameWindows::BuildStatistics(windows, parts.Managers, gm, inputs.ShowStatisticRuleToggles, w);

    GameWindows::BuildOffer(windows, gm, w);
    GameWindows::BuildConnectionAlert(windows, gm, w);
    // The tutorial's window is driven by its own manager, not the game manager, and takes its
    // steps from the scene's texts.
    GameWindows::BuildTutorial(windows, tutorial, inputs.Texts.TutorialSteps, w);
    return w;
}

// Returns a new list on each call, so the caller may keep or change it. It has ten entries, valid
// indices being 0 to 9; take the bound from the list's size so that phrases can be added or
// removed here alone.
std::vector<std::string> GameSceneBuilder::CongratulationTexts()
{
    return {"Brilliant!",   "Well played!",   "Outstanding!", "You're a natural!", "Superb game!",
            "Magnificent!", "Fantastic win!", "Card master!", "Impressive moves!", "What a finish!"};
}

} // namespace Kerrowan
