#include "HintTestHelpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace HintTestSupport;
using Kerrowan::Controller::Card;
using Kerrowan::Controller::Deck;
using Kerrowan::Controller::HintElement;

namespace
{

using Move = std::pair<const Card*, const Deck*>;

std::vector<Move> Moves(const std::vector<HintElement>& list)
{
    std::vector<Move> moves;
    for (const HintElement& element : list)
    {
        moves.emplace_back(element.HintCard, element.DestinationDeck);
    }
    return moves;
}

class LeadingHint : public ::testing::Test
{
protected:
    KlondikeHintTable<> Table;
};

// The next move of a winning line goes first and the others keep their order behind it; a listed move that is the
// same move (the same pile, or an empty pile of the same kind) is not listed twice. The lists as generated come
// back when the lead is taken away, and a new generation starts without one.
TEST_F(LeadingHint, TheLineMoveLeadsAndTheListKeepsItsOrderBehindIt)
{
    std::vector<NamedPile> piles = ThreeMoveTable();
    piles.push_back({"C4", {{CardNum(DIAMONDS, 9), CardNum(SPADES, 1)}, 1}});
    Table.Lay(Resolve(Table, piles));
    const std::vector<Move> generated = Moves(Table.Hints->Hints);
    Card* fiveOfHearts = Table.CardOf(CardNum(HEARTS, 5));
    Card* aceOfSpades = Table.CardOf(CardNum(SPADES, 1));
    ASSERT_EQ(generated.size(), 4u);
    ASSERT_EQ(DestinationsOf(Table.Hints->Hints, aceOfSpades), (std::vector<const Deck*>{Table.Foundations[0]}));

    Table.Hints->CurrentHintIndex = 2;
    Table.Hints->SetLeadingMove(fiveOfHearts, Table.Columns[2]);
    std::vector<Move> expected = {{fiveOfHearts, Table.Columns[2]}};
    for (const Move& move : generated)
    {
        if (move != expected.front())
        {
            expected.push_back(move);
        }
    }
    EXPECT_EQ(Moves(Table.Hints->Hints), expected);
    EXPECT_EQ(Table.Hints->CurrentHintIndex, 0) << "the hint button shows the line's move next";

    // The solver names another empty foundation than the list: still one move.
    Table.Hints->SetLeadingMove(aceOfSpades, Table.Foundations[2]);
    EXPECT_EQ(Table.Hints->Hints.size(), generated.size());
    EXPECT_EQ(Moves(Table.Hints->Hints).front(), Move(aceOfSpades, Table.Foundations[2]));
    EXPECT_TRUE(DestinationsOf(Table.Hints->Hints, aceOfSpades) == (std::vector<const Deck*>{Table.Foundations[2]}));

    Table.Hints->ClearLeadingMove();
    EXPECT_EQ(Moves(Table.Hints->Hints), generated);
    Table.Hints->SetLeadingMove(fiveOfHearts, Table.Columns[2]);
    Table.Hints->UpdateAvailableForDragCards(false);
    EXPECT_EQ(Moves(Table.Hints->Hints), generated);
}

// A stock tap leads as the flight of the stock's top card to the waste (the waste's top back to an empty stock),
// shown by the hint button and put back; it is no card's move, so tapping that card does not play it.
TEST_F(LeadingHint, AStockTapLeadsTheHintsButNoTapOnItsCardPlaysIt)
{
    Table.Lay(Resolve(Table, ThreeMoveTable()));
    Card* stockTop = Table.Stock->GetTopCard();
    ASSERT_NE(stockTop, nullptr);
    Table.Hints->SetLeadingStockTap(Table.Stock, Table.Waste);
    const HintElement lead = Table.Hints->Hints.front();
    EXPECT_TRUE(lead.StockTap);
    EXPECT_EQ(Move(lead.HintCard, lead.DestinationDeck), Move(stockTop, Table.Waste));
    Table.HintButton->Press();
    ASSERT_TRUE(Table.RunFlight());
    EXPECT_EQ(stockTop->Deck(), Table.Stock) << "a hint only shows the way";
    EXPECT_EQ(stockTop->Transform().Position(), lead.FromPosition);
    EXPECT_EQ(Table.Hints->CurrentHintIndex, 1);

    // An empty stock: the waste turns over, shown by the waste's top card flying to the stock.
    Table.Lay({{Table.Waste, {{CardNum(CLUBS, 9), CardNum(CLUBS, 8)}, 0}}}, false);
    Card* wasteTop = Table.CardOf(CardNum(CLUBS, 8));
    Table.Hints->SetLeadingStockTap(Table.Stock, Table.Waste);
    ASSERT_FALSE(Table.Hints->Hints.empty());
    EXPECT_EQ(Move(Table.Hints->Hints.front().HintCard, Table.Hints->Hints.front().DestinationDeck),
              Move(wasteTop, Table.Stock));
    Table.Hints->HintAndSetByClick(wasteTop);
    ASSERT_TRUE(Table.RunFlight());
    EXPECT_EQ(wasteTop->Deck(), Table.Waste) << "the tap found no move of its own for the card";
}

} // namespace
