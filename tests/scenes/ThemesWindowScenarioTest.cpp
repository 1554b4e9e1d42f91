/*
 * Opens the themes window from the settings of a running Klondike game. One test follows the
 * active layers and the sounds on the way in and back out; the other picks a background, a card
 * back and a card front and looks for them after a restart. Each dump hands over the sounds made
 * since the one before, so the place of a dump decides what the next expected list holds.
 */
#include "ScenarioFixture.h"

#include "presentation/CardShirtManager.h"

#include <string>
#include <vector>

namespace
{

std::vector<std::string> Sounds(const nlohmann::json& dump)
{
    return dump["sounds"].get<std::vector<std::string>>();
}

TEST_F(ScenarioTest, TheThemesWindowOpensFromTheSettingsAndReturnsThere)
{
    Launch("Klondike");
    Run("tap SettingBtn\nwait 0.6");
    Dump();

    Run("tap ThemesBtn\nwait 0.3");
    auto dump = Dump();
    EXPECT_FALSE(HasLayer(dump, "ThemesLayer")); // the settings window is still leaving
    EXPECT_EQ(Sounds(dump), (std::vector<std::string>{"ButtonClick", "WindowClose"}));

    Run("wait 0.3");
    dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "ThemesLayer"));
    EXPECT_FALSE(HasLayer(dump, "SettingLayer"));
    EXPECT_FALSE(HasLayer(dump, "CardLayer"));
    // The click and the closing went out with the dump 0.3 s earlier, which leaves only the
    // opening.
    EXPECT_EQ(Sounds(dump), std::vector<std::string>{"WindowOpen"});

    Run("tap ThemesLayerCloseBtn\nwait 0.6");
    dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "SettingLayer"));
    EXPECT_FALSE(HasLayer(dump, "ThemesLayer"));
    EXPECT_FALSE(HasLayer(dump, "CardLayer"));
    // With no dump during this wait, the click, the closing and the reopened settings arrive
    // together, in that order.
    EXPECT_EQ(Sounds(dump), (std::vector<std::string>{"ButtonClick", "WindowClose", "WindowOpen"}));

    Run("tap SettingLayerCloseBtn\nwait 0.6");
    EXPECT_TRUE(HasLayer(Dump(), "CardLayer"));
}

TEST_F(ScenarioTest, ThemeChoicesAreStoredAndSurviveARestart)
{
    Launch("Klondike");
    Run("tap SettingBtn\nwait 0.6\ntap ThemesBtn\nwait 0.6");
    Dump();
    Run("tap Backgrounds/Wood\ntap Backs/Red\ntap Fronts/FourColor\nframes 1");
    // There is one click per choice and no WindowClose, so picking a theme does not close the
    // window.
    EXPECT_EQ(Sounds(Dump()), (std::vector<std::string>{"ButtonClick", "ButtonClick", "ButtonClick"}));
    Run("restart\nframes 2");
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeBackground"), "Wood");
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardBack"), "Red");
    EXPECT_EQ(Platform::PlayerPrefs::GetString("ThemeCardFront"), "FourColor");
    // The stored values show that the choices were written; the manager's visuals show that the
    // restarted app took them up.
    const auto* themes = Kerrowan::Controller::CardShirtManager::Instance.Get();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->BackgroundVisual.VisualName, "Wood");
    EXPECT_EQ(themes->CardBackVisual.VisualName, "Red");
    EXPECT_EQ(themes->CardFrontVisual.VisualName, "FourColor");
}

} // namespace
