#include "support/FreecellTableFixture.h"
#include "support/KlondikeTableFixture.h"
#include "support/SpiderTableFixture.h"
#include "support/TripeaksTableFixture.h"

#include "platform/core/Random.h"
#include "table/DealNumbers.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Kerrowan::Controller::CardLogic;
using Kerrowan::Controller::DealNumbers;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::FreecellDifficultyType;
using Kerrowan::Model::Enum::KlondikeDifficultyType;
using namespace TableTestSupport;

namespace
{

// A numbered deal goes through the replay path and keeps its name while the same cards are dealt again; a deal the
// engine draws itself, or numbers of unknown origin, have no name.
void ExpectNumberedDealLifecycle(CardLogic& logic, const std::vector<int>& expected, const std::string& game)
{
    SCOPED_TRACE(game);
    logic.ShuffleNumbered(617);
    EXPECT_EQ(logic.CardNumberArray, expected);
    EXPECT_EQ(logic.DealNumber(), 617u);
    logic.Shuffle(true);
    EXPECT_EQ(logic.CardNumberArray, expected);
    EXPECT_EQ(logic.DealNumber(), 617u) << "a replay is the same deal";
    logic.Shuffle(false);
    EXPECT_EQ(logic.DealNumber(), std::nullopt);
    logic.ShuffleNumbered(617);
    logic.InitSpecificCardNums(expected);
    EXPECT_EQ(logic.DealNumber(), std::nullopt);
}

} // namespace

TEST(NumberedDealTest, EachGameDealsItsNumberedDealThroughTheReplayPath)
{
    PrefsScope prefs;
    {
        FreecellTableFixture table;
        ExpectNumberedDealLifecycle(*table.Logic, DealNumbers::ClassicFreecellCardNums(617), "FreeCell");
    }
    {
        KlondikeTableFixture table;
        ExpectNumberedDealLifecycle(*table.Logic, DealNumbers::SeededCardNums(617, 52), "Klondike");
    }
    {
        SpiderTableFixture table;
        ExpectNumberedDealLifecycle(*table.Logic, DealNumbers::SeededCardNums(617, 104), "Spider");
    }
    {
        TripeaksTableFixture table;
        table.Logic->PrepareNewDeal(false);
        ExpectNumberedDealLifecycle(*table.Logic, DealNumbers::SeededCardNums(617, 52), "TriPeaks");
    }
}

// The easy deal of a number is the easy deal the game draws after its generator was seeded with that number, so a
// player who plays easy deals can deal one again by its number.
TEST(NumberedDealTest, AnEasyNumberedKlondikeDealIsTheEasyDealOfThatSeed)
{
    PrefsScope prefs;
    KlondikeTableFixture table(KlondikeDifficultyType::Easy);
    for (const unsigned deal : {3u, 4242u})
    {
        Platform::Random::InitState(deal);
        table.Logic->Shuffle(false);
        const std::vector<int> drawn = table.Logic->CardNumberArray;
        table.Logic->ShuffleNumbered(deal);
        EXPECT_EQ(table.Logic->CardNumberArray, drawn) << deal;
        EXPECT_NE(drawn, DealNumbers::SeededCardNums(deal, 52)) << "the easy exchanges are applied";
    }
}

TEST(NumberedDealTest, AnEasyNumberedFreecellDealExchangesCardsOfTheClassicDeal)
{
    PrefsScope prefs;
    FreecellTableFixture table(FreecellAmountType::FourFreeCell, FreecellDifficultyType::Easy);
    const std::vector<int> classic = DealNumbers::ClassicFreecellCardNums(1);
    std::vector<int> easy = table.Logic->NumberedCardNums(1);
    EXPECT_NE(easy, classic);
    std::sort(easy.begin(), easy.end());
    std::vector<int> sortedClassic = classic;
    std::sort(sortedClassic.begin(), sortedClassic.end());
    EXPECT_EQ(easy, sortedClassic) << "the same 52 cards";
}

// A new TriPeaks deal first takes the default layout, then a random active one; the standard choice (the daily
// deal) always takes the default.
TEST(NumberedDealTest, TripeaksNewDealsChooseTheirLayoutBeforeTheCards)
{
    PrefsScope prefs;
    TripeaksTableFixture table;
    table.Layouts->ActiveLayouts = {3};
    table.Logic->PrepareNewDeal(false);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 1);
    table.Logic->PrepareNewDeal(false);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 3);
    table.Logic->PrepareNewDeal(true);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 1);
    table.Logic->ShuffleNumbered(5);
    EXPECT_EQ(table.Layouts->CurrentLayout->LayoutId, 1) << "a numbered deal keeps the layout chosen";
}
