/*
 * Builds the window that starts a new game: a panel with a text, a row of rule toggles, a section
 * for numbered deals, and the buttons that replay, deal or close. Create comes first, since the
 * other methods add to the WindowParts it returns. Rule toggles hang from the panel's top while
 * the deals and deal buttons are measured from its bottom, so a taller window only widens the
 * space between them. Nothing is dealt here: clicks are passed on to the GameManager.
 */
#include "scenes/NewGameWindow.h"

#include "game/DealNumberPanel.h"
#include "game/GameManager.h"
#include "platform/ui/InputField.h"
#include "scenes/GameWindows.h"

namespace Kerrowan
{

using namespace Platform;
using Controller::GameManager;

namespace
{

constexpr Vector2 DEAL_BUTTON_SIZE{380, 124};
// Half the distance between the two button centres: with a width of 380 they span -390 to -10 and
// 10 to 390, which leaves a gap of 20 and fills ROW_WIDTH exactly.
constexpr float DEAL_BUTTON_X = 200;
constexpr float DEAL_BUTTON_Y = 64;
constexpr float ROW_WIDTH = 780;
constexpr float WINNABLE_ROW_TOP = 322; // above the panel's bottom
// With a height of 96 the row covers 356 to 452, which keeps it clear of the switch row below
// (322) and the line above (482).
constexpr float NUMBER_ROW_Y = 404;     // centre, above the panel's bottom
constexpr float SECTION_LINE_Y = 482;   // the line over the deals
constexpr Vector2 FIELD_SIZE{250, 96};
constexpr Vector2 PLAY_SIZE{170, 96};
constexpr Color FIELD_FILL = Color::Hex(0xF3F6F4);
constexpr Color FIELD_FRAME = Color::Hex(0xC9D2CC);
constexpr Color DIVIDER = Color::Hex(0xD5DDD8);

} // namespace

WindowParts NewGameWindow::Create(GameObject* windows, const std::string& text, float height)
{
    // The caller's height covers only its own content; the room for the deals is added here, so
    // callers must not count it in.
    return WindowFactory::CreateWindow("GameLayer", windows, "NEW GAME", text, height + DEALS_HEIGHT);
}

Controller::DealNumberPanel* NewGameWindow::AddDeals(const WindowParts& w, GameManager* gm,
                                                     Controller::CardLogic* logic)
{
    GameObject* panel = w.Panel;
    // This is the full height, with DEALS_HEIGHT already in it.
    const float height = panel->Transform().SizeDelta().y;
    GameObject* line =
        WindowFactory::CreatePlaced("DealsLine", panel, {0.5f, 0}, {0.5f, 0.5f}, {0, SECTION_LINE_Y}, {ROW_WIDTH, 2});
    WindowFactory::AddImage(line, "", DIVIDER)->SetRaycastTarget(false);

    // The deal on the table by its number; beside it, a field for another number and the button that deals it.
    GameObject* row = WindowFactory::CreatePlaced("DealNumberRow", panel, {0.5f, 0}, {0.5f, 0.5f}, {0, NUMBER_ROW_Y},
                                                  {ROW_WIDTH, FIELD_SIZE.y});
    GameObject* labelObject =
        WindowFactory::CreatePlaced("DealNumberLabel", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {330, FIELD_SIZE.y});
    Text* label = WindowFactory::AddLabel(labelObject, "Deal #", 44, Palette::Ink, true, TextAnchor::MiddleLeft);

    // Placed from the row's right edge, past PLAY and a gap of 20: in a row of 780 the label ends
    // at 330, the field covers 340 to 590 and PLAY 610 to 780.
    GameObject* fieldObject =
        WindowFactory::CreatePlaced("DealNumberField", row, {1, 0.5f}, {1, 0.5f}, {-(PLAY_SIZE.x + 20), 0}, FIELD_SIZE);
    Image* frame = WindowFactory::AddImage(fieldObject, "Sprites/UI/button", FIELD_FRAME, 40);
    GameObject* fill = WindowFactory::CreateObject("Fill", fieldObject);
    // The inset of 4 on each side lets the frame image show as a rim.
    fill->Transform().Stretch(4, 4, 4, 4);
    WindowFactory::AddImage(fill, "Sprites/UI/button", FIELD_FILL, 36)->SetRaycastTarget(false);
    GameObject* textObject = WindowFactory::CreateObject("Text", fieldObject);
    textObject->Transform().Stretch(24, 0, 24, 0);
    Text* typed = WindowFactory::AddLabel(textObject, "", 42, Palette::Ink, true, TextAnchor::MiddleLeft);
    GameObject* hintObject = WindowFactory::CreateObject("Placeholder", fieldObject);
    hintObject->Transform().Stretch(24, 0, 24, 0);
    Text* placeholder =
        WindowFactory::AddLabel(hintObject, "Deal no.", 40, Palette::Neutral, false, TextAnchor::MiddleLeft);
    // No pressed tint: the panel colours the frame while the field is typed in.
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(typed);
    // Ending the edit takes the same path as PLAY. The typed text is ignored here, and gm is
    // captured as a plain pointer, so it must outlive these controls.
    field->OnEndEdit().AddListener([gm](const std::string&) { gm->OnClickModalPlayNumber(); });

    Button* play = WindowFactory::CreateButton(
        "ModalPlayNumber", row, "PLAY", Palette::Secondary, [gm] { gm->OnClickModalPlayNumber(); }, PLAY_SIZE);
    play->Owner()->Transform().Place({1, 0.5f}, {1, 0.5f}, {0, 0}, PLAY_SIZE);

    Controller::SwitchSpriteComponent* winnable =
        GameWindows::CreateSwitchRow(panel, "WinnableDealsSwitch", "Winnable deals only", "Every new deal can be won",
                                     -(height - WINNABLE_ROW_TOP), [gm] { gm->OnClickWinnableDealsSwitch(); });

    auto* deals = row->AddComponent<Controller::DealNumberPanel>();
    // Comes last because the panel component is handed all the finished controls at once.
    deals->SetParts(logic, {label, field, placeholder, frame, play, winnable});
    return deals;
}

void NewGameWindow::AddDealButtons(const WindowParts& w, GameManager* gm)
{
    Button* replay = WindowFactory::CreateButton(
        "ModalReplay", w.Panel, "REPLAY", Palette::Secondary, [gm] { gm->OnClickModalReplay(); }, DEAL_BUTTON_SIZE);
    replay->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {-DEAL_BUTTON_X, DEAL_BUTTON_Y}, DEAL_BUTTON_SIZE);
    Button* random = WindowFactory::CreateButton(
        "ModalRandom", w.Panel, "NEW DEAL", Palette::Accent, [gm] { gm->OnClickModalRandom(); }, DEAL_BUTTON_SIZE);
    random->Owner()->Transform().Place({0.5f, 0}, {0.5f, 0}, {DEAL_BUTTON_X, DEAL_BUTTON_Y}, DEAL_BUTTON_SIZE);

    // The centre lies 60 in from the top right corner, so the 88 wide circle keeps 16 from both
    // edges.
    GameObject* close = WindowFactory::CreatePlaced("ModalClose", w.Panel, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {88, 88});
    Image* closeCircle = WindowFactory::AddImage(close, "Sprites/UI/circle", Palette::Neutral);
    GameObject* icon = WindowFactory::CreatePlaced("Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    // The icon lets touches through to the circle, which is the button's target graphic.
    WindowFactory::AddImage(icon, "Sprites/UI/icon_close")->SetRaycastTarget(false);
    auto* closeButton = close->AddComponent<Button>();
    closeButton->SetTargetGraphic(closeCircle);
    WindowFactory::Bind(closeButton, [gm] { gm->OnClickModalClose(); });
}

std::vector<Toggle*> NewGameWindow::CreateToggleRow(const WindowParts& w, const std::string& name, float y,
                                                    Vector2 groupSize,
                                                    const std::vector<std::pair<std::string, std::string>>& choices,
                                                    Vector2 toggleSize, float margin)
{
    GameObject* group = WindowFactory::CreatePlaced(name, w.Panel, {0.5f, 1}, {0.5f, 1}, {0, y}, groupSize);
    auto* toggleGroup = group->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // The divisor stays at least 1: a single choice lands at the left instead of dividing zero by
    // zero, and an empty list does not wrap the unsigned subtraction.
    const float last = static_cast<float>(choices.size() > 1 ? choices.size() - 1 : 1);
    for (std::size_t i = 0; i < choices.size(); ++i)
    {
        const float across = static_cast<float>(i) / last;
        Toggle* toggle =
            WindowFactory::CreateToggle(choices[i].first, group, choices[i].second, toggleGroup, toggleSize);
        // Using the same fraction for anchor and pivot spreads the toggles from edge to edge, and
        // the margin term pulls the outer ones inwards. For two toggles of 320 in a group of 760
        // with margin 30, they cover 30 to 350 and 410 to 730.
        toggle->Owner()->Transform().Place({across, 0.5f}, {across, 0.5f}, {margin * (1 - 2 * across), 0}, toggleSize);
        toggles.push_back(toggle);
    }
    // The order matches choices, so callers can pick toggles by index; none is switched on here.
    return toggles;
}

} // namespace Kerrowan
