/*
 * Checks the rules of the Klondike table on small hand-laid positions: which drops are taken, what
 * they score, which cards can be lifted and where the cards lie. The cards of a laid pile run from
 * bottom to top, and the number after them says how many, counted from the bottom, are face down.
 * The tests then act through the fixture or the card's drag handlers and read back piles, sounds,
 * score and card states. The last two tests deal a game instead and follow the draw rule from its
 * toggles to the table.
 */
#include "support/KlondikeTableFixture.h"

#include "platform/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace
{

using namespace Kerrowan::Controller;
using namespace TableTestSupport;
using Sound = AudioController::AudioType;

// One drop with its expected outcome. Dragged must be a valid index into Source, and the cards
// above it travel along.
struct DropCase
{
    const char* Name;
    std::vector<int> Source; // column 0, bottom to top; the dragged card is Source[Dragged]
    std::size_t Dragged;
    bool ToFoundation; // else column 3
    std::vector<int> Target;
    bool Accepted;

    // GoogleTest finds this friend through the argument's type and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.Name; }
};

class KlondikeDropTest : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(KlondikeDropTest, ADropIsTakenExactlyWhenTheRulesAllowIt)
{
    const DropCase& c = GetParam();
    KlondikeTableFixture table;
    Deck* target = c.ToFoundation ? static_cast<Deck*>(table.Foundations[0]) : table.Columns[3];
    table.Lay({{table.Columns[0], {c.Source, 0}}, {target, {c.Target, 0}}});
    Card* card = table.CardOf(c.Source[c.Dragged]);
    card->IsDraggable = true; // the rules, not draggability, are under test

    table.DropOn(card, target);

    // A refused drop leaves the target as it was. An accepted one adds the dragged card and
    // everything above it in the same order: the run 9, 8, 7 on a ten must read 10, 9, 8, 7.
    std::vector<int> expectedTarget = c.Target;
    if (c.Accepted)
    {
        expectedTarget.insert(expectedTarget.end(), c.Source.begin() + static_cast<long>(c.Dragged), c.Source.end());
    }
    EXPECT_EQ(table.Numbers(target), expectedTarget);
    // An accepted move leaves exactly one undo snapshot; a refused one must leave none, or undo
    // would have a step that changes nothing.
    EXPECT_EQ(table.Undo->StatesData().States.size(), c.Accepted ? 1u : 0u);
    // Fatal on purpose, because back() on an empty vector is undefined.
    ASSERT_FALSE(table.Sounds().empty());
    // A refusal sounds the same for either kind of target, so it is decided first; only accepted
    // drops tell foundation from column.
    const Sound expectedSound = !c.Accepted ? Sound::Error : c.ToFoundation ? Sound::MoveToAce : Sound::Move;
    EXPECT_EQ(table.Sounds().back(), expectedSound);
    EXPECT_EQ(table.TableFault(), "");
}

// The refused cases mostly break one condition at a time: suit, colour, rank or the first card of
// an empty pile. The ace with a five above it would fit the empty foundation by itself, so that
// case shows that a foundation takes single cards only. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Acceptance, KlondikeDropTest,
    ::testing::Values(
        DropCase{"AceOnEmptyFoundation", {CardNum(SPADES, 1)}, 0, true, {}, true},
        DropCase{"TwoOnEmptyFoundation", {CardNum(SPADES, 2)}, 0, true, {}, false},
        DropCase{"NextOfSameSuitOnFoundation", {CardNum(HEARTS, 2)}, 0, true, {CardNum(HEARTS, 1)}, true},
        DropCase{"OtherSuitOnFoundation", {CardNum(DIAMONDS, 2)}, 0, true, {CardNum(HEARTS, 1)}, false},
        DropCase{"CardWithACardAboveOnFoundation", {CardNum(SPADES, 1), CardNum(HEARTS, 5)}, 0, true, {}, false},
        DropCase{"RedNineOnBlackTen", {CardNum(HEARTS, 9)}, 0, false, {CardNum(SPADES, 10)}, true},
        DropCase{"RedNineOnRedTen", {CardNum(HEARTS, 9)}, 0, false, {CardNum(DIAMONDS, 10)}, false},
        DropCase{"BlackNineOnBlackTen", {CardNum(CLUBS, 9)}, 0, false, {CardNum(SPADES, 10)}, false},
        DropCase{"RedEightOnBlackTen", {CardNum(HEARTS, 8)}, 0, false, {CardNum(SPADES, 10)}, false},
        DropCase{"KingOnEmptyColumn", {CardNum(CLUBS, 13)}, 0, false, {}, true},
        DropCase{"QueenOnEmptyColumn", {CardNum(CLUBS, 12)}, 0, false, {}, false},
        DropCase{"RunOnColumn",
                 {CardNum(HEARTS, 9), CardNum(CLUBS, 8), CardNum(DIAMONDS, 7)},
                 0,
                 false,
                 {CardNum(SPADES, 10)},
                 true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.Name); });

TEST(KlondikeRulesTest, AFoundationMoveScoresTenAndAColumnMoveNothing)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(SPADES, 1)}, 0}},
               {table.Columns[1], {{CardNum(HEARTS, 9)}, 0}},
               {table.Columns[2], {{CardNum(CLUBS, 10)}, 0}}});
    // The column move comes first, so the score can be seen still at 0 before the foundation adds
    // its 10. Both moves count as steps.
    table.DropOn(table.CardOf(CardNum(HEARTS, 9)), table.Columns[2]);
    EXPECT_EQ(table.Game->ScoreCount(), 0);
    table.DropOn(table.CardOf(CardNum(SPADES, 1)), table.Foundations[2]);
    EXPECT_EQ(table.Game->ScoreCount(), 10);
    EXPECT_EQ(table.Game->StepCount(), 2);
}

TEST(KlondikeRulesTest, MovingACardAwayTurnsUpTheCardBelow)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(CLUBS, 5), CardNum(HEARTS, 9)}, 1}},
               {table.Columns[1], {{CardNum(SPADES, 10)}, 0}}});
    Card* below = table.CardOf(CardNum(CLUBS, 5));
    // Makes sure the five starts face down; otherwise the check after the move would prove
    // nothing.
    ASSERT_EQ(below->CardStatus, 0);

    table.DropOn(table.CardOf(CardNum(HEARTS, 9)), table.Columns[1]);
    EXPECT_EQ(below->CardStatus, 1);
    EXPECT_TRUE(below->IsDraggable);
}

TEST(KlondikeRulesTest, AWasteCardDroppedWhereNoPileIsReturnsSilently)
{
    KlondikeTableFixture table;
    table.Lay({{table.Waste, {{CardNum(HEARTS, 4)}, 0}}});
    Card* card = table.CardOf(CardNum(HEARTS, 4));
    // Taken before the drag starts, since the drag moves the card.
    const Platform::Vector3 home = card->Transform().Position();
    Platform::PointerEventData data;
    // The drag handlers are called directly because this drop has no target pile to name.
    card->OnBeginDrag(data);
    card->SetPosition({540, 200, 0});
    card->OnEndDrag(data);

    EXPECT_EQ(card->Deck(), table.Waste);
    EXPECT_EQ(card->Transform().Position(), home);
    // This is where the waste differs from a column: the same failed drop from a column plays the
    // error sound.
    EXPECT_TRUE(table.Sounds().empty());
}

TEST(KlondikeRulesTest, AColumnCardDroppedWhereNoPileIsPlaysTheErrorSound)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{CardNum(HEARTS, 4)}, 0}}});
    Card* card = table.CardOf(CardNum(HEARTS, 4));
    Platform::PointerEventData data;
    card->OnBeginDrag(data);
    card->SetPosition({540, 200, 0});
    card->OnEndDrag(data);

    EXPECT_EQ(card->Deck(), table.Columns[0]);
    // Exactly one sound: the failed drop must not be reported twice.
    ASSERT_EQ(table.Sounds().size(), 1u);
    EXPECT_EQ(table.Sounds().back(), Sound::Error);
}

TEST(KlondikeRulesTest, OnlyAnUnbrokenFaceUpRunDownFromTheTopIsDraggable)
{
    KlondikeTableFixture table;
    // Ranks from the top: 8, 9 (a run; colours are not looked at), then a gap to the king, then a face-down card.
    table.Lay(
        {{table.Columns[0], {{CardNum(HEARTS, 3), CardNum(DIAMONDS, 13), CardNum(SPADES, 9), CardNum(CLUBS, 8)}, 1}}});
    std::vector<bool> draggable;
    for (const Card* card : table.Columns[0]->CardsArray)
    {
        draggable.push_back(card->IsDraggable);
    }
    // Listed from bottom to top. The nine and eight are both black and still form a run, while the
    // king fails because nine is not the next rank below it, and the three is face down.
    EXPECT_EQ(draggable, (std::vector<bool>{false, false, true, true}));
}

TEST(KlondikeRulesTest, TheWasteFansItsTopThreeAndOnlyTheTopIsDraggable)
{
    KlondikeTableFixture table;
    table.Lay({{table.Waste, {{1, 2, 3, 4, 5}, 0}}});
    const float x = table.Waste->Transform().Position().x;
    const float s =
        table.Logic->GetSpaceFromDictionary(Kerrowan::Model::Enum::DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE);
    // With a step of zero the positions below would match even if the waste did not fan at all.
    ASSERT_GT(s, 0);
    // The two lowest cards stay at the pile's own x together with the third; only the last two are
    // shifted, by one and two steps.
    const std::vector<float> expectedX{x, x, x, x + s, x + 2 * s};
    for (std::size_t i = 0; i < 5; ++i)
    {
        const Card* card = table.Waste->CardsArray[i];
        EXPECT_FLOAT_EQ(card->Transform().Position().x, expectedX[i]) << "waste card " << i;
        EXPECT_EQ(card->IsDraggable, i == 4) << "waste card " << i;
        EXPECT_EQ(card->CardStatus, 1);
    }
}

// With fewer than three cards the fan starts at the bottom card, so the top card is one step out
// and not two.
TEST(KlondikeRulesTest, ATwoCardWasteFansItsTopCardOneStep)
{
    KlondikeTableFixture table;
    table.Lay({{table.Waste, {{1, 2}, 0}}});
    const float x = table.Waste->Transform().Position().x;
    const float s =
        table.Logic->GetSpaceFromDictionary(Kerrowan::Model::Enum::DeckSpacesTypes::DECK_SPACE_HORIONTAL_WASTE);
    EXPECT_FLOAT_EQ(table.Waste->CardsArray[0]->Transform().Position().x, x);
    EXPECT_FLOAT_EQ(table.Waste->CardsArray[1]->Transform().Position().x, x + s);
    EXPECT_FALSE(table.Waste->CardsArray[0]->IsDraggable);
    EXPECT_TRUE(table.Waste->CardsArray[1]->IsDraggable);
}

TEST(KlondikeRulesTest, AColumnStepsDownLessBelowFaceDownCards)
{
    KlondikeTableFixture table;
    table.Lay({{table.Columns[0], {{1, 2, 3}, 1}}});
    const auto& cards = table.Columns[0]->CardsArray;
    // An open step is the card height divided by 3.5. The step below a face-down card is half of
    // that, so the third card lies 0.5 + 1 = 1.5 open steps down.
    const float opened = KlondikeTableFixture::CARD_HEIGHT / 3.5f;
    EXPECT_FLOAT_EQ(cards[0]->Transform().Position().y, KlondikeTableFixture::COLUMN_Y);
    EXPECT_FLOAT_EQ(cards[1]->Transform().Position().y, KlondikeTableFixture::COLUMN_Y - opened * 0.5f);
    EXPECT_FLOAT_EQ(cards[2]->Transform().Position().y, KlondikeTableFixture::COLUMN_Y - opened * 1.5f);
}

TEST(KlondikeRulesTest, ChoosingTheRuleInPlayAgainTakesBackAnEarlierChoice)
{
    KlondikeTableFixture table;
    table.Deal(2);
    auto* group = Platform::GameObject::Create("RuleToggles")->AddComponent<Platform::ToggleGroup>();
    table.OneDrawToggle->SetGroup(group);
    table.ThreeDrawToggle->SetGroup(group);
    // The first press makes a choice that the second has to replace; pressing only the rule
    // already in play would not show that.
    table.ThreeDrawToggle->Press();
    table.OneDrawToggle->Press();
    EXPECT_TRUE(table.OneDrawToggle->IsOn());
    EXPECT_EQ(table.Logic->TempRule(), Kerrowan::Model::Enum::DeckRule::ONE_RULE);
}

// A chosen rule is held in TempRule and reaches CurrentRule only through OnNewGameStart, so a game
// in progress keeps the rule it was dealt with.
TEST(KlondikeRulesTest, ARuleChosenInTheTogglesWaitsForTheNextGame)
{
    KlondikeTableFixture table;
    table.Deal(2);
    table.ThreeDrawToggle->SetIsOn(true);
    EXPECT_EQ(table.Logic->TempRule(), Kerrowan::Model::Enum::DeckRule::THREE_RULE);
    EXPECT_EQ(table.Logic->CurrentRule, Kerrowan::Model::Enum::DeckRule::ONE_RULE);

    table.Logic->OnNewGameStart();
    EXPECT_EQ(table.Logic->CurrentRule, Kerrowan::Model::Enum::DeckRule::THREE_RULE);

    // Sets the toggles again from the logic, which must now show the rule that took effect.
    table.Logic->InitRuleToggles();
    EXPECT_TRUE(table.ThreeDrawToggle->IsOn());
    EXPECT_FALSE(table.OneDrawToggle->IsOn());
}

} // namespace
