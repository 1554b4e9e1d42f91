#include "scenes/ScenarioFixture.h"

#include "platform/core/Application.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <string>
#include <vector>

using Kerrowan::Controller::TripeaksLayoutContainer;

namespace
{

// What a developer does in the editor: a new layout, two cards on layer 1 side by side and one on layer 0 over
// both, every card placed by typed coordinates, the covers worked out, and the layouts saved for the game.
const char* const BUILD_A_PEAK = R"(tap CreateNewLayout
tap LayerInput
type 1
tap AddCard
tap Card 1
tap XInput
type -60
tap YInput
type 0
tap SetPosition
tap AddCard
tap Card 2
tap XInput
type 60
tap YInput
type 0
tap SetPosition
tap LayerInput
type 0
tap AddCard
tap Card 3
tap XInput
type 0
tap YInput
type -40
tap SetPosition
tap ValidateLayers
tap SaveContainer)";

// In the TriPeaks table: every shipped layout switched off in the layouts window, then a new random deal.
const char* const DEAL_ONLY_THE_NEW_LAYOUT = R"(tap PlayBtn
wait 1
tap LayoutSettingBtn
wait 1
tap LayoutTile1
tap LayoutTile2
tap LayoutTile3
tap LayoutTile4
tap LayoutsSettingsLayerCloseBtn
wait 1
tap PlayBtn
wait 1
tap ModalRandom
wait 1.5)";

TEST_F(ScenarioTest, ALayoutBuiltInTheEditorIsDealtByTheTriPeaksTable)
{
    Launch("LayoutEditor");
    Run(BUILD_A_PEAK);
    const nlohmann::json edited = Dump();
    EXPECT_EQ(edited["scene"], "LayoutEditor");
    // Making a layout clears an editing area that has no cards yet, which the editor reports; nothing else.
    EXPECT_EQ(edited["log"], nlohmann::json::array({"error: Has no cards for refreshing."}));
    const auto saved = TripeaksLayoutContainer::LoadFromFile(_dataDir / "Tripeaks" / "TripeaksLayoutContainer.json");
    ASSERT_NE(saved->LoadLayout(5), nullptr);
    _runner->Stop();

    Launch("TriPeaks");
    Run(DEAL_ONLY_THE_NEW_LAYOUT);
    const nlohmann::json dealt = Dump();
    EXPECT_EQ(dealt["layoutId"], 5);
    std::vector<std::pair<int, bool>> slots;
    for (const auto& card : Pile(dealt, "Layout")["cards"])
    {
        slots.emplace_back(card["slot"].get<int>(), card["faceUp"].get<bool>());
    }
    // The two cards under the third are dealt face down; the one on top is open.
    EXPECT_EQ(slots, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, true}}));
}

} // namespace
