/*
 * Checks how covers are worked out from where cards lie and on which layer. Card() makes a scene
 * object tied to a slot in _slots and lists it in _cards; the tool gets that list and writes the
 * covering ids into each slot's OverlapsId, which Covers() reads back. The slots must stay where
 * they are in memory for as long as the cards are used.
 */
#include "editor/OverlapingTool.h"
#include "editor/TripeaksLayoutCard.h"
#include "platform/EngineTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using Kerrowan::OverlapingTool;
using Kerrowan::TripeaksLayoutCard;
using Kerrowan::TripeaksLayoutCards;
using Kerrowan::Model::TripeaksCardPositionInfo;
using Platform::GameObject;
using Platform::Vector3;

namespace
{

// Cards of 100 x 140 with the default least overlap of 30 both ways.
class OverlapingToolTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _tool = GameObject::Create("OverlapingTool")->AddComponent<OverlapingTool>();
        _tool->DeckWidth = 100;
        _tool->DeckHeight = 140;
        // Growing past the reserved room would move the slots and leave the cards with pointers to
        // freed memory. A test may therefore have at most eight cards at a time, or this number
        // must grow.
        _slots.reserve(8);
    }

    // The slot goes into the vector first, because the card must get the address of the stored
    // element and not of the local copy.
    TripeaksLayoutCard* Card(int id, int layer, Vector3 world)
    {
        TripeaksCardPositionInfo slot(id);
        slot.Layer = layer;
        _slots.push_back(slot);
        GameObject* object = GameObject::Create("Card " + std::to_string(id));
        object->Transform().SetSizeDelta({100, 140});
        object->Transform().SetPosition(world);
        auto* card = object->AddComponent<TripeaksLayoutCard>();
        card->Init(&_slots.back());
        _cards.push_back(card);
        return card;
    }

    // A missing list and an empty one both read as empty here. Tests that must tell them apart
    // look at OverlapsId itself.
    static std::vector<int> Covers(const TripeaksLayoutCard* card)
    {
        return card->CardInfo->OverlapsId ? *card->CardInfo->OverlapsId : std::vector<int>{};
    }

    OverlapingTool* _tool = nullptr;
    std::vector<TripeaksCardPositionInfo> _slots; // reserved: the cards point into it
    TripeaksLayoutCards _cards;
};

// Covered is what is expected of the lower card, which has id 2, and CoversTheUpperCard is the
// reverse, for the upper card with id 1.
struct CoverCase
{
    const char* Name;
    int LowerLayer;
    float Dx;
    float Dy;
    bool Covered;
    bool CoversTheUpperCard = false;
};

// Both distances must be within their limits, 70 across and 110 up or down, and the layers must
// differ by exactly one. So (70, -110) is covered, while (71, 0) is not, although it does not
// differ in height at all.
TEST_F(OverlapingToolTest, ACardCoversTheOverlappedCardOneLayerDeeperOnly)
{
    // The upper card lies on layer 1 at (500, 500); the other card at the offset, on its layer.
    const CoverCase cases[] = {
        {"70 apart across: 100 - 30 is still an overlap", 2, 70, 0, true},
        {"71 apart across: no longer", 2, 71, 0, false},
        {"70 apart the other way", 2, -70, 0, true},
        {"110 apart up: 140 - 30", 2, 0, 110, true},
        {"111 apart up", 2, 0, -111, false},
        {"both at once, at the limit", 2, 70, -110, true},
        {"the same place, one layer deeper", 2, 0, 0, true},
        {"the same layer gets nothing", 1, 10, 10, false},
        {"two layers deeper gets nothing", 3, 10, 10, false},
        {"one layer nearer the front gets nothing, and covers the other", 0, 10, 10, false, true},
    };
    for (const CoverCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case on its own: the rule reads only the listed cards.
        _slots.clear();
        // Clearing keeps the reserved capacity, so the two slots of the next case are still added
        // without moving.
        _cards.clear();
        const TripeaksLayoutCard* upper = Card(1, 1, {500, 500, 0});
        const TripeaksLayoutCard* lower = Card(2, c.LowerLayer, {500 + c.Dx, 500 + c.Dy, 0});
        _tool->UpdateOverlapsForCard(_cards);
        EXPECT_EQ(Covers(lower), c.Covered ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Covers(upper), c.CoversTheUpperCard ? std::vector<int>{2} : std::vector<int>{});
    }
}

// Cards 2 and 3 lie 50 across and 20 up from card 1, well within the limits. Card 4 is only 60
// above card 1, but two layers nearer the front, so card 1 must not list it.
TEST_F(OverlapingToolTest, CoverIdsArriveDeepestFirstAndOnlyOnce)
{
    TripeaksLayoutCard* under = Card(1, 2, {500, 500, 0});
    Card(2, 1, {450, 520, 0});
    Card(3, 1, {550, 520, 0});
    Card(4, 0, {500, 560, 0}); // covers 2 and 3, not the layer-2 card
    _tool->UpdateOverlapsForCard(_cards);
    // Run again on purpose: a second pass must leave {2, 3}, not {2, 3, 2, 3}.
    _tool->UpdateOverlapsForCard(_cards);
    EXPECT_EQ(Covers(under), (std::vector<int>{2, 3}));
    EXPECT_EQ(Covers(_cards[1]), std::vector<int>{4});
    EXPECT_EQ(Covers(_cards[2]), std::vector<int>{4});
}

TEST_F(OverlapingToolTest, RemovingAnIdTakesOneOccurrenceFromEachList)
{
    TripeaksLayoutCard* twice = Card(1, 2, {0, 0, 0});
    TripeaksLayoutCard* once = Card(2, 2, {0, 0, 0});
    TripeaksLayoutCard* without = Card(3, 2, {0, 0, 0});
    twice->CardInfo->OverlapsId = std::make_shared<std::vector<int>>(std::vector<int>{7, 5, 7});
    once->CardInfo->OverlapsId = std::make_shared<std::vector<int>>(std::vector<int>{7});
    // Only the first 7 of {7, 5, 7} goes, which leaves {5, 7}. A card without a list is passed
    // over and gets none.
    _tool->RemoveCardOverlaping(_cards, 7);
    EXPECT_EQ(Covers(twice), (std::vector<int>{5, 7}));
    EXPECT_EQ(Covers(once), std::vector<int>{});
    EXPECT_FALSE(without->CardInfo->OverlapsId);
}

// Slots hold their cover list through a shared pointer, so emptying it in place would empty it for
// every other holder. The card must get a fresh list while the old one still reads {4}.
TEST_F(OverlapingToolTest, ClearingGivesANewListAndLeavesTheOldOneToWhoeverSharesIt)
{
    TripeaksLayoutCard* card = Card(1, 1, {0, 0, 0});
    auto shared = std::make_shared<std::vector<int>>(std::vector<int>{4});
    card->CardInfo->OverlapsId = shared;
    _tool->ClearCardOverlaps(card);
    ASSERT_TRUE(card->CardInfo->OverlapsId);
    EXPECT_TRUE(card->CardInfo->OverlapsId->empty());
    EXPECT_EQ(*shared, std::vector<int>{4});
}

} // namespace
