/*
 * Checks a parsed saved game against the shape of a table and reports the first fault as text. The
 * checks run from cheap to detailed: the shape itself, the counters, the deal, each snapshot, then
 * the cards that reached a foundation. The deal and the snapshots share one array of marks, where
 * a card counts as seen if its mark equals the current pass number, so each of them needs a pass
 * of its own.
 */
#include "undo/SavedGameCheck.h"

#include "table/Card.h"
#include "table/Public.h"

#include <vector>

namespace Kerrowan::Controller
{

namespace
{

using Kerrowan::Model::Config::Public;

// Zero is accepted; when several counters are negative, the first in the array is reported.
std::optional<std::string> CounterProblem(const UndoData& data)
{
    const struct
    {
        const char* Name;
        int Value;
    } counters[] = {{"score", data.Score}, {"move count", data.Steps}, {"clock", data.Time}};
    for (const auto& counter : counters)
    {
        if (counter.Value < 0)
        {
            return "its " + std::string(counter.Name) + " is negative (" + std::to_string(counter.Value) + ")";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CardProblem(const CardRecord& card, const TableShape& shape, const std::string& where)
{
    const int number = card.CardNumber;
    // The range test must come first: callers use the number as an index into `seen` once this
    // function returns nothing.
    if (number < 0 || number >= shape.Cards)
    {
        return where + " holds card number " + std::to_string(number) + ", which a deck of " +
               std::to_string(shape.Cards) + " does not have";
    }
    // With four suits, card 57 gives 57 / 13 = 4, 4 % 4 = suit 0, and rank 57 % 13 + 1 = 6, the
    // same face as card 5. The modulo is what lets a table of 104 cards repeat its suits.
    const int suit = number / Public::CARD_NUMS_OF_SUIT % shape.SuitsInPlay;
    const int rank = number % Public::CARD_NUMS_OF_SUIT + 1;
    if (card.CardType != suit || card.Number != rank || card.CardColor != Card::ColourOfSuit(suit))
    {
        return where + " shows card " + std::to_string(number) + " as suit " + std::to_string(card.CardType) +
               ", rank " + std::to_string(card.Number) + ", colour " + std::to_string(card.CardColor) +
               " instead of suit " + std::to_string(suit) + ", rank " + std::to_string(rank);
    }
    return std::nullopt;
}

std::optional<std::string> SnapshotProblem(const UndoStates& snapshot, const TableShape& shape,
                                           const std::string& where, std::vector<int>& seen, int pass)
{
    int cards = 0;
    // Holds the pass that listed each pile. The array is new for each snapshot and starts at -1,
    // which no pass equals, as passes count from 0.
    std::vector<int> piles(static_cast<std::size_t>(shape.Piles), -1);
    // A pile that is not listed is no fault in itself; cards missing because of it show up in the
    // count below.
    for (const AnyDeckRecord& pile : snapshot.DecksRecord)
    {
        if (pile->DeckNum < 0 || pile->DeckNum >= shape.Piles)
        {
            return where + " names pile " + std::to_string(pile->DeckNum) + ", which the table does not have";
        }
        int& listed = piles[static_cast<std::size_t>(pile->DeckNum)];
        if (listed == pass)
        {
            return where + " lists pile " + std::to_string(pile->DeckNum) + " twice";
        }
        listed = pass;
        for (const AnyCardRecord& card : pile->CardsRecord)
        {
            if (std::optional<std::string> problem = CardProblem(*card, shape, where))
            {
                return problem;
            }
            int& mark = seen[static_cast<std::size_t>(card->CardNumber)];
            if (mark == pass)
            {
                return where + " holds card " + std::to_string(card->CardNumber) + " twice";
            }
            mark = pass;
            ++cards;
        }
    }
    // Every counted card was in range and unrepeated, so the count cannot exceed shape.Cards. A
    // difference therefore means some number is unmarked, and the loop names the lowest one.
    if (cards != shape.Cards)
    {
        for (int number = 0; number < shape.Cards; ++number)
        {
            if (seen[static_cast<std::size_t>(number)] != pass)
            {
                return where + " lacks card " + std::to_string(number);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> SavedGameCheck::Problem(const UndoData& data, const TableShape& shape)
{
    // Must precede everything else: the suit calculation divides by SuitsInPlay, and the mark
    // arrays take their sizes from the other two.
    if (shape.Cards <= 0 || shape.Piles <= 0 || shape.SuitsInPlay <= 0)
    {
        return "the table to check it against has no cards or piles";
    }
    if (std::optional<std::string> problem = CounterProblem(data))
    {
        return problem;
    }
    // One mark per card number, set to the pass that saw it, so no clearing is needed between snapshots.
    std::vector<int> seen(static_cast<std::size_t>(shape.Cards), -1);
    int pass = 0;
    // A game stored without its deal skips this check, and its first snapshot then uses pass 0.
    if (data.CardsNums)
    {
        if (static_cast<int>(data.CardsNums->size()) != shape.Cards)
        {
            return "its deal has " + std::to_string(data.CardsNums->size()) + " card numbers instead of " +
                   std::to_string(shape.Cards);
        }
        for (int number : *data.CardsNums)
        {
            // With the size already equal to shape.Cards, numbers that are in range and unrepeated
            // must cover every card, so no search for missing ones is needed.
            if (number < 0 || number >= shape.Cards || seen[static_cast<std::size_t>(number)] == pass)
            {
                return "its deal does not hold every card once (card number " + std::to_string(number) + ")";
            }
            seen[static_cast<std::size_t>(number)] = pass;
        }
        // Without this step the deal's marks would make the first snapshot's cards look repeated.
        ++pass;
    }
    for (std::size_t s = 0; s < data.States.size(); ++s, ++pass)
    {
        // Named by index, not by pass, which runs one ahead when a deal was stored.
        const std::string where = "snapshot " + std::to_string(s);
        if (std::optional<std::string> problem = SnapshotProblem(*data.States[s], shape, where, seen, pass))
        {
            return problem;
        }
    }
    // Only the faces are checked here; this list may repeat cards or leave them out.
    for (const AnyCardRecord& card : data.AceDeckCompletedCards)
    {
        if (std::optional<std::string> problem = CardProblem(*card, shape,
                                                             "the list of cards that reached a "
                                                             "foundation"))
        {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace Kerrowan::Controller
