#include "ScenarioFixture.h"

#include "platform/core/SceneManager.h"
#include "scenes/SceneRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Layers = std::vector<std::string>;

Layers ActiveLayers(const nlohmann::json& dump)
{
    return dump["activeLayers"].get<Layers>();
}

struct Step
{
    const char* Command;
    Layers Expected; // the active layers half a second later
};

class WindowsScenario : public ScenarioTest, public ::testing::WithParamInterface<const char*>
{
};

// Settings → rules → back → statistics → close → settings close: the table is hidden from the first tap to the
// last close, and exactly one window shows at a time once each animation has ended.
TEST_P(WindowsScenario, SettingsRulesAndStatisticsHideTheTableUntilSettingsClose)
{
    Kerrowan::RegisterAllScenes();
    if (!Platform::SceneManager::HasScene(GetParam()))
    {
        GTEST_SKIP() << GetParam() << " is not registered yet";
    }
    Launch(GetParam());
    ASSERT_EQ(ActiveLayers(Dump()), Layers{"CardLayer"});

    const Step steps[] = {
        {"tap SettingBtn", {"SettingLayer"}},
        {"tap SettingLayerRuleBtn", {"RuleLayer"}},
        {"tap RuleBackBtn", {"SettingLayer"}},
        {"tap StatisticBtn", {"StatisticLayer"}},
        {"tap StatisticLayerCloseBtn", {"SettingLayer"}},
        {"tap SettingLayerCloseBtn", {"CardLayer"}},
    };
    for (const Step& step : steps)
    {
        Run(step.Command);
        for (int frame = 0; frame < 30; ++frame) // no frame of the way shows the table behind a window
        {
            Run("frames 1");
            const Layers layers = ActiveLayers(Dump());
            const bool tableShown = std::count(layers.begin(), layers.end(), "CardLayer") == 1;
            EXPECT_FALSE(tableShown && layers.size() > 1) << step.Command << ", frame " << frame;
        }
        Run("wait 0.5");
        EXPECT_EQ(ActiveLayers(Dump()), step.Expected) << step.Command;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowsScenario, ::testing::Values("Klondike", "Spider", "FreeCell", "TriPeaks"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
