/*
 * Turns key presses into presses of the scene's own buttons, or a click on the stock. Each frame
 * Update first rules out typing and the celebration, then gives Escape to OnEscape, and looks at
 * the game keys only when no window is open and no search is shown. OnEscape finds the front
 * window, looks up its closing button by name and presses it, remembering the window while it
 * animates away.
 */
#include "game/GameKeys.h"

#include "game/WinCelebration.h"
#include "game/WindowRouter.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

#include <array>
#include <utility>

namespace Kerrowan::Controller
{

using namespace Platform;

namespace
{

void PressIfThere(const Ref<Button>& button)
{
    if (Button* pressed = button.Get())
    {
        pressed->Press();
    }
}

// Searches depth first: a child's whole subtree is looked through before its next sibling, and the
// first match wins. The parent's own name is not tested.
GameObject* FindDescendant(const GameObject& parent, std::string_view name)
{
    for (const auto& child : parent.Children())
    {
        if (child->Name() == name)
        {
            return child.get();
        }
        if (GameObject* found = FindDescendant(*child, name))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

std::string_view GameKeys::CloseButtonOf(std::string_view layer)
{
    // Closing the continue question keeps the saved game; closing the points offer declines it.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> CLOSERS{{
        {"GameLayer", "ModalClose"},
        {"SettingLayer", "SettingLayerCloseBtn"},
        {"RuleLayer", "RuleBackBtn"},
        {"StatisticLayer", "StatisticLayerCloseBtn"},
        {"ThemesLayer", "ThemesLayerCloseBtn"},
        {"LayoutsSettings", "LayoutsSettingsLayerCloseBtn"},
        {"ExitLayer", "ExitNoBtn"},
        {"ContinueLayer", "ContinueYesBtn"},
        {"MultiplyPointsLayer", "MultiplyPointsAlertNoBtn"},
        {"AdsLayer", "AdsCloseBtn"},
        {"TutorialLayer", "CloseTutorial"},
    }};
    for (const auto& [name, button] : CLOSERS)
    {
        if (name == layer)
        {
            return button;
        }
    }
    return {};
}

GameObject* GameKeys::FrontWindow() const
{
    GameObject* windows = Windows.Get();
    if (windows == nullptr)
    {
        return nullptr;
    }
    // The last child lies in front, so the walk goes backwards and skips hidden layers: with
    // layers 0 and 2 active out of four, it returns 2.
    for (int i = windows->ChildCount() - 1; i >= 0; --i)
    {
        GameObject* layer = windows->GetChild(i);
        if (layer != nullptr && layer->ActiveSelf())
        {
            return layer;
        }
    }
    return nullptr;
}

void GameKeys::Update()
{
    if (EventSystem::Selected() != nullptr || (Celebration && Celebration->IsPlayingOrJustEnded()))
    {
        return;
    }
    // Handled before the window test below, because Escape has to work while a window is open and
    // the other keys must not.
    if (Input::GetKeyDown(KeyCode::Escape))
    {
        OnEscape();
        return;
    }
    if (FrontWindow() != nullptr || WindowRouter::IsShown(SearchLayer))
    {
        return;
    }
    // The chain allows one action a frame; if undo and hint go down together, only undo is
    // pressed.
    if (Input::GetKeyDown(KeyCode::Z, KeyModifiers::Ctrl) || Input::GetKeyDown(KeyCode::Backspace))
    {
        PressIfThere(UndoButton);
    }
    else if (Input::GetKeyDown(KeyCode::H))
    {
        PressIfThere(HintButton);
    }
    else if (Input::GetKeyDown(KeyCode::N))
    {
        PressIfThere(PlayButton);
    }
    else if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))
    {
        DealFromStock();
    }
}

void GameKeys::OnEscape()
{
    GameObject* front = FrontWindow();
    // A closing window stays active, and so in front, until its animation ends. Only that same
    // window is held back; another one that comes to the front can be closed at once.
    if (front != nullptr && front == _closing.Get() && Time::GameTime() < _closingUntil)
    {
        return; // still on its way out: a second Escape does not close the window under it as well
    }
    if (front == nullptr)
    {
        if (!WindowRouter::IsShown(SearchLayer))
        {
            PressIfThere(ExitButton);
        }
        return;
    }
    const std::string_view closer = CloseButtonOf(front->Name());
    GameObject* object = closer.empty() ? nullptr : FindDescendant(*front, closer);
    Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    // A window without a known closing button ignores Escape, and _closing keeps its former value.
    if (button == nullptr)
    {
        return;
    }
    _closing = front;
    _closingUntil = Time::GameTime() + WindowRouter::WINDOW_ANIMATION_TIME;
    button->Press();
}

void GameKeys::DealFromStock()
{
    CardLogic* logic = Logic.Get();
    // A game without a stock has no PackDeck, so the key does nothing there; while the table is
    // busy the press is dropped, not kept for later.
    if (logic == nullptr || logic->PackDeck.Get() == nullptr || logic->IsTableBusy())
    {
        return;
    }
    logic->OnClickPack();
}

} // namespace Kerrowan::Controller
