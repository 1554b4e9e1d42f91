#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "scenes/WindowFactory.h"

#include <string>
#include <vector>

namespace Kerrowan::Controller
{
class CardShirtManager;
class GameManager;
class ThemesWindowController;
} // namespace Kerrowan::Controller

namespace Kerrowan
{

struct GameSceneParts;

struct ThemesWindowParts
{
    WindowParts Window;                     // "ThemesLayer"
    Platform::Button* OpenButton = nullptr; // "ThemesBtn", in the settings window
    Controller::ThemesWindowController* Controller = nullptr;
};

// The themes window of a game scene: one row of preview tiles per look (table, card back, card front), wired to
// the scene's theme selector, and the button of the settings window that opens it.
class ThemesWindow
{
public:
    static constexpr float TILE_SIZE = 200;

    // The table backgrounds a player can choose, in tile order; the first is the default.
    static const std::vector<std::string>& BackgroundThemes();

    static ThemesWindowParts Build(const GameSceneParts& parts, Controller::GameManager* gameManager,
                                   Platform::GameObject* settingPanel);
};

} // namespace Kerrowan
