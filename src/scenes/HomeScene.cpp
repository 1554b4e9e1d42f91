/*
 * Builds the home screen: a pager with one large card per game, tabs and arrows that steer it, a
 * strip of daily deals and the best score. One table of game descriptions drives pages, tabs and
 * daily chips, so its order is the page index they all share. Stored preferences are read while
 * the screen is built and decide captions, record badges and the background. A tap on a game card
 * starts a scene transition directly; a daily chip first leaves a deal request for the game scene,
 * and asks the player beforehand if a saved game would be replaced.
 */
#include "scenes/HomeScene.h"

#include "game/DailyDeal.h"
#include "game/DealRequest.h"
#include "game/HomeController.h"
#include "game/StatisticsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/AlertPopup.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/ContentFit.h"
#include "presentation/SceneTransition.h"
#include "presentation/ScrollSnapRect.h"
#include "scenes/PopupPrefabs.h"
#include "scenes/ThemesWindow.h"
#include "scenes/WindowFactory.h"
#include "table/Public.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kerrowan
{

using namespace Platform;

namespace
{

constexpr Vector2 PAGER_SIZE{Canvas::REFERENCE_WIDTH, 900};
// From the content's centre. Under the tabs, the daily deals, then the best score.
constexpr float PAGER_Y = 30;
// The tabs are centred 456 below the content's middle and cover -500 to -412. The game card, 840
// high and centred at 30, ends at -390, which leaves 22 between them.
constexpr float TABS_Y = -456;
constexpr float DAILY_Y = 250; // the strip's bottom edge above the content's bottom
// The score plate is 90 high and covers 130 to 220 above the bottom, so the daily strip that
// starts at 250 clears it by 30.
constexpr float BEST_SCORE_Y = 130;
constexpr Vector2 CARD_SIZE{820, 840};
constexpr Vector2 PLAY_SIZE{560, 120};
constexpr Vector2 ARROW_SIZE{110, 110};
constexpr Vector2 TAB_SIZE{240, 88};
constexpr float TAB_GAP = 16;
constexpr Color TAB_IDLE = Color::Hex(0x06120B, 0.45f);
// The home screen only reads this entry; without it the score plate is left out.
const std::string BEST_SCORE_KEY = "WinBestScore";

// Everything the home screen needs to know about one game. The entries are plain constants, and a
// new game needs only a new entry to get a page, a tab and a chip, though the fixed widths of the
// strips limit how many fit.
struct GameTile
{
    // Names the scene to load and also prefixes the object names. It is not interchangeable with
    // Game: the spellings differ for "FreeCell" and "Freecell", and for "TriPeaks" and "Tripeaks".
    const char* Scene;
    const char* Game; // the game's name in its preferences and deal requests
    const char* Title;
    const char* Subtitle;
    const char* Description;
    const char* SavedGameKey; // the game left unfinished, if any
    const char* LeftCard;
    const char* RightCard;
    Color Accent;
    // The views do not own their characters, so the keys must live as long as the table.
    std::vector<std::string_view> StatisticsKeys; // the game's records (Klondike: one per draw rule)
};

// Pages, tabs and chips are all created in this order, and a tab passes its index on as the page
// number. Reordering entries is harmless as long as all three keep walking the same table.
const GameTile TILES[] = {
    {"Klondike",
     "Klondike",
     "KLONDIKE",
     "Draw 1 or 3",
     "Build the four suits up from Ace to King. Turn one card or three.",
     "KlondikeLastGame",
     "Sprites/Cards/Classic/heart1",
     "Sprites/Cards/Classic/spade13",
     Color::Hex(0x2E9E5B),
     {Controller::StatisticsController::ONE_RULE_PREFS, Controller::StatisticsController::THREE_RULE_PREFS}},
    {"Spider",
     "Spider",
     "SPIDER",
     "1, 2 or 4 suits",
     "Two decks: order every suit from King down to Ace to clear the table.",
     "SpiderLastGame",
     "Sprites/Cards/Classic/spade1",
     "Sprites/Cards/Classic/spade12",
     Color::Hex(0x3B7DD8),
     {Controller::StatisticsController::SPIDER_PREFS}},
    {"FreeCell",
     "Freecell",
     "FREECELL",
     "Every card open",
     "Nothing is hidden: plan ahead and use the free cells well.",
     "FreecellLastGame",
     "Sprites/Cards/Classic/diamond1",
     "Sprites/Cards/Classic/club11",
     Color::Hex(0xD9822B),
     {Controller::StatisticsController::FREECELL_PREFS}},
    {"TriPeaks",
     "Tripeaks",
     "TRIPEAKS",
     "Clear the peaks",
     "Take cards one higher or lower than the waste to clear three peaks.",
     "TripeaksLastGame",
     "Sprites/Cards/Classic/club1",
     "Sprites/Cards/Classic/heart13",
     Color::Hex(0x8E5BD9),
     {Controller::StatisticsController::TRIPEAKS_PREFS}},
};
constexpr int GAME_COUNT = static_cast<int>(std::size(TILES));

// The player's record of a game, in a badge on its picture: games won of games played, from the
// statistics the game keeps. None before the first game.
void CreateRecordPill(GameObject* stage, const GameTile& tile)
{
    Controller::StatisticsController::PlayedAndWon total;
    for (std::string_view key : tile.StatisticsKeys)
    {
        // A key without a stored record adds nothing. For Klondike, 10 played and 4 won under one
        // rule plus 5 played and 1 won under the other show as "5 OF 15".
        if (const auto record = Controller::StatisticsController::StoredPlayedAndWon(key))
        {
            total.Played += record->Played;
            total.Won += record->Won;
        }
    }
    // Leaves the picture without a badge, where it would otherwise read "0 OF 0".
    if (total.Played <= 0)
    {
        return;
    }
    // At the picture's right, clear of its two cards.
    GameObject* pill = WindowFactory::CreatePlaced(std::string(tile.Scene) + "Record", stage, {1, 0.5f}, {1, 0.5f},
                                                   {-18, 0}, {184, 132});
    WindowFactory::AddImage(pill, "Sprites/UI/button", Color::Hex(0x0B1F14, 0.8f), 30)->SetRaycastTarget(false);
    GameObject* caption = WindowFactory::CreatePlaced("Caption", pill, {0.5f, 1}, {0.5f, 1}, {0, -14}, {170, 40});
    WindowFactory::AddLabel(caption, "WON", 28, Color::White().WithAlpha(0.85f), true);
    GameObject* figures = WindowFactory::CreatePlaced("Figures", pill, {0.5f, 0}, {0.5f, 0}, {0, 16}, {170, 56});
    Text* figuresText = WindowFactory::AddLabel(
        figures, std::to_string(total.Won) + " OF " + std::to_string(total.Played), 36, Palette::Gold, true);
    // Long counts such as "1234 OF 5678" are shrunk to fit the badge's width.
    figuresText->SetBestFit(true);
}

// One page of the pager: a large card for one game; a tap on it starts the game with a fade.
void CreatePage(GameObject* content, const GameTile& tile)
{
    // Each page is created at the content's centre with the full size of the pager; this function
    // does not spread the pages out.
    GameObject* page = WindowFactory::CreatePlaced(std::string(tile.Scene) + "Page", content, {0.5f, 0.5f},
                                                   {0.5f, 0.5f}, {0, 0}, PAGER_SIZE);
    const bool available = SceneManager::HasScene(tile.Scene);
    GameObject* card = WindowFactory::CreatePlaced(std::string(tile.Scene) + "Button", page, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                   {0, 0}, CARD_SIZE);
    // The whole card is the tap area. The pictures placed on it give up their raycasts, so that a
    // tap on a playing card or on the play plate still reaches this panel's button.
    Image* panel = WindowFactory::AddImage(card, "Sprites/UI/panel", Color::White(), 64);

    GameObject* stage = WindowFactory::CreatePlaced("Stage", card, {0.5f, 1}, {0.5f, 1}, {0, -24}, {764, 360});
    WindowFactory::AddImage(stage, "Sprites/UI/panel", tile.Accent.WithAlpha(0.14f), 48)->SetRaycastTarget(false);
    GameObject* glow = WindowFactory::CreatePlaced("Glow", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 520});
    WindowFactory::AddImage(glow, "Sprites/UI/glow", tile.Accent.WithAlpha(0.35f))->SetRaycastTarget(false);
    const Vector2 cardSize{200, 280};
    GameObject* left = WindowFactory::CreatePlaced("LeftCard", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {-70, -6}, cardSize);
    // The two cards are tilted by the same angle in opposite directions, which makes a small fan.
    left->Transform().SetLocalRotation(9);
    WindowFactory::AddImage(left, tile.LeftCard)->SetRaycastTarget(false);
    GameObject* right =
        WindowFactory::CreatePlaced("RightCard", stage, {0.5f, 0.5f}, {0.5f, 0.5f}, {70, -14}, cardSize);
    right->Transform().SetLocalRotation(-9);
    WindowFactory::AddImage(right, tile.RightCard)->SetRaycastTarget(false);
    CreateRecordPill(stage, tile);

    GameObject* title = WindowFactory::CreatePlaced("Title", card, {0.5f, 1}, {0.5f, 1}, {0, -400}, {760, 92});
    WindowFactory::AddLabel(title, tile.Title, 80, tile.Accent, true);
    GameObject* subtitle = WindowFactory::CreatePlaced("Subtitle", card, {0.5f, 1}, {0.5f, 1}, {0, -492}, {760, 54});
    WindowFactory::AddLabel(subtitle, tile.Subtitle, 40, Palette::Ink, true);
    GameObject* description =
        WindowFactory::CreatePlaced("Description", card, {0.5f, 1}, {0.5f, 1}, {0, -552}, {700, 96});
    Text* descriptionText = WindowFactory::AddLabel(description, tile.Description, 34, Palette::SoftInk);
    descriptionText->SetWrap(true);

    // Looks like a button but is only a picture with a caption; the click belongs to the card
    // around it.
    GameObject* play = WindowFactory::CreatePlaced("Play", card, {0.5f, 0}, {0.5f, 0}, {0, 40}, PLAY_SIZE);
    WindowFactory::AddImage(play, "Sprites/UI/button", tile.Accent, 40)->SetRaycastTarget(false);
    // The saved game affects the caption only. The tap does the same in both cases, and no deal
    // request is set here.
    const bool saved = PlayerPrefs::HasKey(tile.SavedGameKey);
    WindowFactory::CreateLabel("Caption", play, saved ? "CONTINUE" : "PLAY", 52, Color::White(), true);

    auto* button = card->AddComponent<Button>();
    button->SetTargetGraphic(panel);
    // Without a registered scene the card stays visible but dead: the button is disabled, the play
    // plate is hidden and a veil with a label covers the card. The early return also skips the
    // transition, so no click handler is ever bound.
    if (!available)
    {
        button->SetInteractable(false);
        play->SetActive(false);
        GameObject* soon = WindowFactory::CreateObject("ComingSoon", card);
        WindowFactory::AddImage(soon, "Sprites/UI/panel", Color::Hex(0x1B1F24, 0.45f), 64)->SetRaycastTarget(false);
        WindowFactory::CreateLabel("Label", soon, "COMING SOON", 48, Color::White(), true);
        return;
    }
    auto* transition = card->AddComponent<Controller::SceneTransition>();
    transition->scene = tile.Scene;
    transition->duration = SceneFade::SECONDS;
    transition->color = SceneFade::COLOR;
    // Holding the raw pointer works because button and transition sit on the same card object and
    // go away together.
    WindowFactory::Bind(button, [transition] { transition->PerformTransition(); });
}

// A round arrow beside the pager.
Button* CreateArrow(GameObject* parent, const std::string& name, const std::string& glyph, Vector2 position)
{
    // The position is measured from the parent's centre to the arrow's centre. The caller binds
    // the click, since the two arrows differ only in glyph, place and action.
    GameObject* arrow = WindowFactory::CreatePlaced(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, ARROW_SIZE);
    Image* circle = WindowFactory::AddImage(arrow, "Sprites/UI/circle", Color::Hex(0x06120B, 0.6f));
    WindowFactory::CreateLabel("Glyph", arrow, glyph, 44, Color::White(), true);
    auto* button = arrow->AddComponent<Button>();
    button->SetTargetGraphic(circle);
    return button;
}

// The games side by side, one page each: swipe or use the arrows, or pick one in the tabs under it.
void CreateGamePages(GameObject* parent)
{
    GameObject* pager =
        WindowFactory::CreatePlaced("GamePages", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, PAGER_Y}, PAGER_SIZE);
    // The viewport takes the drags between the cards too; the mask keeps the other pages out of sight.
    WindowFactory::AddImage(pager, "", Color::Clear());
    // The mask clips what lies under the pager object, which is why the arrows and tabs are
    // created beside it, under the parent.
    pager->AddComponent<Mask>();
    auto* scroll = pager->AddComponent<ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetInertia(false); // the pager glides to a page itself
    GameObject* content = WindowFactory::CreatePlaced("Content", pager, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    scroll->SetContent(&content->Transform());
    for (const GameTile& tile : TILES)
    {
        CreatePage(content, tile);
    }
    // Added after the scroll area has its content and the content has its pages, so they are
    // already there for whatever the component reads when it is created.
    auto* pages = pager->AddComponent<Controller::ScrollSnapRect>();

    // Puts each arrow in the middle of the margin beside the card. The margin is half of the width
    // left over, so its middle is a quarter of it past the card's edge. For a pager 1080 wide that
    // is 410 + 65 = 475.
    const float arrowX = CARD_SIZE.x / 2 + (PAGER_SIZE.x - CARD_SIZE.x) / 4;
    Button* previous = CreateArrow(parent, "LeftArrow", "\u25C0", {-arrowX, PAGER_Y});
    Button* next = CreateArrow(parent, "RightArrow", "\u25B6", {arrowX, PAGER_Y});
    WindowFactory::Bind(previous, [pages] { pages->PreviousScreen(); });
    WindowFactory::Bind(next, [pages] { pages->NextScreen(); });
    // The pager gets the arrows as whole objects, apart from the click handlers bound above.
    pages->LeftArrow = previous->Owner();
    pages->RightArrow = next->Owner();

    // Four tabs take 4 * 240 + 3 * 16 = 1008 units.
    GameObject* tabs = WindowFactory::CreatePlaced("GameTabs", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, TABS_Y},
                                                   {GAME_COUNT * TAB_SIZE.x + (GAME_COUNT - 1) * TAB_GAP, TAB_SIZE.y});
    std::vector<Image*> tabImages;
    std::vector<Text*> tabLabels;
    for (int i = 0; i < GAME_COUNT; ++i)
    {
        // Centres the row for any number of tabs. With four, the indices give -1.5, -0.5, 0.5 and
        // 1.5 steps of 256, which is -384, -128, 128 and 384. The division must stay in floating
        // point: 3 / 2 as integers is 1 and would shift the row by half a step.
        const float x = (static_cast<float>(i) - (GAME_COUNT - 1) / 2.0f) * (TAB_SIZE.x + TAB_GAP);
        GameObject* tab = WindowFactory::CreatePlaced(std::string(TILES[i].Scene) + "Tab", tabs, {0.5f, 0.5f},
                                                      {0.5f, 0.5f}, {x, 0}, TAB_SIZE);
        Image* image = WindowFactory::AddImage(tab, "Sprites/UI/button", TAB_IDLE, 40);
        tabImages.push_back(image);
        tabLabels.push_back(WindowFactory::CreateLabel("Label", tab, TILES[i].Title, 32, Color::White(), true));
        auto* button = tab->AddComponent<Button>();
        button->SetTargetGraphic(image);
        // The index is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        WindowFactory::Bind(button, [pages, i] { pages->SetPage(i); });
    }
    // The listener gets its own copies of both lists, since the locals end with this function. All
    // tabs are created in the idle colour, and it is this event that first highlights one.
    pages->OnPageChanged.AddListener(
        [tabImages, tabLabels](int page)
        {
            // Repaints every tab and not just the two that change, so the previous page need not
            // be remembered. A page number outside the list would leave all tabs idle.
            for (int i = 0; i < static_cast<int>(tabImages.size()); ++i)
            {
                const bool current = i == page;
                tabImages[static_cast<std::size_t>(i)]->SetColor(current ? TILES[i].Accent : TAB_IDLE);
                tabLabels[static_cast<std::size_t>(i)]->SetColor(Color::White().WithAlpha(current ? 1 : 0.7f));
            }
        });
}

// A game under way is never thrown away unasked: continue it, or play the daily deal in its place.
void AskBeforeReplacing(const std::string& title, const std::string& game, Controller::SceneTransition* transition,
                        const std::function<void()>& playDaily)
{
    // Looks the root up by the name that Build gives it, so the two strings have to change
    // together.
    GameObject* scene = GameObject::Find("HomeScene");
    auto* home = scene != nullptr ? scene->GetComponent<Controller::HomeController>() : nullptr;
    // Without the controller there is no way to ask, so nothing is started and the saved game
    // stays as it is.
    if (home == nullptr)
    {
        return;
    }
    // The setup callback holds copies of all it needs, so it does not matter whether it runs at
    // once or after this function has returned.
    home->OpenPopup<Controller::AlertPopup>(
        PopupPrefabs::DAILY_DEAL,
        [title, game, transition, playDaily](Controller::AlertPopup* popup)
        {
            popup->SetTitle("GAME IN PROGRESS");
            popup->SetText("Your " + title + " game is waiting. Continue it, or play today's deal in its place?");
            // Finds a button by its path inside the popup and adds a listener to it. A path that
            // leads to no object, or to one without a Button, is skipped silently, so the paths
            // have to match the popup's layout.
            const auto listen = [popup](const char* path, std::function<void()> action)
            {
                GameObject* object = popup->Owner()->FindChild(path);
                if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr)
                {
                    button->OnClick().AddListener(std::move(action));
                }
            };
            listen(PopupPrefabs::DAILY_PLAY_BUTTON, playDaily);
            listen(PopupPrefabs::DAILY_CONTINUE_BUTTON,
                   [game, transition]
                   {
                       // Continuing sends no deal number and sets the last flag, which the daily
                       // request leaves at its default. The request is set before the transition
                       // starts, so it is in place whenever the game scene comes to read it.
                       Controller::DealRequest::Set({0, false, game, true});
                       transition->PerformTransition();
                   });
        });
}

// Today's deal of one game: its name, and whether it is still to play or won already. A tap opens the game on it.
void CreateDailyChip(GameObject* strip, const GameTile& tile, std::uint32_t today, float x)
{
    constexpr Vector2 CHIP_SIZE{235, 104};
    // Read once while the strip is built; the colour, the caption and its weight all follow from
    // this one value.
    const bool won = Controller::DailyDeal::IsWon(tile.Game, today);
    GameObject* chip = WindowFactory::CreatePlaced(std::string("Daily") + tile.Scene + "Button", strip, {0.5f, 0},
                                                   {0.5f, 0}, {x, 0}, CHIP_SIZE);
    Image* background =
        WindowFactory::AddImage(chip, "Sprites/UI/button", won ? tile.Accent.WithAlpha(0.55f) : tile.Accent, 40);
    GameObject* name = WindowFactory::CreatePlaced("Title", chip, {0.5f, 1}, {0.5f, 1}, {0, -10}, {215, 44});
    WindowFactory::AddLabel(name, tile.Title, 30, Color::White(), true);
    GameObject* state = WindowFactory::CreatePlaced("State", chip, {0.5f, 0}, {0.5f, 0}, {0, 12}, {215, 40});
    WindowFactory::AddLabel(state, won ? "\u2713 WON" : "PLAY", 28,
                            won ? Palette::Gold : Color::White().WithAlpha(0.9f), won);
    // A game without a scene keeps its chip as a plain picture: no button is added, so a tap has
    // nothing to trigger.
    if (!SceneManager::HasScene(tile.Scene))
    {
        return;
    }
    auto* button = chip->AddComponent<Button>();
    button->SetTargetGraphic(background);
    auto* transition = chip->AddComponent<Controller::SceneTransition>();
    transition->scene = tile.Scene;
    transition->duration = SceneFade::SECONDS;
    transition->color = SceneFade::COLOR;
    // Copied into strings because the click handler below captures by value and runs long after
    // this function has returned.
    const std::string game = tile.Game;
    const std::string savedGameKey = tile.SavedGameKey;
    const std::string title = tile.Scene; // the game's name as a sentence writes it
    // The date is captured too, so the chip opens the deal of the day it displays, even if
    // midnight passes while the screen is open.
    const auto playDaily = [transition, game, today]
    {
        Controller::DealRequest::Set({Controller::DailyDeal::DealNumberOf(today), true, game});
        transition->PerformTransition();
    };
    // The saved game is looked for at the moment of the click, not when the chip is built. If
    // there is one, the popup takes over and playDaily runs only when the player picks it there;
    // otherwise the deal starts at once.
    WindowFactory::Bind(button,
                        [=]
                        {
                            if (PlayerPrefs::HasKey(savedGameKey))
                            {
                                AskBeforeReplacing(title, game, transition, playDaily);
                                return;
                            }
                            playDaily();
                        });
}

// The daily deals: one a day per game, the same for everyone.
void CreateDailyStrip(GameObject* content)
{
    // The date is fetched once and passed to the heading and to every chip, so that they cannot
    // disagree around midnight.
    const std::uint32_t today = Controller::DailyDeal::Today();
    GameObject* strip =
        WindowFactory::CreatePlaced("DailyDeals", content, {0.5f, 0}, {0.5f, 0}, {0, DAILY_Y}, {1000, 172});
    GameObject* heading = WindowFactory::CreatePlaced("Heading", strip, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 56});
    WindowFactory::AddLabel(heading, "DAILY DEALS  \u00B7  " + Controller::DailyDeal::DateText(today), 34,
                            Color::White().WithAlpha(0.85f), true);
    // Chips are 235 wide, so a step of 249 leaves 14 between them. Four of them lie at -373.5,
    // -124.5, 124.5 and 373.5 and take 982 of the strip's 1000 units; a fifth would not fit.
    constexpr float STEP = 249;
    for (int i = 0; i < GAME_COUNT; ++i)
    {
        CreateDailyChip(strip, TILES[i], today, STEP * (static_cast<float>(i) - (GAME_COUNT - 1) / 2.0f));
    }
}

// The table background the player chose in a game scene; the default for none or an unknown name.
std::string ChosenBackground()
{
    // The list must not be empty, because its first entry is the default in both fallback cases
    // below.
    const std::vector<std::string>& themes = ThemesWindow::BackgroundThemes();
    const std::string key = Controller::CardShirtManager::BACKGROUND_KEY;
    if (!PlayerPrefs::HasKey(key))
    {
        return themes.front();
    }
    const std::string chosen = PlayerPrefs::GetString(key);
    // The name becomes part of a resource path, so one that is not in the list is replaced here
    // before it can point to a picture that does not exist. The stored choice itself is left
    // unchanged.
    if (std::find(themes.begin(), themes.end(), chosen) == themes.end())
    {
        Debug::LogWarning("HomeScene: unknown background \"" + chosen + "\", showing " + themes.front());
        return themes.front();
    }
    return chosen;
}

} // namespace

// Later siblings are drawn over earlier ones, so the background is created before the content. The
// scene argument is not used; everything hangs under the root object made here.
void HomeScene::Build(Scene& /*scene*/)
{
    GameObject* root = GameObject::Create("HomeScene");
    root->Transform().Stretch();
    root->AddComponent<Controller::HomeController>()->canvas = root;

    GameObject* audio = WindowFactory::CreateObject("AudioController", root);
    audio->AddComponent<Controller::AudioController>()->LoadDefaultClips();

    // Belongs to the root and not to the content, so it fills the whole screen and is not affected
    // by the safe area or by the fitting of the content.
    GameObject* background = WindowFactory::CreateObject("Background", root);
    WindowFactory::AddImage(background, Model::Config::Public::PATH_TO_BG_IN_RESOURCES + ChosenBackground())
        ->SetRaycastTarget(false);

    GameObject* safeArea = WindowFactory::CreateSafeArea(root);
    // The reference area, centred: tall phones and landscape windows show more background around it.
    GameObject* content = WindowFactory::CreatePlaced("Content", safeArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                      {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    content->AddComponent<Controller::ContentFit>(); // a landscape screen is shorter than the reference area

    GameObject* logo = WindowFactory::CreatePlaced("Logo", content, {0.5f, 1}, {0.5f, 1}, {0, -60}, {640, 320});
    WindowFactory::AddImage(logo, "Sprites/UI/logo")->SetRaycastTarget(false);
    // With a reference height of 1920 the tagline ends 452 below the top, and the pager starts at
    // 480.
    GameObject* tagline = WindowFactory::CreatePlaced("Tagline", content, {0.5f, 1}, {0.5f, 1}, {0, -392}, {1000, 60});
    WindowFactory::AddLabel(tagline, "Four classic games, one deck", 40, Color::White().WithAlpha(0.8f));

    CreateGamePages(content);

    CreateDailyStrip(content);

    // The plate is left out until a score is stored, so a new player does not see a best score of
    // 0.
    if (PlayerPrefs::HasKey(BEST_SCORE_KEY))
    {
        GameObject* best =
            WindowFactory::CreatePlaced("BestScore", content, {0.5f, 0}, {0.5f, 0}, {0, BEST_SCORE_Y}, {800, 90});
        WindowFactory::AddImage(best, "Sprites/UI/button", Color::Black().WithAlpha(0.35f), 40)
            ->SetRaycastTarget(false);
        WindowFactory::AddLabel(best, "BEST SCORE: " + std::to_string(PlayerPrefs::GetInt(BEST_SCORE_KEY)), 48,
                                Palette::Gold, true);
    }
}

} // namespace Kerrowan
