/*
 * Plays random TriPeaks games on each shipped layout and checks the whole table after every step.
 * A seeded generator picks the deal and then, step by step, a hinted move, a stock tap or an undo,
 * with at most one save and restore per game. TableFault works out the expected state from the
 * cards themselves and compares it with the flags, hints and id set the table keeps. A stack of
 * table signatures runs alongside the undo stack, so both must grow and shrink together.
 */
#include "../support/KlondikeTableFixture.h"
#include "../support/TripeaksTableFixture.h"

#include "variants/tripeaks/TripeaksCardExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

using Kerrowan::Controller::Card;
using Kerrowan::Controller::TripeaksCard;
using Kerrowan::Controller::TripeaksCardExtensions;
using TableTestSupport::PrefsScope;
using TableTestSupport::TripeaksTableFixture;

namespace
{

constexpr int SEEDS_PER_LAYOUT = 4;
constexpr int MAX_STEPS = 120;

// Empty when the table keeps every TriPeaks invariant; otherwise the first fault found.
std::string TableFault(const TripeaksTableFixture& table)
{
    std::vector<int> seenNumber(52, 0);
    std::set<const Card*> seenObject;
    for (const auto* deck : table.Logic->AllDeckArray)
    {
        for (const Card* card : deck->CardsArray)
        {
            if (card->Deck() != deck)
            {
                return "card " + std::to_string(card->CardNumber) + " does not name its pile";
            }
            if (!seenObject.insert(card).second)
            {
                return "a card object lies in two places";
            }
            // The range test comes first because the number then indexes the counter. The
            // post-increment yields the old count, so the first card numbered 7 passes with 0 and
            // a second one fails with 1.
            if (card->CardNumber < 0 || card->CardNumber >= 52 ||
                seenNumber[static_cast<std::size_t>(card->CardNumber)]++ > 0)
            {
                return "card number " + std::to_string(card->CardNumber) + " is wrong or twice on the table";
            }
        }
    }
    // Objects and numbers are both known to be unique by now, so exactly 52 cards means each
    // number from 0 to 51 lies on the table once.
    if (seenObject.size() != 52)
    {
        return std::to_string(seenObject.size()) + " cards on the table";
    }

    // Rebuilt from the cards, not read from the logic, and used again below to work out which
    // layout cards are open. Id 0 is left out because a card from the stock belongs to no slot.
    std::set<int> wasteIds;
    for (const Card* card : table.Waste->CardsArray)
    {
        const auto* tripeaks = static_cast<const TripeaksCard*>(card);
        if (tripeaks->Info.Id > 0)
        {
            wasteIds.insert(tripeaks->Info.Id);
        }
        if (card->CardStatus != 1 || card->IsDraggable)
        {
            return "a waste card is face down or draggable";
        }
    }
    if (wasteIds != table.Logic->IdsInWaste)
    {
        return "IdsInWaste differs from the slot ids of the waste's cards";
    }
    // With a single card the bound is 1 - 2 = -1, so that card must be active; with four cards
    // only indices 2 and 3 may be.
    for (int i = 0; i < table.Waste->CardsCount(); ++i)
    {
        if (table.Waste->CardsArray[static_cast<std::size_t>(i)]->Owner()->ActiveSelf() !=
            (i >= table.Waste->CardsCount() - 2))
        {
            return "the waste shows other cards than its two top ones";
        }
    }

    const auto* layout = table.Layouts->CurrentLayout;
    for (const Card* card : table.Layout->CardsArray)
    {
        const auto* tripeaks = static_cast<const TripeaksCard*>(card);
        const auto slot = layout->GetInfoById(tripeaks->Info.Id);
        if (tripeaks->Info.Id <= 0 || slot.Id != tripeaks->Info.Id)
        {
            return "layout card " + std::to_string(card->CardNumber) + " lies in no slot of the layout";
        }
        // A card is open when nothing covers it or when its covers have all reached the waste.
        // Face and draggable flag must both agree with that; the message names the opposite of the
        // expected state.
        const bool open =
            !tripeaks->OverlapsByAny() || TripeaksCardExtensions::OverlapsAlreadyInWaste(*tripeaks, wasteIds);
        if ((card->CardStatus == 1) != open || card->IsDraggable != open)
        {
            return "slot " + std::to_string(slot.Id) + " is shown " + (open ? "closed" : "open");
        }
        const Platform::Vector3 position = card->Transform().Position();
        // Positions are float sums, so a difference of up to 0.01 is let through on each axis.
        if (std::abs(position.x - (TripeaksTableFixture::LAYOUT_CENTRE.x + slot.AnchoredPos.X)) > 0.01f ||
            std::abs(position.y - (TripeaksTableFixture::LAYOUT_CENTRE.y + slot.AnchoredPos.Y)) > 0.01f)
        {
            return "slot " + std::to_string(slot.Id) + " is not at its place";
        }
    }
    for (const Card* card : table.Stock->CardsArray)
    {
        if (card->CardStatus != 0 || card->IsDraggable || static_cast<const TripeaksCard*>(card)->Info.Id != 0)
        {
            return "a stock card is face up, draggable or in a slot";
        }
    }

    // The hints are exactly the open layout cards the waste takes, and never an auto-complete move.
    std::set<const Card*> fitting;
    for (const Card* card : table.Layout->CardsArray)
    {
        if (card->IsDraggable && table.Waste->AcceptCard(const_cast<Card*>(card)))
        {
            fitting.insert(card);
        }
    }
    std::set<const Card*> hinted;
    for (const auto& hint : table.Hints->Hints)
    {
        hinted.insert(hint.HintCard);
    }
    // The set alone would hide a card hinted twice: two hints for one card give a set of 1 but a
    // list of 2, so the sizes are compared as well.
    if (hinted != fitting || hinted.size() != table.Hints->Hints.size())
    {
        return "the hints are not the open cards that fit the waste";
    }
    if (!table.Hints->AutoCompleteHints.empty() || table.AutoCompleteButton->ActiveSelf())
    {
        return "an auto-complete move was offered";
    }
    return "";
}

// The parameter is a layout id. The PrefsScope member is built before the test body and destroyed
// after it, so it outlives each table made inside.
class TripeaksPropertyTest : public ::testing::TestWithParam<int>
{
protected:
    PrefsScope _prefs;
};

TEST_P(TripeaksPropertyTest, RandomPlayWithUndoAndSaveKeepsTheTableConsistent)
{
    const int layoutId = GetParam();
    for (int seed = 1; seed <= SEEDS_PER_LAYOUT; ++seed)
    {
        SCOPED_TRACE("layout " + std::to_string(layoutId) + ", seed " + std::to_string(seed));
        TripeaksTableFixture table(TableTestSupport::ShippedTripeaksLayouts());
        // Every seed and layout pair gets its own repeatable sequence, for example 1 * 7919 + 2 =
        // 7921 for seed 1 on layout 2. The trace above names both values, which is enough to
        // replay a failing game.
        std::mt19937 random(static_cast<unsigned>(seed * 7919 + layoutId));
        std::vector<int> numbers(52);
        std::iota(numbers.begin(), numbers.end(), 0);
        std::shuffle(numbers.begin(), numbers.end(), random);
        table.DealNumbers(layoutId, numbers);
        ASSERT_EQ(table.Layout->CardsCount(), table.Layouts->CurrentLayout->SlotCount());
        ASSERT_EQ(TableFault(table), "");

        // The table before each move still on the undo stack.
        std::vector<std::vector<std::vector<TripeaksTableFixture::CardState>>> earlier;
        // Reading a long history back is slow in the sanitizer build: one save and restore per game.
        const int saveStep = std::uniform_int_distribution<int>(10, 60)(random);
        for (int step = 0; step < MAX_STEPS && table.Layout->HasCards(); ++step)
        {
            // Below 60 plays a hint, 60 to 84 taps the stock, the rest undoes. A choice that is
            // not possible falls through to the next: 12 without hints taps the stock, and with
            // the stock empty too it undoes. If there is nothing to undo either, the step changes
            // nothing.
            const int choice = std::uniform_int_distribution<int>(0, 99)(random);
            const auto before = table.Signature();
            if (step == saveStep)
            {
                table.Logic->SaveGameState(true);
                // The piles are emptied before loading, so a matching signature can only come from
                // the saved data and not from cards still lying there. The earlier stack stays as
                // it is, because the undo history has to survive the restore as well.
                for (auto* deck : table.Logic->AllDeckArray)
                {
                    deck->Clear();
                }
                table.Logic->InitCardLogic();
                table.Undo->LoadGame();
                ASSERT_EQ(table.Signature(), before) << "save and restore at step " << step;
            }
            else if (choice < 60 && !table.Hints->Hints.empty())
            {
                const auto& hints = table.Hints->Hints;
                // The card pointer is copied out before the drop, because the move changes the
                // hints that the reference looks at.
                Card* card = hints[std::uniform_int_distribution<std::size_t>(0, hints.size() - 1)(random)].HintCard;
                const int score = table.Game->ScoreCount();
                table.DropOnWaste(card);
                ASSERT_EQ(table.Waste->GetTopCard(), card);
                ASSERT_EQ(table.Game->ScoreCount(), score + 10) << "score before " << score << " step " << step;
                earlier.push_back(before);
            }
            else if (choice < 85 && table.Stock->HasCards())
            {
                table.TapStock();
                earlier.push_back(before);
            }
            else if (!earlier.empty())
            {
                table.Undo->Undo(false);
                ASSERT_EQ(table.Signature(), earlier.back()) << "undo at step " << step;
                earlier.pop_back();
            }
            // One undo state per move: a drop or tap adds one, an undo takes one away, and the
            // save step must leave the count unchanged.
            ASSERT_EQ(table.Undo->StatesData().States.size(), earlier.size());
            ASSERT_EQ(TableFault(table), "") << "after step " << step;
        }
        if (!table.Layout->HasCards())
        {
            EXPECT_FALSE(table.Logic->IsGameStarted());
        }
    }
}

// Runs while the test parameters are collected, before any fixture exists, so it needs a
// PrefsScope of its own.
std::vector<int> ShippedLayoutIds()
{
    PrefsScope prefs;
    const auto container =
        Kerrowan::Controller::TripeaksLayoutContainer::LoadFromFile(TableTestSupport::ShippedTripeaksLayouts());
    std::vector<int> ids;
    for (const auto& layout : container->Layouts)
    {
        ids.push_back(layout.LayoutId);
    }
    return ids;
}

// The layout id goes into the test name, as in Layout3. GoogleTest wants unique names within a
// suite, so two shipped layouts must not share an id.
INSTANTIATE_TEST_SUITE_P(ShippedLayouts, TripeaksPropertyTest, ::testing::ValuesIn(ShippedLayoutIds()),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Layout" + std::to_string(info.param); });

} // namespace
