#include "ScenarioFixture.h"
#include "game/WinCelebration.h"
#include "platform/core/GameObject.h"
#include "support/CaseName.h"

#include <cmath>
#include <string>

namespace
{

using Kerrowan::Controller::WinCelebration;

struct EndCase
{
    const char* Name;
    const char* Commands; // run from the second frame of the celebration
    bool EndsAtOnce;      // the windows come in the next frames, not after the whole celebration
};

// The case lists print their names, not their bytes.
void PrintTo(const EndCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

const EndCase CASES[] = {
    {"played to its end", "frames 60", false},
    {"a tap skips it", "tap WinCelebrationLayer", true},
    {"Escape skips it", "key Escape", true},
};

class WinCelebrationScenario : public ScenarioTest, public ::testing::WithParamInterface<EndCase>
{
protected:
    // Where a foundation's top card is, and how far it lies from the foundation's place.
    static float TopCardAway(int foundation)
    {
        const Kerrowan::Controller::Deck* pile = StateDump::FindCardLogic()->AceDeckArray[foundation];
        const auto card = pile->GetTopCard()->Transform().Position();
        const auto place = pile->Owner()->Transform().Position();
        return std::abs(card.x - place.x) + std::abs(card.y - place.y);
    }

    static WinCelebration* Celebration()
    {
        Platform::GameObject* object = Platform::GameObject::Find("WinCelebration");
        return object != nullptr ? object->GetComponent<WinCelebration>() : nullptr;
    }
};

TEST_P(WinCelebrationScenario, TheCardsLeapOffBeforeTheWinWindowsAndGoBackUnderThem)
{
    const EndCase& c = GetParam();
    Launch("Klondike");
    ArrangeFourKingsToGo();
    for (int suit = 0; suit < 3; ++suit)
    {
        DragKingHome(suit);
    }
    ASSERT_LT(TopCardAway(0), 1.0f);
    Run("drag Column 3 -1 Foundation 3\nframes 20");
    ASSERT_NE(Celebration(), nullptr);
    ASSERT_TRUE(Celebration()->IsPlaying());
    nlohmann::json dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "CardLayer")) << "the table shows while its cards leap";
    EXPECT_FALSE(HasLayer(dump, "MultiplyPointsLayer"));
    EXPECT_TRUE(Played(dump, "Win"));
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("KlondikeLastGame")) << "the win is kept before the celebration";
    EXPECT_GT(TopCardAway(0), 50.0f) << "the king of the first foundation left first";
    // A pile shows its top four cards only; the fifth from the top of the first (launched by now) flies in sight.
    const Platform::GameObject* fifth = StateDump::FindCardLogic()->AceDeckArray[0]->CardsArray[8]->Owner();
    EXPECT_TRUE(fifth->ActiveSelf());
    EXPECT_EQ(Pile(dump, "Foundation 0")["cards"].size(), 13u) << "the cards leap, they stay in their piles";

    Run(c.Commands);
    Run("frames 2");
    EXPECT_EQ(Celebration()->IsPlaying(), !c.EndsAtOnce);
    Run("frames 60");
    dump = Dump();
    EXPECT_FALSE(Celebration()->IsPlaying());
    EXPECT_TRUE(HasLayer(dump, "MultiplyPointsLayer"));
    EXPECT_FALSE(HasLayer(dump, "CardLayer"));
    EXPECT_FALSE(fifth->ActiveSelf()) << "back under the top four";
    for (int foundation = 0; foundation < 4; ++foundation)
    {
        EXPECT_LT(TopCardAway(foundation), 1.0f) << "foundation " << foundation << ": the cards are back on their pile";
    }
}

INSTANTIATE_TEST_SUITE_P(Klondike, WinCelebrationScenario, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.param.Name); });

} // namespace
