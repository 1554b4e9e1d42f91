/*
 * Runs the real Spider scene and measures where its piles end up, first on a fresh deal and then
 * on a crowded late game. StartScene returns the scene's rules engine; the late-game test has
 * LayLateGame re-deal that engine's own cards and runs two frames before measuring. World corners
 * are read as 0 bottom left, 1 top left and 2 top right, with y growing upwards.
 */
#include "GameSceneFixture.h"

#include "app/StateDump.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/HandOrientation.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderDeck.h"

#include <cstdlib>

namespace
{

using namespace Kerrowan::Controller;

class SpiderSceneTest : public GameSceneTest
{
protected:
    // The real scene, started past its first frames with the tutorial already seen: a fresh deal on the table.
    SpiderCardLogic* StartScene()
    {
        Platform::PlayerPrefs::SetInt("FirstPlay", 1);
        Platform::SceneManager::LoadScene("Spider");
        driver->Frames(5);
        // Null when no rules engine is found or it is not Spider's, so each test asserts the
        // result before using it.
        return dynamic_cast<SpiderCardLogic*>(StateDump::FindCardLogic());
    }

    // Where the pictures go: SOLITAIRE_SCREENSHOT_DIR when set, else the test's own folder.
    std::filesystem::path ShotPath(const std::string& name) const
    {
        const char* dir = std::getenv("SOLITAIRE_SCREENSHOT_DIR");
        return (dir != nullptr ? std::filesystem::path(dir) : _folder.Path()) / name;
    }

    static float Bottom(const Card& card) { return card.Owner()->Transform().GetWorldCorners()[0].y; }
};

// A late game: two runs completed, the stock dealt out, two very long columns and short ones.
void LayLateGame(SpiderCardLogic& logic)
{
    std::vector<std::vector<int>> byRank(13);
    // Numbers go in from high to low so that pop_back hands out the lowest first: the first card
    // taken of rank 13 is number 12, the next is 25.
    for (int n = 103; n >= 0; --n)
    {
        byRank[static_cast<std::size_t>(n % 13)].push_back(n);
    }
    // The wanted rank while copies are left, else the next lower one that has some.
    auto take = [&byRank](int rank)
    {
        while (byRank[static_cast<std::size_t>(rank - 1)].empty())
        {
            // Rank 1 wraps to 13. The search ends only while some pool still has a card, which
            // holds because exactly 104 cards are taken in all.
            rank = rank == 1 ? 13 : rank - 1;
        }
        std::vector<int>& pool = byRank[static_cast<std::size_t>(rank - 1)];
        const int n = pool.back();
        pool.pop_back();
        return n;
    };
    for (Deck* deck : logic.AllDeckArray)
    {
        deck->Clear();
    }
    std::size_t next = 0;
    auto put = [&](Deck* deck, int number, bool faceUp)
    {
        // Reuses the scene's card objects in order and renumbers them, so each number from 0 to
        // 103 is used exactly once.
        Card* card = logic.CardsArray[next++];
        card->InitWithNumber(number);
        deck->PushCardArray({card}, faceUp, faceUp ? 1 : 0);
    };
    for (int run = 0; run < 2; ++run)
    {
        for (int rank = 1; rank <= 13; ++rank)
        {
            put(logic.AceDeckArray[static_cast<std::size_t>(run)], take(rank), true);
        }
    }
    // Face-down and face-up counts for each column. They add up to 77, which with the 26 cards of
    // the two runs leaves one card for the last column.
    const std::vector<std::pair<int, int>> columns{{1, 3}, {2, 28}, {0, 2}, {1, 3},  {2, 1},
                                                   {1, 2}, {0, 3},  {1, 2}, {2, 23}, {0, 0}};
    for (std::size_t c = 0; c < columns.size(); ++c)
    {
        const auto [closed, open] = columns[c];
        for (int i = 0; i < closed; ++i)
        {
            put(logic.BottomDeckArray[c], take(13 - static_cast<int>((c + i) % 4)), false);
        }
        for (int i = 0; i < open; ++i)
        {
            // Asks for 13 down to 1 and starts again: i = 12 wants rank 1, i = 13 wants rank 13.
            // Once a rank has run out, take breaks the sequence with another one.
            put(logic.BottomDeckArray[c], take(13 - i % 13), true);
        }
    }
    while (next < 104)
    {
        put(logic.BottomDeckArray[9], take(1), true);
    }
    for (Deck* deck : logic.AllDeckArray)
    {
        deck->UpdateCardsPosition(false);
        deck->UpdateDraggableStatus();
    }
}

TEST_F(SpiderSceneTest, AFreshDealShowsTenColumnsAndTheStockFannedInTheBottomRightCorner)
{
    SpiderCardLogic* logic = StartScene();
    ASSERT_NE(logic, nullptr);
    ASSERT_EQ(logic->AllDeckArray.size(), 19u);
    EXPECT_EQ(logic->PackDeck->CardsCount(), 50);
    EXPECT_EQ(logic->CurrentSpiderSuitsType, Kerrowan::Model::Enum::SpiderSuitsType::FourSuits);
    const nlohmann::json dump = StateDump::Capture();
    // The dump gives the suit type as a number; 2 means FourSuits here, not two suits.
    EXPECT_EQ(dump["suits"], 2);
    EXPECT_EQ(dump["piles"][18]["name"], "Stock");

    const auto stock = logic->PackDeck->Transform().GetWorldCorners();
    const float right = logic->BottomDeckArray.back()->Transform().GetWorldCorners()[2].x;
    EXPECT_FLOAT_EQ(stock[2].x, right) << "the stock lines up with the last column";
    EXPECT_LT(stock[1].y, logic->BottomDeckArray[0]->Transform().GetWorldCorners()[0].y - 500);
    ASSERT_TRUE(driver->Screenshot(ShotPath("spider_fresh.png")));
}

TEST_F(SpiderSceneTest, InALateGameEveryColumnEndsOnTheTableWithItsTopCardClearOfTheStock)
{
    SpiderCardLogic* logic = StartScene();
    ASSERT_NE(logic, nullptr);
    LayLateGame(*logic);
    driver->Frames(2);

    const float tableBottom = Platform::GameObject::Find("CardLayer")->Transform().GetWorldCorners()[0].y;
    const float stockTop = logic->PackDeck->Transform().GetWorldCorners()[1].y;
    // The fan is taken to reach four thirds of a card width left of the stock's rectangle: 120
    // units for a width of 90.
    const float stockLeft = logic->PackDeck->Transform().GetWorldCorners()[0].x - logic->DeckWidth() / 3 * 4;
    // Smallest gap allowed above a card lying on an open one: 22% of the card height, less 0.01
    // for float rounding. A height of 200 gives 43.99.
    const float floorStep = logic->DeckHeight() * 0.22f - 0.01f;
    for (Deck* column : logic->BottomDeckArray)
    {
        ASSERT_TRUE(column->HasCards());
        const Card* top = column->GetTopCard();
        EXPECT_GE(Bottom(*top), tableBottom) << column->Owner()->Name();
        // Only a column reaching into the fan's horizontal range has to end above the stock; the
        // others may run down to the table's edge.
        if (column->Transform().GetWorldCorners()[2].x > stockLeft)
        {
            EXPECT_GT(Bottom(*top), stockTop) << column->Owner()->Name();
        }
        for (std::size_t i = 1; i < column->CardsArray.size(); ++i)
        {
            const Card* below = column->CardsArray[i - 1];
            if (below->CardStatus == 1)
            {
                EXPECT_GE(below->Transform().Position().y - column->CardsArray[i]->Transform().Position().y, floorStep);
            }
        }
    }
    ASSERT_TRUE(driver->Screenshot(ShotPath("spider_late.png")));

    // Mirrored for the left hand, the stock's fan stays on the table.
    logic->SetOrientation(Kerrowan::Model::Enum::HandOrientation::LEFT);
    logic->SetHandOrientation();
    driver->Frames(2);
    EXPECT_GE(logic->PackDeck->Transform().GetWorldCorners()[0].x - logic->DeckWidth() / 3 * 4, 0);
    for (Deck* column : logic->BottomDeckArray)
    {
        EXPECT_GE(Bottom(*column->GetTopCard()), tableBottom);
    }
    ASSERT_TRUE(driver->Screenshot(ShotPath("spider_late_left.png")));
}

} // namespace
