/*
 * Drags a card with a simulated pointer and checks both where it ends up in the world and what its
 * slot stores. SetCard takes hold and remembers the distance between pointer and card, pointer
 * moves carry the card along, and ResetCard lets go. The world point is cut to whole units and
 * held within the borders, and the position in the frame is cut to whole units again for the slot.
 */
#include "editor/TransportTool.h"
#include "editor/TripeaksLayoutCard.h"
#include "platform/EngineTestSupport.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"

#include <string>
#include <vector>

using Kerrowan::TransportTool;
using Kerrowan::TripeaksLayoutCard;
using Kerrowan::Model::TripeaksCardPositionInfo;
using Platform::GameObject;
using Platform::Vector2;

namespace
{

// The cards' frame has its centre at a fractional world point, so anchored positions come out fractional too.
class TransportToolTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GameObject* frame = GameObject::Create("Frame");
        frame->Transform().Place({0, 0}, {0.5f, 0.5f}, {500.5f, 400.25f}, {600, 400});
        GameObject* dragRect = GameObject::Create("DragRect", frame);
        dragRect->Transform().SetSizeDelta({100, 140});
        GameObject* object = GameObject::Create("Card 1", frame);
        object->Transform().SetSizeDelta({100, 140});
        _card = object->AddComponent<TripeaksLayoutCard>();
        _card->Rect = object;
        _card->Init(&_slot);
        _tool = GameObject::Create("TransportTool")->AddComponent<TransportTool>();
        _tool->Rect = dragRect;
        // The fractions do not count: the borders act as 100 to 800 across and 50 to 600 up.
        _tool->SetBorders({100.7f, 800.9f}, {50.2f, 600.6f});
        Frames(1);
    }

    // Input takes screen positions, so the world point is converted first. The queued move takes
    // effect in the frame that follows, so that frame must run before anything is checked.
    void PointerAt(Vector2 world)
    {
        Platform::Input::QueuePointer(Platform::PointerAction::Move, Platform::Canvas::WorldToScreen(world));
        Frames(1);
    }

    TripeaksCardPositionInfo _slot{1};
    TripeaksLayoutCard* _card = nullptr;
    TransportTool* _tool = nullptr;
};

struct MoveCase
{
    const char* Name;
    Vector2 Pointer;
    Vector2 CardWorld; // where the card is put
    float SlotX;       // the slot, whole numbers
    float SlotY;
};

TEST_F(TransportToolTest, TheCardFollowsThePointerInWholeUnitsAndStopsAtTheBorders)
{
    // The grip: the pointer starts on the card's centre, at the frame's centre.
    const MoveCase cases[] = {
        {"inside, fractional pointer", {345.7f, 222.9f}, {345, 222}, -155, -178},
        {"past the right and the bottom border", {5000, -300}, {800, 50}, 299, -350},
        {"past the left and the top border", {-40, 9000}, {100, 600}, -400, 199},
        {"exactly on the truncated border", {800, 600}, {800, 600}, 299, 199},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        _card->Rect->Transform().SetAnchoredPosition({0, 0});
        // The pointer must be on the card's centre before SetCard, or the grip distance would
        // shift every expected position.
        PointerAt(_card->Owner()->Transform().Position().XY());
        _tool->SetCard(_card, 0);
        PointerAt(c.Pointer);
        const auto world = _card->Owner()->Transform().Position();
        EXPECT_FLOAT_EQ(world.x, c.CardWorld.x);
        EXPECT_FLOAT_EQ(world.y, c.CardWorld.y);
        EXPECT_EQ(_slot.AnchoredPos.X, c.SlotX);
        EXPECT_EQ(_slot.AnchoredPos.Y, c.SlotY);
        EXPECT_EQ(_slot.AnchoredPos.Z, 0);
        // Let go before the next round, which puts the card back by hand and moves the pointer to
        // it. A card still held would follow that move.
        _tool->ResetCard();
    }
}

TEST_F(TransportToolTest, TheGripOffsetIsKeptAndNothingMovesOnceTheCardIsLetGo)
{
    const Vector2 centre = _card->Owner()->Transform().Position().XY();
    PointerAt(centre + Vector2{30, -20}); // grabbed right of and below its centre
    _tool->SetCard(_card, 0);
    // With the grip of (30, -20) taken off, the centre goes to 500.5 + 100 = 600.5 and 400.25 +
    // 100 = 500.25, which are cut to 600 and 500.
    PointerAt(centre + Vector2{130, 80});
    // The card's centre at (600, 500) in whole world units: 99.5 and 99.75 from the frame's centre.
    EXPECT_EQ(_slot.AnchoredPos.X, 99);
    EXPECT_EQ(_slot.AnchoredPos.Y, 99);

    _tool->ResetCard();
    PointerAt(centre);
    EXPECT_EQ(_slot.AnchoredPos.X, 99);
}

TEST_F(TransportToolTest, TypedPositionsWithoutACardAreRefused)
{
    // Empties the list of problems, because the check below compares all of it and not just one
    // entry.
    Platform::Debug::TakeRecentProblems();
    _tool->SetPosition(nullptr, {5, 5});
    EXPECT_EQ(Platform::Debug::TakeRecentProblems(),
              std::vector<std::string>{"error: Has no card for transport. Select first."});
    // The card is passed in directly, so this works without SetCard. The card and its slot must
    // both take the new position.
    _tool->SetPosition(_card, {-12, 34});
    EXPECT_EQ(_card->AnchoredPos(), (Vector2{-12, 34}));
    EXPECT_EQ(_slot.AnchoredPos, Kerrowan::Model::CardPosition(-12.0f, 34.0f, 0.0f));
}

} // namespace
