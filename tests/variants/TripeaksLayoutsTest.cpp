/*
 * Tests the card layouts end to end: the shipped JSON data is measured against the table geometry,
 * and then loading, slot operations, the stored set of active layouts, the choice of the layout in
 * play and editing are exercised on small hand-built data. The base fixture opens a new preference
 * store in a temporary folder, and the derived one also points the application paths at that
 * folder, so that saved and shipped layouts can be set against each other. Preferences, paths,
 * random state and the problem log are shared by the whole process, so set-up and tear-down order
 * matters. Reading the problem log empties it, so a count covers what was logged since the
 * previous read.
 */
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "variants/tripeaks/TripeaksCardPositionInfo.h"
#include "variants/tripeaks/TripeaksLayout.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"
#include "variants/tripeaks/TripeaksLayoutData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

using Kerrowan::Controller::TripeaksLayoutContainer;
using Kerrowan::Model::CardPosition;
using Kerrowan::Model::TripeaksCardPositionInfo;
using Kerrowan::Model::TripeaksLayout;
using Kerrowan::Model::TripeaksLayoutData;
using Platform::Debug;
using Platform::PlayerPrefs;

namespace
{

// Card and table sizes are in the same units as AnchoredPos, which is taken as the centre of a
// card. A card therefore fits while |X| is at most 530 - 52 = 478 and |Y| at most 350 - 73 = 277.
constexpr float CARD_WIDTH = 104;
constexpr float CARD_HEIGHT = 146;
constexpr float AREA_WIDTH = 1060;
constexpr float AREA_HEIGHT = 700;
const std::string KEY(TripeaksLayoutContainer::TRIPEAKS_LAYOUTS);

std::filesystem::path ShippedLayoutsFile()
{
    return std::filesystem::path(SOLITAIRE_SOURCE_DIR) / "assets/Tripeaks/TripeaksLayoutContainer.json";
}

// The result holds a non-null cover list even when no covers are given, unlike a slot made by the
// constructors alone. Copies of the returned slot share that one list.
TripeaksCardPositionInfo Slot(int id, int layer, std::vector<int> covers = {})
{
    TripeaksCardPositionInfo info(id);
    info.Layer = layer;
    info.OverlapsId = std::make_shared<std::vector<int>>(std::move(covers));
    return info;
}

std::vector<int> Ids(const std::vector<TripeaksCardPositionInfo>& infos)
{
    std::vector<int> ids;
    ids.reserve(infos.size());
    for (const auto& info : infos)
    {
        ids.push_back(info.Id);
    }
    return ids;
}

// Cards are all one size and upright, so they overlap when their centres are less than a full
// width and a full height apart. Centres at (0,0) and (52,70) overlap; (0,0) and (104,0) merely
// share an edge, which the strict comparison does not count.
bool RectanglesIntersect(const TripeaksCardPositionInfo& a, const TripeaksCardPositionInfo& b)
{
    return std::fabs(a.AnchoredPos.X - b.AnchoredPos.X) < CARD_WIDTH &&
           std::fabs(a.AnchoredPos.Y - b.AnchoredPos.Y) < CARD_HEIGHT;
}

// A null list means the slot has no covers, so it must be tested before the search dereferences
// it.
bool Covers(const TripeaksCardPositionInfo& covered, int coverId)
{
    return covered.OverlapsId &&
           std::find(covered.OverlapsId->begin(), covered.OverlapsId->end(), coverId) != covered.OverlapsId->end();
}

// Each test gets its own preference file, so no test sees another's "TripeaksLayouts".
class TripeaksLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device seed;
        // The random number keeps test processes running at the same time out of each other's
        // folders.
        _folder = std::filesystem::temp_directory_path() / ("tripeaks_layouts_" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
        // A fatal failure here skips the test body, so no test runs against a store that did not
        // open. TearDown still runs.
        ASSERT_TRUE(PlayerPrefs::Open(_folder / "prefs.db"));
        // Throws away anything logged before the test body starts, since the tests compare exact
        // counts.
        Debug::TakeRecentProblems();
    }

    void TearDown() override
    {
        // The store has to be closed before its folder goes, because some platforms refuse to
        // delete an open file.
        PlayerPrefs::Close();
        // The overload taking an error code does not throw, so a folder that cannot be removed
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // Layouts with the given ids, each with one slot whose id is the layout id * 10.
    static std::unique_ptr<TripeaksLayoutContainer> Container(const std::vector<int>& ids, int defaultId)
    {
        auto container = std::make_unique<TripeaksLayoutContainer>();
        for (int id : ids)
        {
            TripeaksLayoutData layout;
            layout.LayoutId = id;
            // A defaultId that is not among the ids, such as 0 in Container({3, 1, 2}, 0), gives a
            // container with no default layout.
            layout.IsDefault = id == defaultId;
            layout.Infos = std::vector<TripeaksCardPositionInfo>{Slot(id * 10, 0)};
            container->Layouts.push_back(layout);
        }
        return container;
    }

    // Calling this empties the log, so a second call counts only what was logged in between. Loops
    // rely on this to expect the same count in each pass.
    static std::size_t ProblemsLogged() { return Debug::TakeRecentProblems().size(); }

    std::filesystem::path _folder;
};

// --- The shipped layouts ---------------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, ShippedFileHoldsAtLeastFourLayoutsWithUniqueIdsAndExactlyOneDefault)
{
    auto container = TripeaksLayoutContainer::LoadFromFile(ShippedLayoutsFile());
    EXPECT_EQ(ProblemsLogged(), 0u);
    ASSERT_GE(container->Layouts.size(), 4u);
    std::set<int> ids;
    int defaults = 0;
    for (const auto& layout : container->Layouts)
    {
        EXPECT_GE(layout.LayoutId, 1);
        // The second member of the insert result is false when the id was already in the set,
        // which is how a repeat shows.
        EXPECT_TRUE(ids.insert(layout.LayoutId).second) << "layout id " << layout.LayoutId << " repeats";
        EXPECT_TRUE(layout.IsEnabled);
        EXPECT_EQ(layout.Preview, "Sprites/Tripeaks/Previews/Preview_" + std::to_string(layout.LayoutId));
        defaults += layout.IsDefault ? 1 : 0;
    }
    EXPECT_EQ(defaults, 1);
    container->SetDefaultLayout();
    ASSERT_NE(container->CurrentLayout, nullptr);
    EXPECT_EQ(container->CurrentLayout->LayoutId, 1);
}

TEST_F(TripeaksLayoutsTest, ShippedDefaultIsTheClassicThreePeaksWithRowsOfThreeSixNineAndTen)
{
    auto container = TripeaksLayoutContainer::LoadFromFile(ShippedLayoutsFile());
    const auto* classic = container->LoadLayout(1);
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(classic->Infos);
    // Indexed by layer, where 0 is nearest the front. The peaks are the deepest layer, so the rows
    // 3, 6, 9 and 10 of the test name come out reversed as {10, 9, 6, 3}, 28 slots in all.
    std::vector<int> perLayer(4, 0);
    for (const auto& info : *classic->Infos)
    {
        // These are fatal checks because the layer is used as an index just below, and a negative
        // one cast to size_t would point far outside the vector.
        ASSERT_GE(info.Layer, 0);
        ASSERT_LE(info.Layer, 3);
        ++perLayer[static_cast<std::size_t>(info.Layer)];
    }
    EXPECT_EQ(perLayer, (std::vector<int>{10, 9, 6, 3}));
}

TEST_F(TripeaksLayoutsTest, EveryShippedLayoutFitsTheDealAndTheTableArea)
{
    auto container = TripeaksLayoutContainer::LoadFromFile(ShippedLayoutsFile());
    for (const auto& layout : container->Layouts)
    {
        SCOPED_TRACE("layout " + std::to_string(layout.LayoutId));
        ASSERT_TRUE(layout.Infos);
        EXPECT_FALSE(layout.Infos->empty());
        // The loader drops a layout of 52 slots, as the test of malformed layouts shows, so 51 is
        // the most that can be played.
        EXPECT_LE(layout.Infos->size(), 51u);
        std::set<int> slotIds;
        int previousLayer = layout.Infos->front().Layer;
        for (const auto& info : *layout.Infos)
        {
            SCOPED_TRACE(info.ToOneLineFormat());
            EXPECT_GE(info.Id, 1);
            EXPECT_TRUE(slotIds.insert(info.Id).second) << "slot id repeats";
            // Layers may stay level or fall from one slot to the next: 3, 3, 2, 0 passes, while 2,
            // 3 fails at the second slot. The first slot is compared with its own layer and so
            // passes.
            EXPECT_LE(info.Layer, previousLayer) << "slots must come deepest layer first";
            previousLayer = info.Layer;
            EXPECT_GE(info.Layer, 0);
            EXPECT_EQ(info.AnchoredPos.X, std::round(info.AnchoredPos.X));
            EXPECT_EQ(info.AnchoredPos.Y, std::round(info.AnchoredPos.Y));
            EXPECT_EQ(info.AnchoredPos.Z, 0);
            // Half a card is added because the position is the card's centre; the card's outer
            // edge, not its centre, has to stay inside the table.
            EXPECT_LE(std::fabs(info.AnchoredPos.X) + CARD_WIDTH / 2, AREA_WIDTH / 2);
            EXPECT_LE(std::fabs(info.AnchoredPos.Y) + CARD_HEIGHT / 2, AREA_HEIGHT / 2);
        }
    }
}

// Checks both directions for each slot: what is listed must really lie on it, and what really lies
// on it must be listed. Either half alone would let a cover list be too short or too long.
TEST_F(TripeaksLayoutsTest, EveryShippedCoverListIsExactlyTheCardsSeenLyingOnTheSlot)
{
    auto container = TripeaksLayoutContainer::LoadFromFile(ShippedLayoutsFile());
    for (const auto& layout : container->Layouts)
    {
        SCOPED_TRACE("layout " + std::to_string(layout.LayoutId));
        ASSERT_TRUE(layout.Infos);
        const auto& infos = *layout.Infos;
        for (const auto& slot : infos)
        {
            SCOPED_TRACE(slot.ToOneLineFormat());
            // Every listed cover exists one layer nearer the front and really overlaps the slot on screen.
            if (slot.OverlapsId)
            {
                std::set<int> listed(slot.OverlapsId->begin(), slot.OverlapsId->end());
                // The set folds repeated ids together, so its size falls below the list's as soon
                // as one repeats.
                EXPECT_EQ(listed.size(), slot.OverlapsId->size()) << "a cover id repeats";
                for (int coverId : *slot.OverlapsId)
                {
                    // An unknown id yields the layout's default info, whose Id is 0, rather than
                    // an error. Comparing the ids therefore exposes a cover that does not exist,
                    // as shipped slot ids start at 1.
                    auto cover = layout.GetInfoById(coverId);
                    EXPECT_EQ(cover.Id, coverId) << "cover " << coverId << " is no slot of this layout";
                    EXPECT_EQ(cover.Layer, slot.Layer - 1) << "cover " << coverId;
                    EXPECT_TRUE(RectanglesIntersect(cover, slot)) << "cover " << coverId << " does not touch it";
                }
            }
            // Every card drawn over this one from nearer the front is listed, and none lies two layers away.
            for (const auto& other : infos)
            {
                // The slot itself must be passed over, since it would intersect itself and fail
                // the check on equal layers.
                if (other.Id == slot.Id || !RectanglesIntersect(other, slot))
                {
                    continue;
                }
                EXPECT_NE(other.Layer, slot.Layer) << other.ToOneLineFormat() << " overlaps within its layer";
                // Deeper cards are left out here, because the same pair is checked when the outer
                // loop reaches the deeper card as the slot.
                if (other.Layer < slot.Layer)
                {
                    // A slot on layer 2 may be overlapped by cards of layer 1 but not of layer 0,
                    // so a card's covers all lie in the next layer forward.
                    EXPECT_EQ(other.Layer, slot.Layer - 1) << other.ToOneLineFormat() << " skips a layer";
                    EXPECT_TRUE(Covers(slot, other.Id)) << other.ToOneLineFormat() << " is missing";
                }
            }
        }
    }
}

TEST_F(TripeaksLayoutsTest, SavedContainerLoadsBackEqual)
{
    auto shipped = TripeaksLayoutContainer::LoadFromFile(ShippedLayoutsFile());
    // The copy is made to differ from the shipped pattern: one layout gets an unusual preview path
    // and another has no slot list at all. Both must survive writing and reading.
    shipped->Layouts[1].Preview = "Sprites/Elsewhere/Picture";
    shipped->Layouts[2].Infos.reset();
    ASSERT_TRUE(shipped->SaveToFile(_folder / "copy.json"));

    auto reloaded = TripeaksLayoutContainer::LoadFromFile(_folder / "copy.json");
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(reloaded->Layouts.size(), shipped->Layouts.size());
    for (std::size_t i = 0; i < shipped->Layouts.size(); ++i)
    {
        EXPECT_EQ(reloaded->Layouts[i], shipped->Layouts[i]) << "layout index " << i;
    }
}

// --- The layouts in play: saved by the editor, else shipped ------------------------------------------------------

class LayoutsInPlayTest : public TripeaksLayoutsTest
{
protected:
    void SetUp() override
    {
        // The base set-up must come first, since it creates the folder that everything below is
        // placed in.
        TripeaksLayoutsTest::SetUp();
        // The paths are global to the process, so the old ones are kept here and put back in
        // TearDown for the tests that follow.
        _dataPath = Platform::Application::DataPath();
        _persistentDataPath = Platform::Application::PersistentDataPath();
        std::filesystem::create_directories(_folder / "assets" / "Tripeaks");
        std::filesystem::copy_file(ShippedLayoutsFile(),
                                   _folder / "assets" / "Tripeaks" / "TripeaksLayoutContainer.json");
        // An output stream does not create missing folders, so the one for the saved layouts is
        // made in advance. No saved file is written yet, which leaves the shipped layouts in play
        // at first.
        std::filesystem::create_directories(_folder / "user" / "Tripeaks");
        Platform::Application::SetDataPath(_folder / "assets");
        Platform::Application::SetPersistentDataPath(_folder / "user");
        // Taken from the file rather than written as a number, so adding a shipped layout does not
        // break the tests that compare with it.
        _shippedCount = TripeaksLayoutContainer::LoadFromFile(ShippedLayoutsFile())->Layouts.size();
        Debug::TakeRecentProblems();
    }

    void TearDown() override
    {
        Platform::Application::SetDataPath(_dataPath);
        Platform::Application::SetPersistentDataPath(_persistentDataPath);
        TripeaksLayoutsTest::TearDown();
    }

    static void WriteSaved(const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load. Opening it also cuts off earlier content, which lets a loop write one
        // case after another.
        std::ofstream(TripeaksLayoutContainer::SavedFile(), std::ios::binary) << text;
    }

    std::size_t _shippedCount = 0;
    std::filesystem::path _dataPath;
    std::filesystem::path _persistentDataPath;
};

TEST_F(LayoutsInPlayTest, WithoutSavedLayoutsTheShippedOnesArePlayed)
{
    EXPECT_EQ(TripeaksLayoutContainer::LoadInPlay()->Layouts.size(), _shippedCount);
    EXPECT_EQ(ProblemsLogged(), 0u);
}

TEST_F(LayoutsInPlayTest, SavedLayoutsArePlayedInPlaceOfTheShippedOnes)
{
    WriteSaved(R"({"Layouts": [{"LayoutId": 9, "IsDefault": true, "Infos": [
        {"Layer": 0, "Id": 1, "AnchoredPos": {"X": 0, "Y": 0, "Z": 0}}]}]})");
    // One layout with id 9 cannot be mistaken for the shipped set, which holds at least four.
    const auto played = TripeaksLayoutContainer::LoadInPlay();
    ASSERT_EQ(played->Layouts.size(), 1u);
    EXPECT_EQ(played->Layouts.front().LayoutId, 9);
    EXPECT_EQ(ProblemsLogged(), 0u);
}

TEST_F(LayoutsInPlayTest, SavedLayoutsThatDoNotReadLeaveTheShippedOnesInPlayWithOneErrorLine)
{
    const std::string goodLayout =
        R"({"LayoutId": 9, "Infos": [{"Layer": 0, "Id": 1, "AnchoredPos": {"X": 0, "Y": 0}}]})";
    // The cases are an empty file, text cut off midway, no layouts, a good layout beside a
    // malformed one, and two layouts with one id. The last two show that saved layouts are taken
    // whole or not at all, whereas LoadFromText keeps the good layouts and skips the bad.
    for (const std::string& text :
         {std::string(""), std::string("{\"Layouts\": [{\"LayoutId\": "), std::string("{\"Layouts\": []}"),
          "{\"Layouts\": [" + goodLayout + ", {\"LayoutId\": \"ten\"}]}",
          "{\"Layouts\": [" + goodLayout + ", " + goodLayout + "]}"})
    {
        SCOPED_TRACE(text);
        WriteSaved(text);
        EXPECT_EQ(TripeaksLayoutContainer::LoadInPlay()->Layouts.size(), _shippedCount);
        const std::vector<std::string> problems = Debug::TakeRecentProblems();
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the line begins with the prefix.
        EXPECT_EQ(problems[0].rfind("error: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(TripeaksLayoutContainer::SavedFile().string()), std::string::npos) << problems[0];
    }
}

// --- Loading failures ------------------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, MissingLayoutFileGivesAnEmptyContainerAndOneErrorLine)
{
    // A failed load still returns a container, so callers can go on without a null check and find
    // no layouts in it.
    auto container = TripeaksLayoutContainer::LoadFromFile(_folder / "absent.json");
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->Layouts.empty());
    EXPECT_EQ(ProblemsLogged(), 1u);
}

TEST_F(TripeaksLayoutsTest, LayoutTextThatIsNoContainerGivesAnEmptyContainer)
{
    // The first two are not JSON, while the others are valid JSON of the wrong shape. Each is
    // reported once.
    for (const char* text : {"", "not json", "[1,2]", "{\"Layouts\": 3}", "{\"Other\": []}"})
    {
        SCOPED_TRACE(text);
        EXPECT_TRUE(TripeaksLayoutContainer::LoadFromText(text)->Layouts.empty());
        EXPECT_EQ(ProblemsLogged(), 1u);
    }
}

TEST_F(TripeaksLayoutsTest, MalformedLayoutIsSkippedAndTheOthersAreKept)
{
    std::string tooManySlots;
    // Builds 52 otherwise valid slots, so the number of slots is the one thing wrong with the
    // second layout.
    for (int id = 1; id <= 52; ++id)
    {
        tooManySlots += (id > 1 ? "," : "") + std::string(R"({"Layer":0,"Id":)") + std::to_string(id) +
                        R"(,"AnchoredPos":{"X":0,"Y":0}})";
    }
    const std::vector<std::string> layouts = {
        R"({"LayoutId":1,"IsDefault":true,"Infos":[]})",
        R"({"LayoutId":2,"Infos":[)" + tooManySlots + "]}",
        R"({"LayoutId":3,"Infos":[{"Layer":0,"Id":1,"AnchoredPos":{"X":"left"}}]})",
        R"({"LayoutId":1})",
        R"({"LayoutId":4,"Infos":[{"Layer":1,"Id":7,"AnchoredPos":{"X":-52,"Y":70},"OverlapsId":[5,6]}]})",
    };
    std::string text = R"({"Layouts":[)";
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        text += (i > 0 ? "," : "") + layouts[i];
    }
    auto container = TripeaksLayoutContainer::LoadFromText(text + "]}");
    // Of the five, the first stays, since an empty slot list is allowed, and so does the last. The
    // second has too many slots, the third has text as a coordinate and the fourth repeats id 1,
    // which gives two layouts and three logged problems.
    ASSERT_EQ(container->Layouts.size(), 2u);
    EXPECT_EQ(container->Layouts[0].LayoutId, 1);
    EXPECT_EQ(container->Layouts[1].LayoutId, 4);
    EXPECT_EQ(ProblemsLogged(), 3u);
    const auto slot = container->Layouts[1].GetInfoById(7);
    // The text gives no Z, which reads as 0. Covers 5 and 6 are not slots of this layout, yet they
    // load, so cover ids are not checked against the slots at load.
    EXPECT_EQ(slot.AnchoredPos, CardPosition(-52.0f, 70.0f, 0.0f));
    ASSERT_TRUE(slot.OverlapsId);
    EXPECT_EQ(*slot.OverlapsId, (std::vector<int>{5, 6}));
}

TEST_F(TripeaksLayoutsTest, CoordinatesFarOffTheTableAreRefusedAtLoad)
{
    // 1e39 and -1e300 are beyond the range of a float. -100001 would fit in one but is still
    // refused, while -100000 and 99999.5 are accepted, so the limit is a distance from the table
    // and not the float range.
    const std::vector<std::string> layouts = {
        R"({"LayoutId":1,"Infos":[{"Layer":0,"Id":1,"AnchoredPos":{"X":1e39,"Y":0}}]})",
        R"({"LayoutId":2,"Infos":[{"Layer":0,"Id":1,"AnchoredPos":{"X":0,"Y":-100001}}]})",
        R"({"LayoutId":3,"Infos":[{"Layer":0,"Id":1,"AnchoredPos":{"X":0,"Y":0,"Z":-1e300}}]})",
        R"({"LayoutId":4,"Infos":[{"Layer":0,"Id":1,"AnchoredPos":{"X":-100000,"Y":99999.5}}]})",
    };
    std::string text = R"({"Layouts":[)";
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        text += (i > 0 ? "," : "") + layouts[i];
    }
    auto container = TripeaksLayoutContainer::LoadFromText(text + "]}");
    ASSERT_EQ(container->Layouts.size(), 1u);
    EXPECT_EQ(container->Layouts[0].LayoutId, 4);
    EXPECT_EQ(ProblemsLogged(), 3u);
    // JSON has no way to write infinity, and writers often put null in its place, so a null here
    // would betray a coordinate that had overflowed.
    EXPECT_EQ(container->ToJson().find("null"), std::string::npos);
}

// --- Slots -----------------------------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, NewSlotsHaveNoCoverList)
{
    for (const auto& info : {TripeaksCardPositionInfo(), TripeaksCardPositionInfo(7),
                             TripeaksCardPositionInfo(7, Platform::Vector3(1, 2, 3))})
    {
        EXPECT_EQ(info.Layer, 0);
        EXPECT_EQ(info.OverlapsId, nullptr);
    }
    EXPECT_EQ(TripeaksCardPositionInfo(7, Platform::Vector3(1, 2, 3)).AnchoredPos, CardPosition(1.0f, 2.0f, 3.0f));
}

TEST_F(TripeaksLayoutsTest, CopiedSlotSharesItsCoverListButNotItsPosition)
{
    // The cover list is held by a shared pointer, so the push through the copy reaches the
    // original too, while the position is a plain value. Code that edits a copied slot's covers
    // has to allow for this.
    auto original = Slot(4, 1, {1, 2});
    auto copy = original;
    copy.OverlapsId->push_back(3);
    copy.AnchoredPos.X = 99;
    EXPECT_EQ(*original.OverlapsId, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(original.AnchoredPos.X, 0);
}

TEST_F(TripeaksLayoutsTest, SlotTextsShowIdLayerAndPosition)
{
    struct Case
    {
        float X;
        float Y;
        const char* OneLine;
    };
    // Whole numbers print without decimals, 12.5 keeps its fraction, and negative zero must not
    // show up as "-0".
    for (const auto& c : {Case{-52, 70, "ID:4 L:1 X:-52 Y:70"}, Case{12.5f, -0.0f, "ID:4 L:1 X:12.5 Y:0"}})
    {
        auto info = Slot(4, 1);
        info.AnchoredPos = CardPosition(c.X, c.Y, 0.0f);
        EXPECT_EQ(info.ToOneLineFormat(), c.OneLine);
    }
    auto info = Slot(4, 1);
    info.AnchoredPos = CardPosition(-52, 70);
    EXPECT_EQ(info.ToInterpolatedFormat(), "ID:4\nL:1\nX:-52\nY:70");
}

// --- Layout slot operations ------------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, IndexLookupGivesTheLastSlotAtCountMinusOneAndTheDefaultInfoPastIt)
{
    TripeaksLayoutData layout;
    layout.Infos = std::vector<TripeaksCardPositionInfo>{Slot(1, 1), Slot(2, 0), Slot(3, 0)};
    EXPECT_EQ(layout.GetInfoByindex(2).Id, 3);
    // The count itself, a negative index and one far past the end give the default info instead of
    // reading outside the list. A layout without any slot list does the same.
    for (int index : {3, -1, 100})
    {
        EXPECT_EQ(layout.GetInfoByindex(index), layout.DefaultInfo) << index;
    }
    EXPECT_EQ(layout.DefaultInfo.Id, 0);
    EXPECT_EQ(layout.DefaultInfo.OverlapsId, nullptr);
    EXPECT_EQ(TripeaksLayoutData().GetInfoByindex(0), TripeaksLayoutData().DefaultInfo);
}

TEST_F(TripeaksLayoutsTest, IdLookupGivesTheFirstMatchOrTheDefaultInfo)
{
    TripeaksLayoutData layout;
    // Two slots share id 5 and differ in layer, so the layer found tells which one was returned.
    layout.Infos = std::vector<TripeaksCardPositionInfo>{Slot(5, 2), Slot(5, 1), Slot(6, 0)};
    EXPECT_EQ(layout.GetInfoById(5).Layer, 2);
    EXPECT_EQ(layout.GetInfoById(9), layout.DefaultInfo);
    EXPECT_EQ(TripeaksLayoutData().GetInfoById(5), TripeaksLayoutData().DefaultInfo);
}

TEST_F(TripeaksLayoutsTest, OrderByLayersPutsDeeperLayersFirstAndKeepsTiesInOrder)
{
    TripeaksLayoutData layout;
    // The layers are 0, 2, 1, 2. Slots 2 and 4 tie at layer 2 and keep their list order, giving 2,
    // 4, 3, 1, so the sort has to be stable.
    layout.Infos = std::vector<TripeaksCardPositionInfo>{Slot(1, 0), Slot(2, 2), Slot(3, 1), Slot(4, 2)};
    layout.OrderByLayers();
    EXPECT_EQ(Ids(*layout.Infos), (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(TripeaksLayoutsTest, OrderByOverlapsPutsMostCoveredFirstAndKeepsTiesInOrder)
{
    TripeaksLayoutData layout;
    // The slots have 0, 1, 2 and 1 covers. Slot 3 comes first, 2 and 4 tie and stay in order, and
    // slot 1 comes last.
    layout.Infos =
        std::vector<TripeaksCardPositionInfo>{Slot(1, 0), Slot(2, 1, {9}), Slot(3, 1, {8, 9}), Slot(4, 1, {7})};
    layout.OrderByOverlaps();
    EXPECT_EQ(Ids(*layout.Infos), (std::vector<int>{3, 2, 4, 1}));
}

TEST_F(TripeaksLayoutsTest, CopyPosShiftsSlotAndCoverIdsByOneEvenForSharedLists)
{
    TripeaksLayoutData layout;
    auto slot = Slot(4, 1, {1, 2});
    // Both slots point at one cover list. Shifting it once per slot would give {3, 4}; the
    // expected {2, 3} needs each distinct list to be shifted once.
    layout.Infos = std::vector<TripeaksCardPositionInfo>{slot, slot};
    layout.CopyPos();
    for (const auto& info : *layout.Infos)
    {
        EXPECT_EQ(info.Id, 5);
        EXPECT_EQ(*info.OverlapsId, (std::vector<int>{2, 3}));
    }
}

TEST_F(TripeaksLayoutsTest, ChangePosMovesTheWholeLayout150Down)
{
    TripeaksLayoutData layout;
    auto slot = Slot(1, 0);
    slot.AnchoredPos = CardPosition(10, 70);
    layout.Infos = std::vector<TripeaksCardPositionInfo>{slot};
    // Y goes from 70 to 70 - 150 = -80, and X stays at 10.
    layout.ChangePos();
    EXPECT_EQ(layout.Infos->front().AnchoredPos, CardPosition(10, -80));
}

TEST_F(TripeaksLayoutsTest, SingleAssetLayoutHasTheSameSlotOperations)
{
    TripeaksLayout layout;
    layout.Infos = std::vector<TripeaksCardPositionInfo>{Slot(1, 0), Slot(4, 2, {1, 2}), Slot(3, 1)};
    layout.OrderByLayers();
    EXPECT_EQ(Ids(*layout.Infos), (std::vector<int>{4, 3, 1}));
    layout.CopyPos();
    // Slot 4 has become slot 5, so it is looked up by its new id, and its covers {1, 2} have moved
    // along with it.
    EXPECT_EQ(*layout.GetInfoById(5).OverlapsId, (std::vector<int>{2, 3}));
    EXPECT_EQ(layout.GetInfoByindex(3), layout.DefaultInfo);
}

// --- Active layouts --------------------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, FirstStartActivatesAndStoresEveryLayout)
{
    auto container = Container({1, 2, 3, 4}, 1);
    // The store is new, so nothing is saved under the key. That counts as a first start and not as
    // a problem, hence the empty log.
    container->GetLayoutsSettings();
    EXPECT_EQ(container->ActiveLayouts, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(PlayerPrefs::GetString(KEY), "[1,2,3,4]");
    EXPECT_EQ(ProblemsLogged(), 0u);
}

TEST_F(TripeaksLayoutsTest, StoredSingleLayoutIsDealtByEveryRandomChoiceButNotByTheDefaultChoice)
{
    PlayerPrefs::SetString(KEY, "[2]");
    auto container = Container({1, 2, 3}, 1);
    container->GetLayoutsSettings();
    // The default choice does not consult the active set: layout 1 is chosen although 2 alone is
    // active.
    container->SetDefaultLayout();
    EXPECT_EQ(container->CurrentLayout->LayoutId, 1);
    for (unsigned seed = 0; seed < 20; ++seed)
    {
        Platform::Random::InitState(seed);
        container->SetRandomLayout();
        EXPECT_EQ(container->CurrentLayout->LayoutId, 2);
    }
}

TEST_F(TripeaksLayoutsTest, RandomChoiceDrawsOnlyAndEveryActiveLayout)
{
    auto container = Container({1, 2, 3}, 1);
    container->ActiveLayouts = {1, 3};
    std::set<int> drawn;
    // Fixed seeds make the draws repeatable, and 50 of them give both active layouts ample chance
    // to appear. Layout 2 exists but is inactive, so drawing it would fail the comparison.
    for (unsigned seed = 0; seed < 50; ++seed)
    {
        Platform::Random::InitState(seed);
        container->SetRandomLayout();
        drawn.insert(container->CurrentLayout->LayoutId);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 3}));
}

TEST_F(TripeaksLayoutsTest, UnusableStoredSetFallsBackToEveryLayoutActiveAndSaved)
{
    // A well-formed array of some 100000 characters that names layout 1 over and over. If it were
    // accepted, the active set would be {1} instead of all three.
    std::string huge = "[1";
    while (huge.size() < 100000)
    {
        huge += ",1";
    }
    huge += "]";
    // Besides broken text there is the wrong JSON type, an element that is text, a fraction, a
    // number too large for a 32-bit int, an empty set and ids that match no layout. A single bad
    // element spoils the whole set, as in [1,"2"], even though layout 1 exists.
    for (const std::string& stored :
         {std::string("not json"), std::string("{\"ids\":[1]}"), std::string("[1,\"2\"]"), std::string("[1.5]"),
          std::string("[1,99999999999]"), std::string("[]"), std::string("[7,8]"), huge})
    {
        SCOPED_TRACE(stored.substr(0, 40));
        PlayerPrefs::SetString(KEY, stored);
        auto container = Container({1, 2, 3}, 1);
        container->GetLayoutsSettings();
        EXPECT_EQ(container->ActiveLayouts, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(PlayerPrefs::GetString(KEY), "[1,2,3]");
        EXPECT_EQ(ProblemsLogged(), 1u);
    }
}

TEST_F(TripeaksLayoutsTest, StoredIdsOfMissingLayoutsAreDroppedAndTheRestKept)
{
    // Ids 3 and 1 match layouts and 9 does not. Unlike an element of the wrong type, an unknown id
    // costs only itself, with one problem logged.
    PlayerPrefs::SetString(KEY, "[3, 9, 1]");
    auto container = Container({1, 2, 3}, 1);
    container->GetLayoutsSettings();
    EXPECT_EQ(container->ActiveLayouts, (std::set<int>{1, 3}));
    EXPECT_EQ(ProblemsLogged(), 1u);
}

TEST_F(TripeaksLayoutsTest, ContainerWithoutLayoutsLeavesTheStoredSetAlone)
{
    PlayerPrefs::SetString(KEY, "[2]");
    TripeaksLayoutContainer empty;
    // With no layouts, the fallback of activating them all would store an empty set over the
    // player's choice. The stored text must therefore stay as it was, so a failed load does not
    // lose it.
    empty.GetLayoutsSettings();
    EXPECT_TRUE(empty.ActiveLayouts.empty());
    EXPECT_EQ(PlayerPrefs::GetString(KEY), "[2]");
    empty.SetDefaultLayout();
    empty.SetRandomLayout();
    EXPECT_EQ(empty.CurrentLayout, nullptr);
    EXPECT_EQ(empty.GetInfoByIndex(0).Id, 0);
}

TEST_F(TripeaksLayoutsTest, SwitchingLayoutsReportsChangesAndSavesAsAnIntegerArray)
{
    auto container = Container({1, 2, 3}, 1);
    container->ActiveLayouts = {1, 2, 3};
    // The return value tells whether the set changed, so repeating a removal or an addition gives
    // false.
    EXPECT_TRUE(container->RemoveLayout(2));
    EXPECT_FALSE(container->RemoveLayout(2));
    EXPECT_FALSE(container->IsActiveLayout(2));
    container->SaveLayouts();
    EXPECT_EQ(PlayerPrefs::GetString(KEY), "[1,3]");
    EXPECT_TRUE(container->AddLayout(2));
    EXPECT_FALSE(container->AddLayout(2));
    EXPECT_FALSE(container->HasOneOrLessLayout());
    container->ActiveLayouts = {3};
    EXPECT_TRUE(container->HasOneOrLessLayout());
}

// --- Choosing the layout in play -------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, DefaultChoiceWithoutADefaultLayoutTakesTheFirstLayout)
{
    // The ids are out of order on purpose: the fallback takes the first layout in the list, id 3,
    // and not the lowest id. No layout is marked as default, because none has id 0.
    auto container = Container({3, 1, 2}, 0);
    container->SetDefaultLayout();
    ASSERT_NE(container->CurrentLayout, nullptr);
    EXPECT_EQ(container->CurrentLayout->LayoutId, 3);
    EXPECT_EQ(ProblemsLogged(), 1u);
}

TEST_F(TripeaksLayoutsTest, RandomChoiceOfAnIdWithoutALayoutTakesTheFirstLayout)
{
    auto container = Container({3, 1, 2}, 1);
    // Written straight into the set, since GetLayoutsSettings would have dropped an id that has no
    // layout.
    container->ActiveLayouts = {99};
    container->SetRandomLayout();
    ASSERT_NE(container->CurrentLayout, nullptr);
    EXPECT_EQ(container->CurrentLayout->LayoutId, 3);
    EXPECT_EQ(ProblemsLogged(), 1u);
}

TEST_F(TripeaksLayoutsTest, ChoosingAnUnknownLayoutKeepsTheOneInPlayAndSaysSo)
{
    auto container = Container({1, 2}, 1);
    // A failed choice changes nothing: the pointer stays null before the first success, and stays
    // on layout 2 after it.
    EXPECT_FALSE(container->SetCurrentLayout(5));
    EXPECT_EQ(container->CurrentLayout, nullptr);
    EXPECT_TRUE(container->SetCurrentLayout(2));
    EXPECT_FALSE(container->SetCurrentLayout(5));
    EXPECT_EQ(container->CurrentLayout->LayoutId, 2);
    EXPECT_TRUE(container->HasLayout(1));
    EXPECT_FALSE(container->HasLayout(5));
}

TEST_F(TripeaksLayoutsTest, ContainerLookupsReadTheLayoutInPlay)
{
    auto container = Container({1, 2}, 1);
    // Layout 1 holds slot 10 and layout 2 holds slot 20. Before a choice is made no slot is found,
    // and afterwards the other layout's slot 10 stays out of reach.
    EXPECT_EQ(container->GetInfoById(20).Id, 0);
    container->SetCurrentLayout(2);
    EXPECT_EQ(container->GetInfoById(20).Id, 20);
    EXPECT_EQ(container->GetInfoById(10).Id, 0);
    EXPECT_EQ(container->GetInfoByIndex(0).Id, 20);
    EXPECT_EQ(container->GetInfoByIndex(1).Id, 0);
}

// --- Editing ---------------------------------------------------------------------------------------------------

TEST_F(TripeaksLayoutsTest, NewPuzzlesAreNumberedOnAndOnlyTheFirstIsDefault)
{
    TripeaksLayoutContainer container;
    auto& first = container.CreateNewPuzzle();
    EXPECT_EQ(first.LayoutId, 1);
    EXPECT_TRUE(first.IsDefault);
    EXPECT_TRUE(first.IsEnabled);
    EXPECT_TRUE(first.Preview.empty());
    ASSERT_TRUE(first.Infos);
    EXPECT_TRUE(first.Infos->empty());
    // Makes CurrentLayout point at the first layout, so that the later appends can be shown to
    // leave that pointer valid.
    container.SetCurrentLayout(1);
    auto& second = container.CreateNewPuzzle();
    EXPECT_EQ(second.LayoutId, 2);
    EXPECT_FALSE(second.IsDefault);
    // Enough appends to make a vector move its elements several times. Layouts must be a container
    // that keeps references valid when it grows, because CurrentLayout and the references returned
    // by CreateNewPuzzle point into it.
    for (int i = 0; i < 40; ++i)
    {
        container.CreateNewPuzzle();
    }
    EXPECT_EQ(container.CurrentLayout, &container.Layouts.front()) << "appending must not move existing layouts";
    EXPECT_EQ(&first, &container.Layouts.front());
}

TEST_F(TripeaksLayoutsTest, ClearingALayoutLeavesItAnEmptySlotList)
{
    auto container = Container({1, 2}, 1);
    container->ClearLayoutById(2);
    // Clearing an unknown id does nothing. The cleared layout keeps a slot list with no slots in
    // it, which is not the same as having no list.
    container->ClearLayoutById(9);
    ASSERT_TRUE(container->LoadLayout(2)->Infos);
    EXPECT_TRUE(container->LoadLayout(2)->Infos->empty());
    EXPECT_EQ(container->LoadLayout(1)->SlotCount(), 1);
    EXPECT_EQ(container->LoadLayout(9), nullptr);
}

} // namespace
