#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

#include <string_view>

namespace Kerrowan::Controller
{

class CardLogic;
class WinCelebration;

// The keyboard of a game scene (the desktop's keys, and a phone's back key as Escape). Escape closes the window in
// front, by the button a player would press to close it, or opens the exit window when none is open. With no
// window open: Ctrl+Z or Backspace undo, H shows a hint, N opens the new-game window, Space or Enter deals from the
// stock (or turns it). Each key does exactly what its button or the stock does, so the same rules hold (no undo
// left, the table busy with a flight). Nothing happens while a text field is being typed in.
class GameKeys : public Platform::Component
{
public:
    Platform::Ref<Platform::GameObject> Windows; // parent of the window layers, the one in front last
    Platform::Ref<Platform::GameObject> SearchLayer;
    Platform::Ref<Platform::Button> ExitButton;
    Platform::Ref<Platform::Button> PlayButton;
    Platform::Ref<Platform::Button> HintButton;
    Platform::Ref<Platform::Button> UndoButton;
    Platform::Ref<CardLogic> Logic;
    Platform::Ref<WinCelebration> Celebration; // its own keys skip it; the others wait for its end

    void Update() override;

    // The button that closes a window layer, by the layer's name; empty for a window that has none (the win window
    // and the connection alert only go on).
    static std::string_view CloseButtonOf(std::string_view layer);

private:
    Platform::GameObject* FrontWindow() const;
    void OnEscape();
    void DealFromStock();

    Platform::Ref<Platform::GameObject> _closing; // the window Escape closed, until its hide animation ends
    float _closingUntil = 0;
};

} // namespace Kerrowan::Controller
