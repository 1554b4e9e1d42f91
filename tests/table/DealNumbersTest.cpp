#include "support/FreecellTableFixture.h"
#include "support/KlondikeTableFixture.h"
#include "support/SpiderTableFixture.h"
#include "support/TripeaksTableFixture.h"

#include "platform/core/Random.h"
#include "table/DealNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using Kerrowan::Controller::DealNumbers;
using namespace TableTestSupport;

namespace
{

// "JD" is the jack of diamonds, "TS" the ten of spades.
int Named(const std::string& name)
{
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "SHCD";
    return CardNum(static_cast<int>(suits.find(name[1])), static_cast<int>(ranks.find(name[0])) + 1);
}

std::vector<int> NamedCards(const std::string& names)
{
    std::istringstream in(names);
    std::vector<int> cards;
    for (std::string name; in >> name;)
    {
        cards.push_back(Named(name));
    }
    return cards;
}

} // namespace

// The deal every FreeCell program knows as number 1, bottom to top, dealt through the rules engine.
TEST(DealNumbersTest, ClassicFreecellDealOneLaysOutAsEveryFreecellProgramDealsIt)
{
    PrefsScope prefs;
    FreecellTableFixture table;
    table.Logic->InitSpecificCardNums(DealNumbers::ClassicFreecellCardNums(1));
    table.Logic->Shuffle(true);

    const std::vector<std::string> columns = {
        "JD KD 2S 4C 3S 6D 6S", "2D KC KS 5C TD 8S 9C", "9H 9S 9D TS 4S 8D 2H", "JC 5S QD QH TH QS 6H",
        "5D AD JS 4H 8H 6C",    "7H QC AS AC 2C 3D",    "7C KH AH 4D JH 8C",    "5H 3H 3C 7S 7D TC",
    };
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        EXPECT_EQ(table.Numbers(table.Columns[c]), NamedCards(columns[c])) << "column " << c;
    }
}

TEST(DealNumbersTest, ClassicFreecellDealsAreTheWholeDeckAndDifferFromEachOther)
{
    const std::vector<int> one = DealNumbers::ClassicFreecellCardNums(1);
    std::vector<int> sorted = one;
    std::sort(sorted.begin(), sorted.end());
    for (int n = 0; n < 52; ++n)
    {
        EXPECT_EQ(sorted[static_cast<std::size_t>(n)], n);
    }
    EXPECT_NE(DealNumbers::ClassicFreecellCardNums(2), one);
    EXPECT_EQ(DealNumbers::ClassicFreecellCardNums(1), one);
}

// A numbered deal is the game's own random deal after its generator was seeded with the number, so the game and
// the solver deal the same cards.
TEST(DealNumbersTest, SeededDealIsWhatTheGameDealsAfterSeedingWithTheNumber)
{
    PrefsScope prefs;
    for (const unsigned deal : {1u, 617u, 31999u})
    {
        {
            KlondikeTableFixture table;
            table.Deal(deal);
            EXPECT_EQ(table.Logic->CardNumberArray, DealNumbers::SeededCardNums(deal, 52)) << "Klondike " << deal;
        }
        {
            SpiderTableFixture table;
            table.Deal(deal);
            EXPECT_EQ(table.Logic->CardNumberArray, DealNumbers::SeededCardNums(deal, 104)) << "Spider " << deal;
        }
        {
            TripeaksTableFixture table(ShippedTripeaksLayouts());
            Platform::Random::InitState(deal);
            table.Logic->Shuffle(false);
            EXPECT_EQ(table.Logic->CardNumberArray, DealNumbers::SeededCardNums(deal, 52)) << "TriPeaks " << deal;
        }
    }
}

// Numbering a deal leaves the game's own generator where it was.
TEST(DealNumbersTest, SeededDealDrawsFromAGeneratorOfItsOwn)
{
    Platform::Random::InitState(5);
    const int expected = Platform::Random::Range(0, 1000000);
    Platform::Random::InitState(5);
    DealNumbers::SeededCardNums(77, 52);
    EXPECT_EQ(Platform::Random::Range(0, 1000000), expected);
}
