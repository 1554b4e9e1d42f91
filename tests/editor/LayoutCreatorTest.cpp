/*
 * Drives the layout editor through its commands, its typed input fields and simulated taps and
 * drags, then checks the layout data, the card objects, the labels and the error log against each
 * other. Commands read the input fields when they run, so a test types first and calls the command
 * afterwards. Reading the errors also empties the log, which lets a test discard the noise of its
 * setup before the step it measures. The editor pointer belongs to the loaded scene and has to be
 * fetched again after an engine reset.
 */
#include "EditorSceneFixture.h"

#include "editor/TripeaksLayoutCard.h"
#include "editor/TripeaksLayoutCreator.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Kerrowan::TripeaksLayoutCard;
using Kerrowan::TripeaksLayoutCreator;
using Kerrowan::Controller::TripeaksLayoutContainer;
using Kerrowan::Model::CardPosition;
using Platform::HeadlessDriver;
using Platform::Vector2;

namespace
{

class LayoutCreatorTest : public EditorSceneTest
{
protected:
    // Opening the editor also drops the problems logged while its scene loads, so a test begins
    // with an empty log. A failed assertion here is fatal, and GoogleTest then skips the test
    // body, so no test runs on a null editor.
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
    }

    // Keeps the stored order, since that order is itself under test. A layout must already be
    // open, because the pointers are followed unchecked.
    std::vector<int> SlotIds() const
    {
        std::vector<int> ids;
        for (const auto& slot : *editor->EditedLayout()->Infos)
        {
            ids.push_back(slot.Id);
        }
        return ids;
    }

    // Not owned.
    TripeaksLayoutCreator* editor = nullptr;
};

// Ids count on from the largest one present and leave gaps open: with 1, 2 and 3 made and 2
// removed, the next card is 4.
TEST_F(LayoutCreatorTest, NewCardsAppearInTheTrayNumberedAfterTheLargestId)
{
    editor->CreateNewLayout();
    EXPECT_EQ(editor->EditedLayout()->LayoutId, 5); // after the four shipped layouts
    EXPECT_EQ(LabelText("CurrentLayoutText"), "CURRENT LAYOUT: 5");
    // Drops the line that making a layout logs about having no cards, so the empty check at the
    // end covers only the steps below.
    Errors();

    // An empty layer text counts as layer 0.
    Type("LayerInput", "");
    editor->AddCard();
    const TripeaksLayoutCard* first = CardOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CardInfo->AnchoredPos, CardPosition(0.0f, 500.0f, 0.0f));
    EXPECT_EQ(first->AnchoredPos(), (Vector2{0, 500}));
    EXPECT_EQ(first->CardInfo->Layer, 0);
    // Adding a card does not select it, so commands that work on a selection need SelectCard
    // first.
    EXPECT_EQ(editor->LastCard(), nullptr);
    EXPECT_EQ(first->Info->GetText(), "ID:1\nL:0\nX:0\nY:500");

    Type("LayerInput", "2");
    editor->AddCard();
    editor->AddCard();
    EXPECT_EQ(CardOf(2)->CardInfo->Layer, 2);
    editor->SelectCard(CardOf(2));
    editor->RemoveCard();
    // A frame passes after the removal before card 2 is looked up by name and expected to be gone.
    driver->Frames(1);
    editor->AddCard();
    EXPECT_NE(CardOf(4), nullptr);
    EXPECT_EQ(CardOf(2), nullptr);
    // Deepest layer first, in the slots and in the drawing order alike.
    EXPECT_EQ(SlotIds(), (std::vector<int>{3, 4, 1}));
    // Each card points straight at its slot inside the layout's list. Adding, removing or
    // reordering slots must therefore leave card i pointing at slot i, and its place among its
    // siblings must be i as well; comparing addresses catches a pointer left on an old slot.
    for (std::size_t i = 0; i < editor->Cards.size(); ++i)
    {
        EXPECT_EQ(editor->Cards[i]->CardInfo, &(*editor->EditedLayout()->Infos)[i]);
        EXPECT_EQ(editor->Cards[i]->Owner()->GetSiblingIndex(), static_cast<int>(i));
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LayoutCreatorTest, TheFiftyThirdCardIsRefused)
{
    editor->CreateNewLayout();
    for (int i = 0; i < 52; ++i)
    {
        editor->AddCard();
    }
    // Clears what the setup logged, so the list below can hold only the line from the 53rd call.
    Errors();
    editor->AddCard();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cards limit reached. Maximum cards ampunt = 52."});
    EXPECT_EQ(editor->Cards.size(), 52u);
    EXPECT_EQ(editor->EditedLayout()->SlotCount(), 52);
}

// One row of the refusal table: the label shown on failure, the starting state, the call to make
// and the exact error text expected.
struct Refusal
{
    const char* Name;
    bool WithLayout;
    // Holds a plain member function or a lambda alike; the lambdas serve rows that must type into
    // a field before calling.
    std::function<void(TripeaksLayoutCreator&)> Command;
    const char* Says;
};

// An unreadable layout id is reported as -1, unlike an unreadable coordinate, which counts as 0.
TEST_F(LayoutCreatorTest, EachRefusalIsOneErrorLineAndChangesNothing)
{
    const Refusal refusals[] = {
        {"add without a layout", false, &TripeaksLayoutCreator::AddCard, "Create layout at first."},
        {"remove without a layout", false, &TripeaksLayoutCreator::RemoveCard, "Create layout at first."},
        {"place without a layout", false, &TripeaksLayoutCreator::SetPosition, "Create layout at first."},
        {"layer without a layout", false, &TripeaksLayoutCreator::SetLayer, "Create layout at first."},
        {"preview without a layout", false, &TripeaksLayoutCreator::MakeLayoutPreview, "Create layout at first."},
        {"reset without a layout", false, &TripeaksLayoutCreator::ResetLayout, "Create layout at first."},
        {"validate without a layout", false, &TripeaksLayoutCreator::ValidateLayers, "Choose layout first."},
        {"clear without cards", false, &TripeaksLayoutCreator::ClearLayout, "Has no cards for refreshing."},
        {"load a text that is no id", false,
         [](TripeaksLayoutCreator& e)
         {
             Type("LayoutIdInput", "two");
             e.LoadLayout();
         },
         "Can't find layout with given id: -1."},
        {"load an id no layout has", false,
         [](TripeaksLayoutCreator& e)
         {
             Type("LayoutIdInput", "99");
             e.LoadLayout();
         },
         "Can't find layout with given id: 99."},
        {"remove with nothing selected", true, &TripeaksLayoutCreator::RemoveCard, "Has no card for remove."},
        {"place with nothing selected", true, &TripeaksLayoutCreator::SetPosition,
         "Has no card for transport. Select first."},
        {"layer with nothing selected", true, &TripeaksLayoutCreator::SetLayer,
         "Has no card for change layer. Select first."},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.Name);
        // Each row gets a new scene, so no layout, selection or typed text carries over from the
        // row before. The old editor pointer must not be used past this point.
        Platform::Engine::Reset();
        editor = OpenEditor();
        if (refusal.WithLayout)
        {
            // The card stays unselected, so these rows get past the layout check and are refused
            // for the missing selection.
            editor->CreateNewLayout();
            editor->AddCard();
        }
        Errors();
        const std::size_t layouts = editor->Container->Layouts.size();
        // The whole container is compared as text, so a change to any saved field shows up, not
        // just a changed number of layouts.
        const std::string before = editor->Container->ToJson();
        refusal.Command(*editor);
        EXPECT_EQ(Errors(), std::vector<std::string>{refusal.Says});
        EXPECT_EQ(editor->Container->Layouts.size(), layouts);
        EXPECT_EQ(editor->Container->ToJson(), before);
    }
}

// A text typed as X and the coordinate it must give.
struct Typed
{
    const char* Text;
    float X;
};

// The text has to be an integer as a whole: "12.5" gives 0, not 12. Surrounding spaces and a
// single leading sign are accepted, while a number too large for an int gives 0. "abc" comes after
// "+3", so it also shows that a bad text overwrites the old 3 with 0.
TEST_F(LayoutCreatorTest, TypedCoordinatesThatAreNoIntegerCountAsZero)
{
    editor->CreateNewLayout();
    editor->AddCard();
    // Selected once for the whole loop, which relies on SetPosition keeping the selection.
    editor->SelectCard(CardOf(1));
    for (const Typed typed : {Typed{"12.5", 0}, Typed{"-7", -7}, Typed{" 42 ", 42}, Typed{"+3", 3}, Typed{"abc", 0},
                              Typed{"", 0}, Typed{"99999999999", 0}, Typed{"4e2", 0}, Typed{"+-5", 0}})
    {
        SCOPED_TRACE(typed.Text);
        Type("XInput", typed.Text);
        Type("YInput", "-10");
        editor->SetPosition();
        EXPECT_EQ(CardOf(1)->CardInfo->AnchoredPos, CardPosition(typed.X, -10.0f, 0.0f));
        EXPECT_EQ(CardOf(1)->AnchoredPos(), (Vector2{typed.X, -10}));
    }
}

// Fractions are cut toward zero, not rounded down: -3.9 becomes -3 and -0.5 becomes 0. Z is reset
// to 0 whatever it was.
TEST_F(LayoutCreatorTest, LoadingALayoutRewritesFractionalPositionsAsWholeNumbers)
{
    editor->Container = TripeaksLayoutContainer::LoadFromText(R"({"Layouts": [{"LayoutId": 7, "Infos": [
        {"Layer": 1, "Id": 1, "AnchoredPos": {"X": 12.7, "Y": -3.9, "Z": 2.5}, "OverlapsId": [2]},
        {"Layer": 0, "Id": 2, "AnchoredPos": {"X": -0.5, "Y": 250.99}}]}]})");
    Type("LayoutIdInput", "7");
    editor->LoadLayout();
    EXPECT_EQ(LabelText("CurrentLayoutText"), "CURRENT LAYOUT: 7");
    // Read from the container itself, so this shows that loading rewrites the stored slots and not
    // merely what is displayed.
    const auto& slots = *editor->Container->LoadLayout(7)->Infos;
    EXPECT_EQ(slots[0].AnchoredPos, CardPosition(12.0f, -3.0f, 0.0f));
    EXPECT_EQ(slots[1].AnchoredPos, CardPosition(0.0f, 250.0f, 0.0f));
    ASSERT_NE(CardOf(1), nullptr);
    EXPECT_EQ(CardOf(1)->CardInfo, &slots[0]);
    EXPECT_EQ(CardOf(1)->AnchoredPos(), (Vector2{12, -3}));
    EXPECT_EQ(CardOf(1)->Info->GetText(), "ID:1\nL:1\nX:12\nY:-3");
    // The covered slot shows the covered picture, the other one the open picture.
    EXPECT_EQ(CardOf(1)->Img->GetSprite(), editor->Overlaping->OverlappedSprite);
    EXPECT_EQ(CardOf(2)->Img->GetSprite(), editor->Overlaping->NotOverlappedSprite);
    EXPECT_TRUE(Errors().empty());
}

// A cover list holds the ids of the cards lying over a card, which here sit on a lower layer
// number. Card 3 at X 0 reaches both cards at -60 and 60, so each lists 3 while its own list stays
// empty.
TEST_F(LayoutCreatorTest, ValidatingRebuildsEveryCoverListFromPositionsAndLayers)
{
    editor->CreateNewLayout();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Has no cards for refreshing."}); // a new layout clears the area
    AddCardAt(*editor, 1, -60, 0);
    AddCardAt(*editor, 1, 60, 0);
    AddCardAt(*editor, 0, 0, -40);
    editor->ValidateLayers();
    EXPECT_EQ(Covers(CardOf(1)), std::vector<int>{3});
    EXPECT_EQ(Covers(CardOf(2)), std::vector<int>{3});
    EXPECT_EQ(Covers(CardOf(3)), std::vector<int>{});

    // Removing the cover leaves its id behind in the lists until the layers are validated again.
    editor->SelectCard(CardOf(3));
    editor->RemoveCard();
    driver->Frames(1);
    EXPECT_EQ(Covers(CardOf(1)), std::vector<int>{3});
    editor->ValidateLayers();
    // These empty lists matter for the next step: the new card is 3 again, and a leftover 3 would
    // look like a fresh cover.
    EXPECT_EQ(Covers(CardOf(1)), std::vector<int>{});
    EXPECT_EQ(Covers(CardOf(2)), std::vector<int>{});

    // A card moved onto another one layer deeper covers it once the move is applied, and no longer covers the card
    // it left. The new card takes the largest id present plus one: 3 again.
    AddCardAt(*editor, 0, 30, 20);
    EXPECT_EQ(Covers(CardOf(2)), std::vector<int>{3});
    editor->SelectCard(CardOf(3));
    // At -40 the card is 20 across from card 1 but 100 from card 2, so the cover passes from one
    // to the other.
    Type("XInput", "-40");
    editor->SetPosition();
    EXPECT_EQ(Covers(CardOf(1)), std::vector<int>{3});
    EXPECT_EQ(Covers(CardOf(2)), std::vector<int>{});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LayoutCreatorTest, ValidatingAShippedLayoutGivesBackItsOwnCoverLists)
{
    // Loaded separately from the editor's container, so the expected lists are not the ones that
    // validation rewrites.
    const auto shipped = TripeaksLayoutContainer::LoadFromFile(TripeaksLayoutContainer::ShippedFile());
    // A landscape window shows the editor larger: the rule measures the cards as they are shown.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}})
    {
        // The order counts: reset the engine, set the window size, then open the editor in that
        // window.
        Platform::Engine::Reset();
        driver = std::make_unique<HeadlessDriver>(width, height);
        editor = OpenEditor();
        for (const auto& layout : shipped->Layouts)
        {
            SCOPED_TRACE("layout " + std::to_string(layout.LayoutId) + " at " + std::to_string(width) + "x" +
                         std::to_string(height));
            Type("LayoutIdInput", std::to_string(layout.LayoutId));
            editor->LoadLayout();
            editor->ValidateLayers();
            for (const auto& slot : *layout.Infos)
            {
                SCOPED_TRACE(slot.ToOneLineFormat());
                // A slot without a list counts as covered by nothing. Both sides are sorted
                // because only the set of ids matters.
                std::vector<int> expected = slot.OverlapsId ? *slot.OverlapsId : std::vector<int>{};
                std::vector<int> covers = Covers(CardOf(slot.Id));
                std::sort(expected.begin(), expected.end());
                std::sort(covers.begin(), covers.end());
                EXPECT_EQ(covers, expected);
            }
        }
    }
}

TEST_F(LayoutCreatorTest, AClickSelectsASecondClickDeselectsAndADragOnAnotherCardOnlySelectsIt)
{
    editor->CreateNewLayout();
    AddCardAt(*editor, 0, -200, 0);
    AddCardAt(*editor, 0, 200, 0);
    TripeaksLayoutCard* left = CardOf(1);
    TripeaksLayoutCard* right = CardOf(2);

    driver->TapAt(HeadlessDriver::CenterOf(*left->Owner()));
    EXPECT_EQ(editor->LastCard(), left);
    EXPECT_TRUE(left->IsSelected());
    EXPECT_EQ(LabelText("CardInfo"), "ID:1 L:0 X:-200 Y:0");
    EXPECT_TRUE(Platform::GameObject::Find("RemoveCard")->GetComponent<Platform::Button>()->Interactable());
    driver->TapAt(HeadlessDriver::CenterOf(*left->Owner()));
    EXPECT_EQ(editor->LastCard(), nullptr);
    EXPECT_FALSE(left->IsSelected());
    // Gives the editor a frame after the deselection before its label and button are read.
    driver->Frames(1);
    EXPECT_EQ(LabelText("CardInfo"), "Please choose a card.");
    EXPECT_FALSE(Platform::GameObject::Find("RemoveCard")->GetComponent<Platform::Button>()->Interactable());

    // Stays valid for the first two drags, because the first one only selects and leaves the card
    // in place. The last drag takes the center anew, as the card has moved by then.
    const Vector2 from = HeadlessDriver::CenterOf(*right->Owner());
    driver->Drag(from, from + Vector2{-150, 100});
    EXPECT_EQ(editor->LastCard(), right);
    EXPECT_EQ(right->CardInfo->AnchoredPos, CardPosition(200.0f, 0.0f, 0.0f));

    // Now it moves with the pointer (held where the drag began), in whole numbers, and the fields follow.
    driver->Drag(from, from + Vector2{-150, 100});
    // The position is checked as a range: X ends between 50 and 100, so the card travels less than
    // the pointer's 150. This is a reference to the live slot, so these checks must come before
    // the next drag.
    const auto& moved = right->CardInfo->AnchoredPos;
    EXPECT_GT(moved.X, 200 - 150);
    EXPECT_LT(moved.X, 200 - 100);
    EXPECT_GT(moved.Y, 60);
    EXPECT_LT(moved.Y, 100);
    EXPECT_EQ(moved.X, std::trunc(moved.X));
    EXPECT_EQ(moved.Y, std::trunc(moved.Y));
    EXPECT_EQ(LabelText("XInput/Text"), std::to_string(static_cast<int>(moved.X)));
    EXPECT_EQ(LabelText("YInput/Text"), std::to_string(static_cast<int>(moved.Y)));
    // Past the area's edge it stops there.
    driver->Drag(HeadlessDriver::CenterOf(*right->Owner()), from + Vector2{2000, -2000});
    const auto& slot = right->CardInfo->AnchoredPos;
    // The drag goes far beyond the right edge, and X stops at exactly (1060 - 104) / 2 = 478.
    EXPECT_EQ(slot.X, (1060 - 104) / 2);
    EXPECT_EQ(slot.Y, std::trunc(slot.Y));
    // The lower limit is -(700 - 146) / 2 = -277, with one unit allowed either way, so Y may be
    // -278, -277 or -276.
    EXPECT_LE(slot.Y, -(700 - 146) / 2 + 1.0f);
    EXPECT_GE(slot.Y, -(700 - 146) / 2 - 1.0f);
    // Dragging a selected card does not count as the second click that would deselect it.
    EXPECT_EQ(editor->LastCard(), right);
}

} // namespace
