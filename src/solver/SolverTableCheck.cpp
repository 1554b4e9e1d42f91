/*
 * Checks that a table's cards and piles have the form the solvers expect. Each check returns an
 * empty string on success and otherwise a text naming the problem. Foundation and Column also hand
 * back what they learn about the pile through a reference.
 */
#include "solver/SolverTableCheck.h"

#include "solver/SolverCards.h"

#include <algorithm>
#include <vector>

namespace Kerrowan::Controller
{

std::string SolverTableCheck::EachCardOnce(const Model::SolverTable& table, int deck)
{
    std::vector<int> seen(static_cast<std::size_t>(deck), 0);
    for (const Model::SolverPile& pile : table.Piles)
    {
        for (const Model::SolverCard& card : pile.Cards)
        {
            if (card.Number < 0 || card.Number >= deck)
            {
                return "card number " + std::to_string(card.Number) + " is not one of the " + std::to_string(deck);
            }
            // The range check has to come first, because the number is used as an index here.
            ++seen[static_cast<std::size_t>(card.Number)];
        }
    }
    // A count of 0 is a missing card, and a count above 1 a duplicate.
    if (std::any_of(seen.begin(), seen.end(), [](int count) { return count != 1; }))
    {
        return "the table does not hold each of the " + std::to_string(deck) + " cards once";
    }
    return "";
}

std::string SolverTableCheck::Foundation(const Model::SolverPile& pile, int& suit)
{
    // An empty foundation passes with suit -1.
    suit = pile.Cards.empty() ? -1 : SolverCards::Suit(pile.Cards.front().Number);
    for (std::size_t i = 0; i < pile.Cards.size(); ++i)
    {
        const int number = pile.Cards[i].Number;
        if (SolverCards::Rank(number) != static_cast<int>(i) + 1 || SolverCards::Suit(number) != suit)
        {
            return "a foundation does not build up by suit from the ace";
        }
    }
    return "";
}

std::string SolverTableCheck::Column(const Model::SolverPile& pile, int& faceDown)
{
    const auto firstUp =
        std::find_if(pile.Cards.begin(), pile.Cards.end(), [](const Model::SolverCard& card) { return card.FaceUp; });
    if (std::any_of(firstUp, pile.Cards.end(), [](const Model::SolverCard& card) { return !card.FaceUp; }))
    {
        return "a face-down card lies on a face-up one";
    }
    // The top card never counts as face down: three face-down cards give min(3, 2) = 2, and an
    // empty column gives 0.
    faceDown =
        std::min(static_cast<int>(firstUp - pile.Cards.begin()), std::max(0, static_cast<int>(pile.Cards.size()) - 1));
    return "";
}

} // namespace Kerrowan::Controller
