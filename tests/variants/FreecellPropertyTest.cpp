#include "support/FreecellTableFixture.h"

#include "support/RandomPlayChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <tuple>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::FreecellDifficultyType;

// The moves a player can make, worked out from the rules of the game rather than from the piles' own answers
// where that is cheap: a card with a proper alternating run above it (or a free-cell card) goes onto a column
// whose top is one rank higher in the other colour, or onto any empty column, when the run is within the
// limit; a single top card goes to an empty free cell or onto its suit's foundation, the first empty pile of a
// kind standing for all of them. The limit is what the run
// could do one card at a time: (empty cells + 1) doubled for every empty column it may park on, which an empty
// destination is not.
std::vector<Move> LegalMoves(const FreecellTableFixture& table)
{
    int emptyColumns = 0;
    int emptyCells = 0;
    for (const Deck* deck : table.Logic->AllDeckArray)
    {
        emptyColumns += deck->Type == DeckType::DECK_TYPE_BOTTOM && !deck->HasCards() ? 1 : 0;
        emptyCells += deck->Type == DeckType::DECK_TYPE_FREECELL && !deck->HasCards() ? 1 : 0;
    }
    const int limitOntoCards = (emptyCells + 1) * (1 << emptyColumns);
    const int limitIntoEmpty = emptyColumns > 0 ? (emptyCells + 1) * (1 << (emptyColumns - 1)) : 0;

    std::vector<Move> moves;
    for (Deck* source : table.Logic->AllDeckArray)
    {
        if (source->Type == DeckType::DECK_TYPE_ACE)
        {
            continue;
        }
        for (int i = 0; i < source->CardsCount(); ++i)
        {
            Card* card = source->CardsArray[static_cast<std::size_t>(i)];
            bool properRun = true;
            for (int k = i + 1; k < source->CardsCount(); ++k)
            {
                const Card* lower = source->CardsArray[static_cast<std::size_t>(k - 1)];
                const Card* upper = source->CardsArray[static_cast<std::size_t>(k)];
                properRun = properRun && lower->Number == upper->Number + 1 && lower->CardColor != upper->CardColor;
            }
            if (!properRun)
            {
                continue;
            }
            const int runLength = source->CardsCount() - i;
            const bool isTop = runLength == 1;
            std::set<DeckType> emptyKindsTaken; // all empty piles of one kind are one place to go
            for (Deck* target : table.Logic->AllDeckArray)
            {
                if (target == source || (!target->HasCards() && emptyKindsTaken.contains(target->Type)))
                {
                    continue;
                }
                const Card* top = target->GetTopCard();
                bool legal = false;
                switch (target->Type)
                {
                case DeckType::DECK_TYPE_BOTTOM:
                    legal = runLength <= (top == nullptr ? limitIntoEmpty : limitOntoCards) &&
                            (top == nullptr || (top->Number == card->Number + 1 && top->CardColor != card->CardColor));
                    break;
                case DeckType::DECK_TYPE_ACE:
                    legal =
                        isTop && (top == nullptr ? card->Number == 1
                                                 : top->CardType == card->CardType && top->Number + 1 == card->Number);
                    break;
                case DeckType::DECK_TYPE_FREECELL:
                    legal = isTop && top == nullptr;
                    break;
                default:
                    break;
                }
                if (legal)
                {
                    moves.push_back({card, target});
                    if (!target->HasCards())
                    {
                        emptyKindsTaken.insert(target->Type);
                    }
                }
            }
        }
    }
    return moves;
}

std::set<std::pair<int, int>> AsSet(const std::vector<Move>& moves)
{
    std::set<std::pair<int, int>> set;
    for (const Move& move : moves)
    {
        set.emplace(move.MovedCard->CardNumber, move.Target->DeckNum);
    }
    return set;
}

std::set<std::pair<int, int>> HintSet(const FreecellTableFixture& table)
{
    std::set<std::pair<int, int>> set;
    for (const HintElement& hint : table.Hints->Hints)
    {
        set.emplace(hint.HintCard->CardNumber, hint.DestinationDeck->DeckNum);
    }
    return set;
}

struct Setting
{
    FreecellAmountType Amount;
    FreecellDifficultyType Difficulty;
};

const Setting SETTINGS[] = {{FreecellAmountType::OneFreeCell, FreecellDifficultyType::Random},
                            {FreecellAmountType::TwoFreeCell, FreecellDifficultyType::Random},
                            {FreecellAmountType::FourFreeCell, FreecellDifficultyType::Random},
                            {FreecellAmountType::FourFreeCell, FreecellDifficultyType::Easy}};

class FreecellPropertyTest : public ::testing::TestWithParam<unsigned>
{
protected:
    PrefsScope prefs;
};

TEST_P(FreecellPropertyTest, RandomLegalPlayKeepsTheTableWholeAndUndoAndRestoreExact)
{
    const unsigned seed = GetParam();
    const Setting setting = SETTINGS[seed % 4];
    std::mt19937 rng(seed);
    auto table = std::make_unique<FreecellTableFixture>(setting.Amount, setting.Difficulty);
    table->Deal(seed);
    // The table before each snapshot of the history, oldest first.
    std::vector<TableSignature> before;

    for (int step = 0; step < 80; ++step)
    {
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        const unsigned roll = rng() % 100;
        if (roll < 15 && !before.empty())
        {
            ASSERT_NO_FATAL_FAILURE(UndoBringsBackTheLastView(*table, TableSignatureOf, before));
        }
        else if (roll < 21)
        {
            ASSERT_NO_FATAL_FAILURE(PauseAndResumeChangeNothing(*table, TableSignatureOf));
        }
        else if (roll < 26)
        {
            const auto saved = SaveForRestore(*table, TableSignatureOf);
            table.reset();
            // Continued under another setting: the saved one comes back.
            table =
                std::make_unique<FreecellTableFixture>(FreecellAmountType::OneFreeCell, FreecellDifficultyType::Random);
            ASSERT_TRUE(table->Undo->IsHasGame());
            ASSERT_NO_FATAL_FAILURE(RestoreBringsBack(*table, TableSignatureOf, saved));
            ASSERT_EQ(table->Logic->CurrentFreecellAmountType, setting.Amount);
            ASSERT_EQ(table->Logic->CurrentDifficultyType, setting.Difficulty);
            ASSERT_FALSE(table->Stock->HasCards());
        }
        else
        {
            const std::vector<Move> moves = LegalMoves(*table);
            ASSERT_EQ(HintSet(*table), AsSet(moves)) << "the hints list exactly the legal moves";
            if (moves.empty())
            {
                continue;
            }
            const Move move = moves[rng() % moves.size()];
            const int carried = move.MovedCard->Deck()->CardsAmountFromCard(move.MovedCard);
            before.push_back(table->Signature());
            table->DropOn(move.MovedCard, move.Target);
            ASSERT_EQ(move.MovedCard->Deck(), move.Target) << "a legal drop must be taken";
            ASSERT_EQ(move.Target->CardsAmountFromCard(move.MovedCard), carried) << "the run moves whole";
        }
        ASSERT_NO_FATAL_FAILURE(TableWholeWithOneSnapshotPerMove(*table, before));
        ASSERT_EQ(table->CardsOnTable(), 52);
        for (const Deck* deck : table->Logic->AllDeckArray)
        {
            for (const Card* card : deck->CardsArray)
            {
                ASSERT_EQ(card->CardStatus, 1) << "every FreeCell card stays face up";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreecellPropertyTest, ::testing::Range(1u, 25u));

} // namespace
