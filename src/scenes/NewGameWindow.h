#pragma once

#include "scenes/WindowFactory.h"

#include <string>
#include <utility>
#include <vector>

namespace Kerrowan::Controller
{
class GameManager;
}

namespace Kerrowan
{

// "GameLayer", the window the new-game button opens: a game's own choices between its text and the buttons that
// replay the deal, deal a new one or close the window.
class NewGameWindow
{
public:
    // The window without its choices and buttons.
    static WindowParts Create(Platform::GameObject* windows, const std::string& text, float height);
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
