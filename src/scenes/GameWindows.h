#pragma once

#include "scenes/GameSceneBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace Kerrowan
{

// The settings window and the windows that open from it (rules, statistics), and the first-play tutorial: the
// parts of the common windows that are more than a title, a text and two buttons.
class GameWindows
{
public:
    static constexpr float SETTINGS_HEIGHT = 1418;
    static constexpr float RULES_HEIGHT = 1560;

    // "SettingLayer": the five switches, the no-adverts offer, the rules and statistics buttons, room for the themes
    // button, close.
    static void BuildSettings(Platform::GameObject* windows, Controller::GameManager* gameManager, CommonWindows& w);
    // Where the settings window keeps the themes button (bottom-centre anchored, above the close button).
    static Platform::Vector2 ThemesButtonPosition() { return {0, 220}; }

    // "RuleLayer": the game's rules and a back button.
    static void BuildRules(Platform::GameObject* windows, Controller::GameManager* gameManager, const GameTexts& texts,
                           CommonWindows& w);

    // "StatisticLayer" and the scene's statistics controller (under `managers`), its labels and rule toggles.
    static void BuildStatistics(Platform::GameObject* windows, Platform::GameObject* managers,
                                Controller::GameManager* gameManager, bool showRuleToggles, CommonWindows& w);

    // "AdsLayer": the rewarded-advert offer (title and text set as it opens), its two result texts, watch and close.
    static void BuildOffer(Platform::GameObject* windows, Controller::GameManager* gameManager, CommonWindows& w);
    // "ConnectionAlertLayer": a failed report, and the button that sends it again.
    static void BuildConnectionAlert(Platform::GameObject* windows, Controller::GameManager* gameManager,
                                     CommonWindows& w);

    // "TutorialLayer": numbered steps over the table and a button that closes it for good.
    static void BuildTutorial(Platform::GameObject* windows, Controller::TutorialManager* tutorial,
                              const std::vector<std::string>& steps, CommonWindows& w);

    // General words for a scene that brings none of its own.
    static GameTexts GeneralTexts();

    // A row of switches: caption (and a smaller note under it) on the left, a two-picture switch named `name` on
    // the right, a thin line under it; `y` is the row's top edge below the top of `panel`.
    static Controller::SwitchSpriteComponent* CreateSwitchRow(Platform::GameObject* panel, const std::string& name,
                                                              const std::string& caption, const std::string& note,
                                                              float y, std::function<void()> onClick);
};

} // namespace Kerrowan
