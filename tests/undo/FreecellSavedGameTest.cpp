/*
 * Saves a FreeCell table to the preference store, builds a second table from it, and checks that
 * the cards, the settings and the undo history come back. The two tables share only the stored
 * text: the first is destroyed at the end of an inner block, while the preferences scope outlives
 * both. Loading runs in the order InitCardLogic, LoadGame, OnNewGameStart. A second group of tests
 * works on one live table and finds out which kind of undo repaints the cards, by first painting
 * them all in a false colour.
 */
#include "support/FreecellTableFixture.h"

#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Kerrowan::Model::Enum::FreecellAmountType;
using Kerrowan::Model::Enum::FreecellDifficultyType;

// In each case the second table starts with a free-cell amount other than the saved one, so a load
// that kept the start-up setting would fail.
struct RestoreCase
{
    const char* Name;
    FreecellAmountType Saved;
    FreecellDifficultyType SavedDifficulty;
    FreecellAmountType AtStartUp;

    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.Name; }
};

class FreecellSavedGameTest : public ::testing::TestWithParam<RestoreCase>
{
protected:
    PrefsScope prefs;
};

// Fills every free cell in play with the top card of a column, so the save holds cards in the last cells.
void FillCells(FreecellTableFixture& table)
{
    // The enum value doubles as the number of cells, and column i gives its top card to cell i.
    const int cells = static_cast<int>(table.Logic->CurrentFreecellAmountType);
    for (int i = 0; i < cells; ++i)
    {
        Card* top = table.Columns[static_cast<std::size_t>(i)]->GetTopCard();
        table.DropOn(top, table.Cells[static_cast<std::size_t>(i)]);
        ASSERT_EQ(top->Deck(), table.Cells[static_cast<std::size_t>(i)]);
    }
}

TEST_P(FreecellSavedGameTest, AGameContinuedUnderAnotherSettingKeepsEveryCardAndItsOwnSetting)
{
    const RestoreCase c = GetParam();
    TableSignature saved;
    std::vector<int> deal;
    {
        FreecellTableFixture table(c.Saved, c.SavedDifficulty);
        table.Deal(21);
        FillCells(table);
        table.Logic->SaveGameState(true);
        saved = table.Signature();
        deal = table.Logic->CardNumberArray;
    }
    // Without a stored game the second table would have nothing to restore, so the checks below
    // would fail for the wrong reason.
    ASSERT_TRUE(Platform::PlayerPrefs::HasKey("FreecellLastGame"));

    FreecellTableFixture table(c.AtStartUp);
    ASSERT_TRUE(table.Undo->IsHasGame());
    table.Logic->InitCardLogic();
    table.Undo->LoadGame();
    table.Logic->OnNewGameStart();

    EXPECT_EQ(table.Signature(), saved);
    EXPECT_EQ(table.TableFault(), "");
    EXPECT_FALSE(table.Stock->HasCards());
    EXPECT_EQ(table.CardsOnTable(), 52);
    EXPECT_EQ(table.Logic->CurrentFreecellAmountType, c.Saved);
    EXPECT_EQ(table.Logic->CurrentDifficultyType, c.SavedDifficulty);
    EXPECT_EQ(table.Logic->CardNumberArray, deal);
    // Cell i is active only while i is below the saved amount: a value of 2 leaves cells 0 and 1
    // active and cells 2 and 3 inactive.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(table.Cells[static_cast<std::size_t>(i)]->Owner()->ActiveSelf(), i < static_cast<int>(c.Saved));
    }

    // The toggles are read after this call and must show the restored setting, not the start-up
    // one. For EasyUnderOne the four-cell and easy toggles are on, and the one-cell toggle is off
    // and locked, since it is open only to random deals.
    table.Game->OpenNewGameWindowToggles();
    EXPECT_EQ(table.OneToggle->IsOn(), c.Saved == FreecellAmountType::OneFreeCell);
    EXPECT_EQ(table.TwoToggle->IsOn(), c.Saved == FreecellAmountType::TwoFreeCell);
    EXPECT_EQ(table.FourToggle->IsOn(), c.Saved == FreecellAmountType::FourFreeCell);
    EXPECT_EQ(table.EasyToggle->IsOn(), c.SavedDifficulty == FreecellDifficultyType::Easy);
    EXPECT_EQ(table.OneToggle->Interactable(), c.SavedDifficulty == FreecellDifficultyType::Random);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreecellSavedGameTest,
                         ::testing::Values(RestoreCase{"FourCellsUnderOne", FreecellAmountType::FourFreeCell,
                                                       FreecellDifficultyType::Random, FreecellAmountType::OneFreeCell},
                                           RestoreCase{"TwoCellsUnderFour", FreecellAmountType::TwoFreeCell,
                                                       FreecellDifficultyType::Random,
                                                       FreecellAmountType::FourFreeCell},
                                           RestoreCase{"EasyUnderOne", FreecellAmountType::FourFreeCell,
                                                       FreecellDifficultyType::Easy, FreecellAmountType::OneFreeCell}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info)
                         { return std::string(info.param.Name); });

// The last move went to the cell at index 3, yet the second table starts with one free cell, so
// the undo works only if the saved amount was restored along with the history.
TEST(FreecellRestoredHistoryTest, UndoAfterARestoreWalksBackThroughTheMovesMadeBeforeClosing)
{
    PrefsScope prefs;
    TableSignature beforeLastMove;
    {
        FreecellTableFixture table;
        table.Deal(4);
        table.DropOn(table.Columns[0]->GetTopCard(), table.Cells[0]);
        beforeLastMove = table.Signature();
        table.DropOn(table.Columns[1]->GetTopCard(), table.Cells[3]);
        table.Logic->SaveGameState(true);
    }
    FreecellTableFixture table(FreecellAmountType::OneFreeCell);
    table.Logic->InitCardLogic();
    table.Undo->LoadGame();
    table.Logic->OnNewGameStart();
    // Two moves and the temporary save made three snapshots; loading uses up the temporary one and
    // leaves one for each move.
    ASSERT_EQ(table.Undo->StatesData().States.size(), 2u) << "the temporary snapshot is gone";

    table.Undo->Undo(false);
    EXPECT_EQ(table.Signature(), beforeLastMove);
    EXPECT_EQ(table.TableFault(), "");
}

// Members are built in the order they are declared and destroyed in reverse, so the table lives
// wholly inside the preferences scope.
class FreecellUndoTintTest : public ::testing::Test
{
protected:
    PrefsScope prefs;
    FreecellTableFixture table;

    void SetUp() override
    {
        table.Deal(9);
        table.DropOn(table.Columns[0]->GetTopCard(), table.Cells[0]);
        table.DropOn(table.Columns[1]->GetTopCard(), table.Cells[1]);
        // Every card object wears a tint that no pile would give it.
        for (Card* card : table.Cards)
        {
            card->SetBackgroundColor(STALE);
        }
    }

    // Empty when every card wears the tint its pile gives it; otherwise the first card that does not.
    std::string TintFault() const
    {
        for (const Deck* deck : table.Logic->AllDeckArray)
        {
            for (const Card* card : deck->CardsArray)
            {
                // Only an undraggable card in a bottom pile is dimmed; a card in another pile is
                // expected in the draggable colour whatever its flag says.
                const bool dimmed =
                    deck->Type == Kerrowan::Model::Enum::DeckType::DECK_TYPE_BOTTOM && !card->IsDraggable;
                const Platform::Color expected = dimmed ? table.Logic->NondraggableColor : table.Logic->DraggableColor;
                if (!(card->BackgroundImage->GetColor() == expected))
                {
                    return "card " + std::to_string(card->CardNumber) + " in pile " + std::to_string(deck->DeckNum);
                }
            }
        }
        return "";
    }

    // This must differ from both the draggable and the nondraggable colour, or a card that was not
    // repainted could pass for a correct one.
    static constexpr Platform::Color STALE = Platform::Color::Hex(0xFF0000);
};

// All the cards were painted over, so an undo that repainted only the piles touched by the last
// move would leave a fault.
TEST_F(FreecellUndoTintTest, AnUndoRecoloursEveryPile)
{
    table.Undo->Undo(false);
    EXPECT_EQ(TintFault(), "");
}

// The temporary snapshot describes the table as it already stands, so dropping it moves no card
// and must leave the false colour in place.
TEST_F(FreecellUndoTintTest, DroppingOnlyTheTemporarySnapshotLeavesTheTintsAlone)
{
    table.Logic->SaveGameState(true);
    table.Undo->Undo(true);
    for (const Card* card : table.Cards)
    {
        EXPECT_EQ(card->BackgroundImage->GetColor(), STALE);
    }
}

} // namespace
