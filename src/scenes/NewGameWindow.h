#pragma once

#include "scenes/WindowFactory.h"

#include <string>
#include <utility>
#include <vector>

namespace Kerrowan::Controller
{
class CardLogic;
class DealNumberPanel;
class GameManager;
} // namespace Kerrowan::Controller

namespace Kerrowan
{

// "GameLayer", the window the new-game button opens: a game's own choices between its text and the deals (the
// deal on the table by its number, a field to deal another by its number, "Winnable deals only"), then the buttons
// that replay the deal, deal a new one or close the window.
class NewGameWindow
{
public:
    // The room the deals take above the buttons.
    static constexpr float DEALS_HEIGHT = 250;

    // The window without its choices and buttons; `height` is the room of the game's own choices and text.
    static WindowParts Create(Platform::GameObject* windows, const std::string& text, float height);
    // "DealNumberLabel", the "DealNumberField" with its button "ModalPlayNumber", and the "WinnableDealsSwitch".
    static Controller::DealNumberPanel* AddDeals(const WindowParts& window, Controller::GameManager* gameManager,
                                                 Controller::CardLogic* logic);
    // "ModalReplay", "ModalRandom" and "ModalClose", after the game's choices.
    static void AddDealButtons(const WindowParts& window, Controller::GameManager* gameManager);

    // Exclusive choices (name, caption) in one row across a new group at `y`: the first at the group's left edge and
    // the last at its right edge, `margin` inside; a middle one centred.
    static std::vector<Platform::Toggle*>
    CreateToggleRow(const WindowParts& window, const std::string& name, float y, Platform::Vector2 groupSize,
                    const std::vector<std::pair<std::string, std::string>>& choices, Platform::Vector2 toggleSize,
                    float margin);
};

} // namespace Kerrowan
