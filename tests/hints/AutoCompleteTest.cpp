/*
 * Tests when auto-complete is offered and what it does once started, on Klondike tables laid pile
 * by pile. The parameterised tests take each table through two questions: whether the button
 * shows, and whether the A key starts a run, which also needs the setting to be on. The remaining
 * tests follow the button as the moves or the setting change, and play one open table through to
 * the win. A queued key takes effect in the next engine frame, and RunUntil then steps on until
 * the run ends or its limit is reached.
 */
#include "HintTestHelpers.h"

#include "platform/ui/Input.h"

#include <gtest/gtest.h>

using namespace HintTestSupport;
using Kerrowan::Model::Enum::AutoCompleteMode;

namespace
{

struct AvailabilityCase
{
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    std::string Name;
    AutoCompleteMode Mode;
    // Piles are named by kind and index: C for a column, W for the waste, S for the stock. The
    // number after the cards says how many of them, from the bottom, lie face down.
    std::vector<NamedPile> Piles;
    bool ButtonShown;

    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const AvailabilityCase& c, std::ostream* os) { *os << c.Name; }
};

// An ace in column 0 can always go to a foundation, so every case has an auto-complete move.
std::vector<NamedPile> WithAce(std::vector<NamedPile> piles)
{
    // The list is a copy, so the shared parameter stays as it was. Cases must leave C0 alone,
    // because the ace is laid there.
    piles.push_back({"C0", {{CardNum(SPADES, 1)}, 0}});
    return piles;
}

class AutoCompleteAvailability : public ::testing::TestWithParam<AvailabilityCase>
{
protected:
    KlondikeHintTable<> Table;
};

TEST_P(AutoCompleteAvailability, ShowsTheButtonOnlyWhenTheModeAllows)
{
    const AvailabilityCase& c = GetParam();
    Table.AutoComplete->Mode = c.Mode;
    Table.Lay(Resolve(Table, WithAce(c.Piles)), false);
    // Proves that a move exists, so a hidden button can only come from the mode.
    ASSERT_TRUE(Table.Hints->IsHasAutoCompleteHint());
    EXPECT_EQ(Table.AutoCompleteButton->ActiveSelf(), c.ButtonShown);
}

TEST_P(AutoCompleteAvailability, TheAKeyPlaysOnlyWhereTheButtonShowsAndTheSettingIsOn)
{
    const AvailabilityCase& c = GetParam();
    Table.AutoComplete->Mode = c.Mode;
    for (const bool settingOn : {false, true})
    {
        SCOPED_TRACE(settingOn ? "setting on" : "setting off");
        // The table is laid anew for each setting, so that the second pass does not depend on
        // where the first one left the ace.
        Table.Lay(Resolve(Table, WithAce(c.Piles)), false);
        Table.AutoComplete->SetEnableAutoCompleteFeature(settingOn);
        Platform::Input::QueueKey(Platform::KeyCode::A);
        Platform::Engine::Frame(1.0f / 60.0f);
        EXPECT_EQ(Table.AutoComplete->IsAutoCompleteActive, settingOn && c.ButtonShown);
        Table.RunUntil([this] { return !Table.AutoComplete->IsAutoCompleteActive; }, 600);
        EXPECT_EQ(Table.CardOf(CardNum(SPADES, 1))->Deck() == Table.Foundations[0], settingOn && c.ButtonShown)
            << "the ace goes home only through auto-complete";
    }
}

// With OnlyWhenAllDecksClear one waste card is still allowed, but a second one, a stock card or a
// face-down column card hides the button. The last case repeats the face-down table under
// FullGameSession, where the same cards no longer matter.
INSTANTIATE_TEST_SUITE_P(
    Modes, AutoCompleteAvailability,
    ::testing::Values(
        AvailabilityCase{"OpenTable", AutoCompleteMode::OnlyWhenAllDecksClear, {}, true},
        AvailabilityCase{
            "OneWasteCard", AutoCompleteMode::OnlyWhenAllDecksClear, {{"W", {{CardNum(CLUBS, 7)}, 0}}}, true},
        AvailabilityCase{"FaceDownColumnCard",
                         AutoCompleteMode::OnlyWhenAllDecksClear,
                         {{"C1", {{CardNum(DIAMONDS, 5), CardNum(CLUBS, 7)}, 1}}},
                         false},
        AvailabilityCase{
            "CardInTheStock", AutoCompleteMode::OnlyWhenAllDecksClear, {{"S", {{CardNum(DIAMONDS, 5)}, 1}}}, false},
        AvailabilityCase{"TwoWasteCards",
                         AutoCompleteMode::OnlyWhenAllDecksClear,
                         {{"W", {{CardNum(DIAMONDS, 5), CardNum(CLUBS, 7)}, 0}}},
                         false},
        AvailabilityCase{"FaceDownCardInAFullGameSession",
                         AutoCompleteMode::FullGameSession,
                         {{"C1", {{CardNum(DIAMONDS, 5), CardNum(CLUBS, 7)}, 1}}},
                         true}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& info) { return info.param.Name; });

class AutoComplete : public ::testing::Test
{
protected:
    void SetUp() override { Table.AutoComplete->Mode = AutoCompleteMode::OnlyWhenAllDecksClear; }

    KlondikeHintTable<> Table;
};

TEST_F(AutoComplete, NoAutoCompleteMoveHidesTheButton)
{
    // The button must be up first; otherwise the check after the second layout would also pass for
    // a button that never appeared.
    Table.Lay(Resolve(Table, WithAce({})), false);
    ASSERT_TRUE(Table.AutoCompleteButton->ActiveSelf());
    Table.Lay(Resolve(Table, {{"C0", {{CardNum(SPADES, 13)}, 0}}}), false); // only a useless king move
    EXPECT_FALSE(Table.AutoCompleteButton->ActiveSelf());
    EXPECT_FALSE(Table.AutoComplete->IsCanComplete());
}

TEST_F(AutoComplete, TheFeatureSwitchHidesTheButtonAndShowsItAgainAtOnce)
{
    Table.Lay(Resolve(Table, WithAce({})), false);
    Table.AutoComplete->SetEnableAutoCompleteFeature(false);
    EXPECT_FALSE(Table.AutoCompleteButton->ActiveSelf());
    // A fresh search for moves must not bring the button back while the feature is off.
    Table.Hints->UpdateAvailableForDragCards(false);
    EXPECT_FALSE(Table.AutoCompleteButton->ActiveSelf());

    // No new search is asked for after this, so the setter itself has to show the button.
    Table.AutoComplete->SetEnableAutoCompleteFeature(true);
    EXPECT_TRUE(Table.AutoCompleteButton->ActiveSelf());
}

TEST_F(AutoComplete, CompletingWithoutAnAutoCompleteMoveDoesNothing)
{
    Table.Lay(Resolve(Table, {{"C0", {{CardNum(SPADES, 13)}, 0}}}), false);
    Table.AutoComplete->CompleteGame();
    EXPECT_FALSE(Table.AutoComplete->IsAutoCompleteActive);
    // The condition is never true, so all 30 frames run and a move that started late would still
    // be noticed.
    Table.RunUntil([] { return false; }, 30);
    EXPECT_EQ(Table.CardOf(CardNum(SPADES, 13))->Deck(), Table.Columns[0]);
}

TEST_F(AutoComplete, TheAKeyPlaysAnOpenTableToTheWinInListOrder)
{
    // Four columns, each a whole suit from the king down to the ace; the other piles are empty.
    std::vector<NamedPile> piles;
    for (int suit = 0; suit < 4; ++suit)
    {
        Pile column;
        for (int rank = 13; rank >= 1; --rank)
        {
            column.Cards.push_back(CardNum(suit, rank));
        }
        // Builds the pile names C0 to C3.
        piles.push_back({std::string(1, 'C').append(std::to_string(suit)), column});
    }
    Table.Lay(Resolve(Table, piles));
    ASSERT_TRUE(Table.AutoCompleteButton->ActiveSelf());

    Platform::Input::QueueKey(Platform::KeyCode::A);
    Platform::Engine::Frame(1.0f / 60.0f);
    ASSERT_TRUE(Table.AutoComplete->IsAutoCompleteActive);
    // A false result means that the run was still going at the limit, so the foundations are not
    // worth comparing.
    ASSERT_TRUE(Table.RunUntil([this] { return !Table.AutoComplete->IsAutoCompleteActive; }, 5000));

    // Card-number order puts all spades first, so they fill the first foundation, hearts the second, and so on.
    for (int suit = 0; suit < 4; ++suit)
    {
        const auto& cards = Table.Foundations[static_cast<std::size_t>(suit)]->CardsArray;
        ASSERT_EQ(cards.size(), 13u) << "foundation " << suit;
        for (int rank = 1; rank <= 13; ++rank)
        {
            // Foundations grow from the ace, so rank 1 is at index 0 and the king at index 12.
            EXPECT_EQ(cards[static_cast<std::size_t>(rank - 1)]->CardNumber, CardNum(suit, rank));
        }
    }
    EXPECT_FALSE(Table.Hints->IsHasHint());
    EXPECT_FALSE(Table.HintButton->Interactable());
    EXPECT_FALSE(Table.AutoCompleteButton->ActiveSelf());
}

} // namespace
