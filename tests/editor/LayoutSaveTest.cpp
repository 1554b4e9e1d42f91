/*
 * Runs the layout editor scene through saving, exporting and refusing layouts, then reads the
 * files back through TripeaksLayoutContainer to see what the table would get. Tests that need a
 * layout build layout 5 with BuildSmallPeak, act on the editor, and compare the loaded card infos
 * with those still held by the editor. Errors() hands over the messages gathered since its last
 * call, so each call also clears the way for the next check.
 */
#include "EditorSceneFixture.h"

#include "editor/PreviewTool.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/VisualiseElement.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using Kerrowan::TripeaksLayoutCreator;
using Kerrowan::Controller::TripeaksLayoutContainer;
using Platform::HeadlessDriver;
using Platform::PlayerPrefs;

namespace
{

// Reads in one go through the stream buffer, so line breaks and spaces come out as they are. A
// file that cannot be opened gives an empty string, not an exception.
std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Subfolders are skipped. The iterator gives entries in no fixed order, so a comparison with more
// than one name would have to sort first, and it throws when the folder does not exist.
std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

class LayoutSaveTest : public EditorSceneTest
{
protected:
    // The base set-up has to run before the editor can be opened. A fatal failure here keeps the
    // test body from running, so the tests can use the editor without checking it for null.
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
    }

    // Layout 5: two cards on layer 1 under one on layer 0, with their covers worked out.
    void BuildSmallPeak()
    {
        // The cards get the ids 1, 2 and 3 in the order they are added, so the covering card on
        // layer 0 is number 3. The tests rely on that order.
        editor->CreateNewLayout();
        AddCardAt(*editor, 1, -60, 0);
        AddCardAt(*editor, 1, 60, 0);
        AddCardAt(*editor, 0, 0, -40);
        editor->ValidateLayers();
        // Drops whatever was reported while building, so that a test counts only the errors of its
        // own steps.
        Errors();
    }

    static std::filesystem::path Saved() { return TripeaksLayoutContainer::SavedFile(); }

    TripeaksLayoutCreator* editor = nullptr;
};

TEST_F(LayoutSaveTest, SavedLayoutsAreWhatTheTableReadsNextAndEmptyLayoutsStayOut)
{
    BuildSmallPeak();
    editor->CreateNewLayout(); // layout 6, left without cards
    Errors();
    editor->SaveContainer();
    EXPECT_TRUE(Errors().empty());
    EXPECT_NE(LogText().find("Layout 6 has no cards and is left out of the file."), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(Saved()));
    // The whole list is compared, so a temporary or backup file left beside the saved one would
    // fail here too.
    EXPECT_EQ(FilesIn(Saved().parent_path()), std::vector<std::string>{"TripeaksLayoutContainer.json"});

    const auto played = TripeaksLayoutContainer::LoadInPlay();
    // Layouts 1 to 5 remain: the new layout 5 is kept, and the empty layout 6 is dropped without
    // making the save fail.
    ASSERT_EQ(played->Layouts.size(), 5u);
    const auto* peak = played->LoadLayout(5);
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->Infos, editor->Container->LoadLayout(5)->Infos);
    // Card 3 lies 60 across and 40 down from card 1 and one layer nearer the front, so it is the
    // one cover that card 1 lists.
    EXPECT_EQ(*peak->GetInfoById(1).OverlapsId, std::vector<int>{3});
    EXPECT_EQ(played->LoadLayout(6), nullptr);
}

TEST_F(LayoutSaveTest, ALayoutTheTableCouldNotDealIsNotSavedAndTheLastSaveStays)
{
    BuildSmallPeak();
    editor->SaveContainer();
    // Kept to prove that the refused save below leaves the file's text exactly as it was.
    const std::string before = FileText(Saved());

    // The removed card's id stays in the cover lists until the layers are validated.
    editor->SelectCard(CardOf(3));
    editor->RemoveCard();
    editor->SaveContainer();
    const std::vector<std::string> errors = Errors();
    // Cards 1 and 2 both lay under card 3, yet one message comes out for the layout, and it names
    // card 1.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Layout 5 cannot be dealt: card 1 lists 3 as a cover"), std::string::npos) << errors[0];
    EXPECT_EQ(FileText(Saved()), before);

    // Working the covers out again drops the stale id 3, so the same save now goes through and the
    // text changes, since card 3 is gone from it.
    editor->ValidateLayers();
    editor->SaveContainer();
    EXPECT_TRUE(Errors().empty());
    EXPECT_NE(FileText(Saved()), before);
}

TEST_F(LayoutSaveTest, EverySavedLayoutCanBeReachedAndSwitchedInTheTableLayoutsWindow)
{
    BuildSmallPeak();
    editor->CreateNewLayout();
    // Without a card, layout 6 would be left out of the file and would have no tile to look for.
    AddCardAt(*editor, 0, 0, 0);
    editor->MakeLayoutPreview(); // of layout 6; layout 5 has none
    // The picture is taken only after this many frames, and the layout gets its picture path then.
    // Saving earlier would store layout 6 without a preview.
    driver->Frames(Kerrowan::PreviewTool::FRAMES_BEFORE_CAPTURE);
    editor->SaveContainer();
    ASSERT_TRUE(Errors().empty());
    // Keeps the tutorial from opening over the table and taking the taps.
    PlayerPrefs::SetInt("FirstPlay", 1);
    Platform::SceneManager::LoadScene("TriPeaks");
    driver->Wait(1);
    ASSERT_TRUE(driver->Tap("PlayBtn"));
    driver->Wait(1);
    ASSERT_TRUE(driver->Tap("LayoutSettingBtn"));
    driver->Wait(1);

    // Three rows of pictures: the third lies below the window's view until the view is dragged up.
    Platform::GameObject* view = Platform::GameObject::Find("LayoutsViewport");
    Platform::GameObject* sixth = Platform::GameObject::Find("LayoutsContent/LayoutTile6");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(sixth, nullptr);
    const auto viewCorners = view->Transform().GetWorldCorners();
    // Corner 0 is the bottom left and corner 1 the top left, with y growing upwards. A centre
    // below corner 0 is out of view, and after the drag it must lie between the two.
    EXPECT_LT(HeadlessDriver::CenterOf(*sixth).y, viewCorners[0].y);
    const Platform::Vector2 middle = HeadlessDriver::CenterOf(*view);
    driver->Drag(middle, middle + Platform::Vector2{0, 500});
    driver->Wait(1);
    const float sixthY = HeadlessDriver::CenterOf(*sixth).y;
    EXPECT_GT(sixthY, viewCorners[0].y);
    EXPECT_LT(sixthY, viewCorners[1].y);

    auto* tile = sixth->GetComponent<Kerrowan::Controller::VisualiseElement>();
    ASSERT_NE(tile->VisualImage->GetSprite(), nullptr);
    EXPECT_EQ(std::filesystem::path(tile->VisualImage->GetSprite()->File()).parent_path(),
              _folder / "Sprites" / "Tripeaks" / "Previews");
    EXPECT_EQ(Platform::GameObject::Find("LayoutTile5")
                  ->GetComponent<Kerrowan::Controller::VisualiseElement>()
                  ->VisualImage->GetSprite(),
              nullptr);
    ASSERT_TRUE(tile->CheckMark->Enabled()); // never stored: every layout starts on
    // The mark was checked to be on just before, so finding it off proves that the tap reached
    // this tile and switched it.
    driver->Tap("LayoutsContent/LayoutTile6");
    EXPECT_FALSE(tile->CheckMark->Enabled());
}

TEST_F(LayoutSaveTest, ExportWritesTheContainerToTheTypedFile)
{
    BuildSmallPeak();
    const std::filesystem::path file = _folder / "exported.json";
    std::string typed = " "; // the path with spaces around, as a careless player types it
    typed += file.string();
    typed += ' ';
    Type("ExportPathInput", typed);
    editor->ExportContainer();
    EXPECT_TRUE(Errors().empty());
    // Reading the export with the container's own loader shows that the file can be used, not
    // merely that it was written.
    auto exported = TripeaksLayoutContainer::LoadFromFile(file);
    ASSERT_EQ(exported->Layouts.size(), 5u);
    EXPECT_EQ(exported->LoadLayout(5)->Infos, editor->Container->LoadLayout(5)->Infos);
    EXPECT_FALSE(std::filesystem::exists(Saved())); // the game's own copy is a separate command

    struct Refused
    {
        std::string Typed;
        std::string Says;
    };
    // Two refusals: nothing typed, and a path whose folder is not there. Each round takes its own
    // errors, so exactly one message is expected every time.
    for (const Refused& refused : {Refused{"", "Type the file to export the layouts to."},
                                   Refused{(_folder / "absent" / "x.json").string(), "does not exist"}})
    {
        SCOPED_TRACE(refused.Typed);
        Type("ExportPathInput", refused.Typed);
        editor->ExportContainer();
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(refused.Says), std::string::npos) << errors[0];
    }
}

} // namespace
