/*
 * Builds the larger pop-up windows of a game scene as trees of UI objects and wires their buttons
 * to the game and tutorial managers. Each window builder asks WindowFactory for a framed window,
 * lays its content out at fixed offsets from the panel's edges, and stores the pointers that
 * others need in the shared CommonWindows record. A click goes from the button through a captured
 * manager pointer to one of its methods, so the managers have to outlive the windows. The window
 * builders do not use one another's results; rules and tutorial merely share the same fallback
 * texts.
 */
#include "scenes/GameWindows.h"

#include "game/DailyWinsLabel.h"
#include "game/GameManager.h"
#include "game/StatisticsController.h"
#include "game/SwitchSpriteComponent.h"
#include "game/TutorialManager.h"
#include "game/WinRateLabel.h"
#include "platform/render/Resources.h"
#include "platform/ui/ToggleGroup.h"
#include "presentation/WindowFit.h"

#include <functional>
#include <vector>

namespace Kerrowan
{

using namespace Platform;
using Controller::GameManager;

namespace
{

constexpr float ROW_WIDTH = 780;
constexpr Vector2 WIDE_RULES_SIZE{1700, 1060};
// Rows are 80 high, so a step of 84 leaves 4 units between two stripes. The portrait and the
// landscape layout both count in this step.
constexpr float ROW_STEP = 84; // the statistics window's figures
constexpr float WIDE_COLUMN_GAP = 60;
// Height of the close button's lower edge above the panel's bottom. With CLOSE_SIZE the button
// covers 64 to 194, and whatever sits above it has to start higher than that.
constexpr float CLOSE_Y = 64;
constexpr Vector2 CLOSE_SIZE{520, 130};
constexpr Vector2 SIDE_BUTTON_SIZE{360, 110};
constexpr Vector2 NO_ADS_BUTTON_SIZE{200, 84};
constexpr Color STRIPE = Color::Hex(0xEEF2F0);
constexpr Color DIVIDER = Color::Hex(0xD5DDD8);

// Anchor and pivot are both the bottom centre, so y is the gap between the panel's bottom and the
// button's lower edge, and x is the offset of the button's middle from the panel's middle.
void PlaceBottom(Button* button, float x, float y, Vector2 size)
{
    button->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {x, y}, size);
}

// One figure of the statistics window: caption on the left, the value label (named after the controller's
// field) on the right, every other row on a light stripe.
Text* CreateFigureRow(GameObject* panel, const std::string& labelName, const std::string& caption, float y,
                      bool striped)
{
    // The value label must stay a direct child of this row: BuildStatistics gets from the returned
    // label to the row through Owner()->Parent() when it rearranges the figures for a wide screen.
    GameObject* row =
        WindowFactory::CreatePlaced(labelName + "Row", panel, {0.5f, 1}, {0.5f, 1}, {0, y}, {ROW_WIDTH + 40, 80});
    WindowFactory::AddImage(row, striped ? "Sprites/UI/button" : "", striped ? STRIPE : Color::Clear(), 40)
        ->SetRaycastTarget(false);
    GameObject* captionObject = WindowFactory::CreatePlaced("Caption", row, {0, 0.5f}, {0, 0.5f}, {28, 0}, {520, 70});
    WindowFactory::AddLabel(captionObject, caption, 40, Palette::SoftInk, false, TextAnchor::MiddleLeft);
    GameObject* valueObject = WindowFactory::CreatePlaced(labelName, row, {1, 0.5f}, {1, 0.5f}, {-28, 0}, {280, 70});
    return WindowFactory::AddLabel(valueObject, "0", 44, Palette::Ink, true, TextAnchor::MiddleRight);
}

// A settings row: caption (and a smaller note under it) on the left, room for a control on the right, a thin line
// under it.
GameObject* CreateRow(GameObject* panel, const std::string& name, const std::string& caption, const std::string& note,
                      float y)
{
    // Rows are 110 high and the settings window places them 118 apart. The row at -160 ends at
    // -270, its divider is centred at -276, and the next row starts at -278.
    GameObject* row = WindowFactory::CreatePlaced(name + "Row", panel, {0.5f, 1}, {0.5f, 1}, {0, y}, {ROW_WIDTH, 110});
    const bool hasNote = !note.empty();
    // With a note the caption moves up by 16 and its box shrinks from 100 to 60, which makes room
    // for the note centred 30 below the row's middle. Without one the caption is centred in the
    // row.
    GameObject* label = WindowFactory::CreatePlaced("Label", row, {0, 0.5f}, {0, 0.5f}, {0, hasNote ? 16.0f : 0.0f},
                                                    {580, hasNote ? 60.0f : 100.0f});
    WindowFactory::AddLabel(label, caption, 44, Palette::Ink, true, TextAnchor::MiddleLeft);
    if (hasNote)
    {
        GameObject* noteObject = WindowFactory::CreatePlaced("Note", row, {0, 0.5f}, {0, 0.5f}, {0, -30}, {580, 40});
        WindowFactory::AddLabel(noteObject, note, 28, Palette::SoftInk, false, TextAnchor::MiddleLeft);
    }
    GameObject* line = WindowFactory::CreatePlaced("Divider", row, {0.5f, 0}, {0.5f, 0.5f}, {0, -6}, {ROW_WIDTH, 2});
    WindowFactory::AddImage(line, "", DIVIDER)->SetRaycastTarget(false);
    return row;
}

} // namespace

// The row comes from CreateRow; the switch at its right end is one object that carries the
// picture, the button and the switcher. Picture and button share the same Image, so the switcher
// changes the very graphic the button reacts with. The click is bound to onClick alone, and the
// caller keeps the returned switcher to set the picture from stored settings.
Controller::SwitchSpriteComponent* GameWindows::CreateSwitchRow(GameObject* panel, const std::string& name,
                                                                const std::string& caption, const std::string& note,
                                                                float y, std::function<void()> onClick)
{
    GameObject* row = CreateRow(panel, name, caption, note, y);
    GameObject* switchObject = WindowFactory::CreatePlaced(name, row, {1, 0.5f}, {1, 0.5f}, {0, 0}, {160, 88});
    Image* image = WindowFactory::AddImage(switchObject, "Sprites/UI/switch_on");
    auto* button = switchObject->AddComponent<Button>();
    button->SetTargetGraphic(image);
    WindowFactory::Bind(button, std::move(onClick));
    auto* switcher = switchObject->AddComponent<Controller::SwitchSpriteComponent>();
    switcher->SetSprites(Resources::LoadSprite("Sprites/UI/switch_on"), Resources::LoadSprite("Sprites/UI/switch_off"),
                         image);
    // On until the game controller shows the player's stored choice as it wakes.
    switcher->UpdateSwitchImg(true);
    return switcher;
}

// Builds a fresh copy on each call, in the order title, rules, tutorial steps. A caller that keeps
// references into it has to hold the result in a local variable first.
GameTexts GameWindows::GeneralTexts()
{
    return {"RULES",
            "Move the cards by the rules of the game until the table is cleared. Drag a card onto the pile "
            "where it belongs, or tap it and it flies to a place where it fits.\n\n"
            "Hint shows a legal move; Undo takes a move back. Every 30 seconds on the clock costs 30 points, "
            "and a fast win earns a bigger bonus.",
            {"Drag a card onto the pile where it belongs.", "Or just tap a card: it flies where it fits.",
             "Stuck? Hint shows a move, Undo takes one back."}};
}

// Rows are stacked from the top of the panel and buttons from its bottom. With a height of 1418
// the last row ends 558 above the bottom and the upper pair of buttons reaches 480, so another row
// of 118 needs SETTINGS_HEIGHT raised by as much.
void GameWindows::BuildSettings(GameObject* windows, GameManager* gm, CommonWindows& w)
{
    w.Setting = WindowFactory::CreateWindow("SettingLayer", windows, "SETTINGS", "", SETTINGS_HEIGHT);
    // The window is created with an empty text, so its body label is switched off and the rows
    // take that space.
    w.Setting.Body->Owner()->SetActive(false);
    GameObject* panel = w.Setting.Panel;

    w.SoundSwitcher = CreateSwitchRow(panel, "SoundSwitch", "Sound", "", -160, [gm] { gm->OnClickSoundSwitch(); });
    w.AutoCompleteSwitcher =
        CreateSwitchRow(panel, "AutoCompleteEnablingSwitch", "Auto-complete", "Finish a solved table for you", -278,
                        [gm] { gm->OnClickAutoCompleteEnablingSwitch(); });
    w.OrientationSwitcher =
        CreateSwitchRow(panel, "OrientationSwitch", "Right-handed layout",
                        "Off: the table is mirrored for the left hand", -396, [gm] { gm->OnClickOrientationSwitch(); });
    w.HighlightDraggableSwitcher = CreateSwitchRow(panel, "HighlightDraggableSwitch", "Highlight movable cards", "",
                                                   -514, [gm] { gm->OnClickHighlightDraggableSwitch(); });
    w.WinnableMarkSwitcher =
        CreateSwitchRow(panel, "WinnableMarkSwitch", "Can it still be won?", "A quiet mark in the top bar", -632,
                        [gm] { gm->OnClickWinnableMarkSwitch(); });

    // The no-adverts offer; once adverts are off for the run, a mark says so in the button's place.
    GameObject* adsRow = CreateRow(panel, "NoAds", "No adverts", "Watch one video: no ads this session", -750);
    Button* noAds = WindowFactory::CreateButton(
        "NoAdsBtn", adsRow, "REMOVE", Palette::Secondary, [gm] { gm->OnClickNoAdsBtn(); }, NO_ADS_BUTTON_SIZE);
    // The factory's own placement is replaced here: the button is pinned to the row's right edge,
    // where the switches of the other rows sit.
    noAds->Owner()->Transform().Place({1, 0.5f}, {1, 0.5f}, {0, 0}, NO_ADS_BUTTON_SIZE);
    // The whole object is stored rather than the Button, so that the offer can be hidden with its
    // picture and caption in one step.
    w.NoAdsButton = noAds->Owner();
    GameObject* done = WindowFactory::CreatePlaced("NoAdsDoneMark", adsRow, {1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 88});
    WindowFactory::AddLabel(done, "OFF \u2713", 40, Palette::Accent, true, TextAnchor::MiddleRight);
    // The mark shares the right edge with the REMOVE button, so only one of the two should be
    // active at a time. The button is the one that starts visible.
    done->SetActive(false);
    w.NoAdsDoneMark = done;

    // Rules and statistics side by side; the themes button, when the scene has themes, goes centred under them at
    // ThemesButtonPosition(); close at the bottom.
    w.RuleButton = WindowFactory::CreateButton(
        "SettingLayerRuleBtn", panel, "Rules", Palette::Secondary, [gm] { gm->OnClickSettingLayerRuleBtn(); },
        SIDE_BUTTON_SIZE);
    // The pair is centred on the panel: at 360 wide and offsets of -200 and 200, the buttons cover
    // -380 to -20 and 20 to 380, with 40 between them. Vertically they take 370 to 480.
    PlaceBottom(w.RuleButton, -200, 370, SIDE_BUTTON_SIZE);
    w.StatisticButton = WindowFactory::CreateButton(
        "StatisticBtn", panel, "Statistics", Palette::Secondary, [gm] { gm->OnClickStatisticBtn(); }, SIDE_BUTTON_SIZE);
    PlaceBottom(w.StatisticButton, 200, 370, SIDE_BUTTON_SIZE);
    // The close button ends at 194, and ThemesButtonPosition() starts at 220, which leaves 26
    // between them.
    PlaceBottom(WindowFactory::CreateButton(
                    "SettingLayerCloseBtn", panel, "CLOSE", Palette::Accent,
                    [gm] { gm->OnClickSettingLayerCloseBtn(); }, CLOSE_SIZE),
                0, CLOSE_Y, CLOSE_SIZE);
}

// Title and rules fall back separately. A game that supplies a title but no rules shows its own
// title over the general rules.
void GameWindows::BuildRules(GameObject* windows, GameManager* gm, const GameTexts& texts, CommonWindows& w)
{
    // Has to be a named local: the two references below may point into it, and they are read when
    // the window is created.
    const GameTexts general = GeneralTexts();
    const std::string& title = texts.RulesTitle.empty() ? general.RulesTitle : texts.RulesTitle;
    const std::string& rules = texts.Rules.empty() ? general.Rules : texts.Rules;
    w.Rule = WindowFactory::CreateWindow("RuleLayer", windows, title, rules, RULES_HEIGHT);
    // The text fills the panel between the title and the back button.
    RectTransform& body = w.Rule.Body->Owner()->Transform();
    // The anchors are opened to the panel's corners before the insets are set, so the text box
    // follows the panel's size. That matters because the panel takes another shape on a landscape
    // screen.
    body.SetAnchors({0, 0}, {1, 1});
    body.SetPivot({0.5f, 0.5f});
    body.Stretch(64, 230, 64, 170);
    w.Rule.Body->SetFontSize(38);
    w.Rule.Body->SetColor(Palette::Ink);
    w.Rule.Body->SetAlignment(TextAnchor::UpperLeft);
    w.Rule.Body->SetLineSpacing(1.15f);
    // A landscape screen shows the rules in a wide panel, in fewer, longer lines.
    w.Rule.Layer->GetComponent<Controller::WindowFit>()->WideSize = WIDE_RULES_SIZE;
    PlaceBottom(
        WindowFactory::CreateButton(
            "RuleBackBtn", w.Rule.Panel, "BACK", Palette::Accent, [gm] { gm->OnClickRuleBackBtn(); }, CLOSE_SIZE),
        0, CLOSE_Y, CLOSE_SIZE);
}

// Works in a fixed order: selector, controller, figure rows, then the wide layout. The wide layout
// is computed from the finished list of rows, so a new figure has to be added before that point,
// and the panel heights must grow by ROW_STEP with it.
void GameWindows::BuildStatistics(GameObject* windows, GameObject* managers, GameManager* gm, bool showRuleToggles,
                                  CommonWindows& w)
{
    // The selector is 96 high and starts at -200, which pushes the first figure from -200 to -310.
    // The taller panel makes up for this. With ten rows the last one ends 318 above the bottom
    // with the selector and 328 without it, above the version text in both cases.
    const float panelHeight = showRuleToggles ? 1464 : 1364;
    w.Statistic = WindowFactory::CreateWindow("StatisticLayer", windows, "STATISTICS", "", panelHeight);
    w.Statistic.Body->Owner()->SetActive(false);
    GameObject* panel = w.Statistic.Panel;

    // The draw-one/draw-three selector: present in every scene (the controller listens to it), shown in
    // Klondike only. One group, so the toggle switched off reports before the one switched on.
    GameObject* group =
        WindowFactory::CreatePlaced("RuleToggles", panel, {0.5f, 1}, {0.5f, 1}, {0, -200}, {ROW_WIDTH, 96});
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    w.OneDrawRuleToggle = WindowFactory::CreateToggle("OneDrawRuleToggle", group, "Draw 1", toggleGroup, {320, 90});
    w.OneDrawRuleToggle->Owner()->Transform().Place({0, 0.5f}, {0, 0.5f}, {40, 0}, {320, 90});
    w.ThreeDrawRuleToggle = WindowFactory::CreateToggle("ThreeDrawRuleToggle", group, "Draw 3", toggleGroup, {320, 90});
    w.ThreeDrawRuleToggle->Owner()->Transform().Place({1, 0.5f}, {1, 0.5f}, {-40, 0}, {320, 90});
    // Draw 1 is the starting choice. It is set without notification, so that no listener mistakes
    // it for a choice made by the player.
    w.OneDrawRuleToggle->SetIsOnWithoutNotify(true);
    // Only the group is switched off. Both toggles still exist, so the controller gets valid
    // pointers in every game.
    group->SetActive(showRuleToggles);

    // The controller hangs under the managers and not under the window, so hiding the window does
    // not switch it off as well.
    GameObject* controllerObject = WindowFactory::CreateObject("StatisticsController", managers);
    auto* statistics = controllerObject->AddComponent<Controller::StatisticsController>();
    statistics->SetRuleToggles(w.OneDrawRuleToggle, w.ThreeDrawRuleToggle);
    w.Statistics = statistics;

    const float top = showRuleToggles ? -310 : -200;
    float y = top;
    int index = 0;
    std::vector<RectTransform*> rows;
    // Captures y and index by reference, so the order of the calls below is the order on screen.
    // Rows 0, 2, 4 and so on get the light stripe.
    auto row = [&](const std::string& name, const std::string& caption)
    {
        Text* label = CreateFigureRow(panel, name, caption, y, index % 2 == 0);
        // Remembers the row object, two steps up from the label component, because caption and
        // value have to move together.
        rows.push_back(&label->Owner()->Parent()->Transform());
        y -= ROW_STEP;
        ++index;
        return label;
    };
    statistics->PlayedGamesAmountText = row("PlayedGamesAmountText", "Games played");
    statistics->WonGamesAmountText = row("WonGamesAmountText", "Games won");
    Text* winRate = row("WinRateText", "Win rate");
    // Every figure row starts with "0"; a rate needs the percent sign from the start. This label
    // goes to its own WinRateLabel component further down and not to the statistics controller.
    winRate->SetText("0%");
    statistics->BestGameTimeText = row("BestGameTimeText", "Best time");
    statistics->BestGameMovesText = row("BestGameMovesText", "Fewest moves in a win");
    statistics->AverageGameTimeText = row("AverageGameTimeText", "Average time");
    statistics->AverageScoreAmountText = row("AverageScoreAmountText", "Average score");
    statistics->GameTimeAmountText = row("GameTimeAmountText", "Total time played");
    statistics->MovesAmountText = row("MovesAmountText", "Total moves");
    Text* dailyWins = row("DailyWinsText", "Daily deals won");
    // The component sits on the value object itself and is told explicitly which Text to write to.
    w.DailyWins = dailyWins->Owner()->AddComponent<Controller::DailyWinsLabel>();
    w.DailyWins->Label = dailyWins;

    auto* winRateLabel = winRate->Owner()->AddComponent<Controller::WinRateLabel>();
    winRateLabel->Label = winRate;

    // A landscape screen shows the figures in two columns, in a wide, low panel that needs no shrinking.
    const auto half = static_cast<int>((rows.size() + 1) / 2);
    auto* fit = w.Statistic.Layer->GetComponent<Controller::WindowFit>();
    // Ten rows give half = 5. The width is 2 * 820 + 3 * 60 = 1820: two columns, the gap between
    // them and a margin on each side. The five rows that move to the second column save 5 * 84 =
    // 420, so a panel of 1364 becomes 944. With an odd count the first column holds the extra row.
    fit->WideSize = {2 * (ROW_WIDTH + 40) + 3 * WIDE_COLUMN_GAP,
                     panelHeight - static_cast<float>(static_cast<int>(rows.size()) - half) * ROW_STEP};
    // The callback outlives this function, so rows, half and top are captured by value. The row
    // pointers themselves stay valid only while the rows exist.
    fit->OnShape = [rows, half, top](bool wide)
    {
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        {
            const int line = wide ? i % half : i;
            const float x = wide ? (i < half ? -1.0f : 1.0f) * (ROW_WIDTH + 40 + WIDE_COLUMN_GAP) / 2 : 0.0f;
            rows[static_cast<std::size_t>(i)]->SetAnchoredPosition({x, top - static_cast<float>(line) * ROW_STEP});
        }
    };

    GameObject* version =
        WindowFactory::CreatePlaced("GameVersionText", panel, {0.5f, 0}, {0.5f, 0}, {0, 214}, {ROW_WIDTH, 44});
    statistics->GameVersionText = WindowFactory::AddLabel(version, "", 28, Palette::SoftInk);

    PlaceBottom(WindowFactory::CreateButton(
                    "StatisticLayerCloseBtn", panel, "CLOSE", Palette::Accent,
                    [gm] { gm->OnClickStatisticLayerCloseBtn(); }, CLOSE_SIZE),
                0, CLOSE_Y, CLOSE_SIZE);
}

void GameWindows::BuildOffer(GameObject* windows, GameManager* gm, CommonWindows& w)
{
    constexpr float PANEL_HEIGHT = 980;
    constexpr float VIDEO_SIZE = 130;
    constexpr float TEXT_Y = -290;
    constexpr Vector2 TEXT_SIZE{800, 260};
    w.Ads = WindowFactory::CreateWindow("AdsLayer", windows, "FREE UNDO", "", PANEL_HEIGHT);
    // A video mark under the title, the offer text under it; the result of a watched advert takes the text's place.
    GameObject* video =
        WindowFactory::CreatePlaced("Video", w.Ads.Panel, {0.5f, 1}, {0.5f, 1}, {0, -140}, {VIDEO_SIZE, VIDEO_SIZE});
    WindowFactory::AddImage(video, "Sprites/UI/circle", Palette::Accent)->SetRaycastTarget(false);
    GameObject* mark = WindowFactory::CreatePlaced("Mark", video, {0.5f, 0.5f}, {0.5f, 0.5f}, {6, 0}, {100, 100});
    WindowFactory::AddLabel(mark, "\u25B6", 64, Color::White(), true);
    RectTransform& body = w.Ads.Body->Owner()->Transform();
    body.SetAnchoredPosition({0, TEXT_Y});
    body.SetSizeDelta(TEXT_SIZE);
    // Both result texts get the same place, overlapping the offer text, so they are meant to be
    // shown one at a time.
    auto resultText = [&](const std::string& name, const std::string& text)
    {
        GameObject* object =
            WindowFactory::CreatePlaced(name, w.Ads.Panel, {0.5f, 1}, {0.5f, 1}, {0, TEXT_Y - 140}, {TEXT_SIZE.x, 200});
        Text* label = WindowFactory::AddLabel(object, text, 46, Palette::Ink, true);
        label->SetWrap(true);
        // Only the Text component is disabled while its object stays active. To show a result,
        // enable the component; activating the object changes nothing.
        label->SetEnabled(false);
        return label;
    };
    w.AdsDidNotLoadText =
        resultText("AdsDidNotLoadText", "The video could not be loaded. Please try again a little later.");
    w.AdsClosedTooEarlyText =
        resultText("AdsClosedTooEarlyText", "The video was closed before its end, so there is no reward this time.");

    // Watch over close, both centred: the result, which has no watch button, keeps close in the middle.
    Button* watch = WindowFactory::CreateButton(
        "WatchButton", w.Ads.Panel, "WATCH", Palette::Accent, [gm] { gm->OnClickWatchBtn(); }, CLOSE_SIZE);
    // The watch button's lower edge is at 64 + 130 + 24 = 218, which leaves 24 above the close
    // button.
    PlaceBottom(watch, 0, CLOSE_Y + CLOSE_SIZE.y + 24, CLOSE_SIZE);
    w.WatchButton = watch->Owner();
    PlaceBottom(
        WindowFactory::CreateButton(
            "AdsCloseBtn", w.Ads.Panel, "CLOSE", Palette::Neutral, [gm] { gm->OnClickAdsCloseBtn(); }, CLOSE_SIZE),
        0, CLOSE_Y, CLOSE_SIZE);
}

void GameWindows::BuildConnectionAlert(GameObject* windows, GameManager* gm, CommonWindows& w)
{
    // This window needs no layout of its own: the factory's title and body text stay where they
    // are, and only the button is added.
    w.ConnectionAlert =
        WindowFactory::CreateWindow("ConnectionAlertLayer", windows, "NO CONNECTION",
                                    "Your progress could not be sent. Check your connection and try again.", 560);
    PlaceBottom(WindowFactory::CreateButton(
                    "ConnectionAlertOkBtn", w.ConnectionAlert.Panel, "TRY AGAIN", Palette::Accent,
                    [gm] { gm->OnClickConnectionAlertOkBtn(); }, CLOSE_SIZE),
                0, CLOSE_Y, CLOSE_SIZE);
}

void GameWindows::BuildTutorial(GameObject* windows, Controller::TutorialManager* tutorial,
                                const std::vector<std::string>& steps, CommonWindows& w)
{
    // Held in a local because shown may refer to it for the rest of the function. Unlike single
    // texts, the steps are replaced as a whole list, and only when the game brings none.
    const std::vector<std::string> general = GeneralTexts().TutorialSteps;
    const std::vector<std::string>& shown = steps.empty() ? general : steps;
    constexpr float STEP_HEIGHT = 150;
    // The panel grows with the list: three steps give 530 + 3 * 150 = 980. The last step then ends
    // at -680, 300 above the bottom, and that distance stays the same for any number of steps.
    const float panelHeight = 530 + STEP_HEIGHT * static_cast<float>(shown.size());
    w.Tutorial =
        WindowFactory::CreateWindow("TutorialLayer", windows, "HOW TO PLAY", "Welcome! Here is the idea:", panelHeight);
    w.Tutorial.Body->Owner()->Transform().SetSizeDelta({800, 60});

    float y = -250;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        GameObject* step = WindowFactory::CreatePlaced("Step " + std::to_string(i + 1), w.Tutorial.Panel, {0.5f, 1},
                                                       {0.5f, 1}, {0, y}, {ROW_WIDTH, STEP_HEIGHT - 20});
        GameObject* badge = WindowFactory::CreatePlaced("Number", step, {0, 0.5f}, {0, 0.5f}, {0, 0}, {84, 84});
        WindowFactory::AddImage(badge, "Sprites/UI/circle", Palette::Accent)->SetRaycastTarget(false);
        WindowFactory::AddLabel(badge, std::to_string(i + 1), 44, Color::White(), true);
        GameObject* text = GameObject::Create("Text", step);
        // The text starts 116 from the left: 84 for the number badge and 32 of space after it. The
        // other edges follow the step's box.
        text->Transform().Stretch(116, 0, 0, 0);
        Text* label = WindowFactory::AddLabel(text, shown[i], 38, Palette::Ink, false, TextAnchor::MiddleLeft);
        label->SetWrap(true);
        y -= STEP_HEIGHT;
    }

    // The tutorial manager may be null. The button is built all the same, and a click on it then
    // does nothing.
    PlaceBottom(WindowFactory::CreateButton(
                    "CloseTutorial", w.Tutorial.Panel, "GOT IT", Palette::Accent,
                    [tutorial]
                    {
                        if (tutorial != nullptr)
                        {
                            tutorial->CloseTutorial();
                        }
                    },
                    CLOSE_SIZE),
                0, CLOSE_Y, CLOSE_SIZE);
}

} // namespace Kerrowan
