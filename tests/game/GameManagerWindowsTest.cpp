/*
 * Checks the windows that open over the Klondike table: play menu, continue offer, tutorial and
 * undo offer. Tests call the click handlers of GameManager or tap buttons, let the driver run out
 * the animations, then compare layers, counters and the piles with what they were before. Opening
 * a window hides CardLayer at once, while closing it brings the table back only after the hide
 * animation, so each check of the table after closing must wait first.
 */
#include "GameSceneFixture.h"

#include "table/Card.h"
#include "table/Deck.h"
#include "variants/klondike/KlondikeCardLogic.h"

#include <vector>

using Kerrowan::Controller::GameManager;
using Kerrowan::Controller::KlondikeCardLogic;

namespace
{

class GameWindows : public GameSceneTest
{
protected:
    static KlondikeCardLogic* Logic()
    {
        Platform::GameObject* table = Platform::GameObject::Find("CardLayer");
        return table != nullptr ? table->GetComponent<KlondikeCardLogic>() : nullptr;
    }

    // Card numbers of every pile, bottom to top, in pile order.
    static std::vector<std::vector<int>> Table()
    {
        std::vector<std::vector<int>> piles;
        // Logic() is used without a null check, so call this only while the scene is built and
        // CardLayer can be found. Only card numbers and their order are collected; whether a card
        // lies face up plays no part in a comparison.
        for (auto* deck : Logic()->AllDeckArray)
        {
            std::vector<int> cards;
            for (auto* card : deck->CardsArray)
            {
                cards.push_back(card->CardNumber);
            }
            piles.push_back(cards);
        }
        return piles;
    }

    // A saved game, written the way the app writes it when it goes to the background.
    void SaveAGame()
    {
        BuildKlondike();
        driver->Frames(1);
        // Pausing is what writes the game to the preferences; resuming lets the driver carry on
        // normally afterwards.
        driver->Pause();
        driver->Resume();
        ASSERT_TRUE(Platform::PlayerPrefs::HasKey("KlondikeLastGame"));
    }
};

TEST_F(GameWindows, AppearLogsAndTriggersTheWindowAndDisappearHidesItAfterTheAnimation)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);

    gm->OnClickPlayBtn();
    EXPECT_NE(LogText().find("--> AppearWindow"), std::string::npos);
    EXPECT_TRUE(IsActive("GameLayer"));
    EXPECT_FALSE(IsActive("CardLayer"));

    gm->OnClickModalClose();
    EXPECT_NE(LogText().find("--> DisappearWindow"), std::string::npos);
    // The two waits bracket the end of the animation: at 0.38 s the layer must still be there, at
    // 0.46 s it must be gone and the table back.
    driver->Wait(0.38f);
    EXPECT_TRUE(IsActive("GameLayer")) << "the layer stays until the hide animation has ended";
    driver->Wait(0.08f);
    EXPECT_FALSE(IsActive("GameLayer"));
    EXPECT_TRUE(IsActive("CardLayer"));
}

TEST_F(GameWindows, AppearWithoutWindowOrAnimatorOnlyLogs)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    gm->AppearWindow(nullptr);
    EXPECT_NE(LogText().find("--> GameManager. window == null"), std::string::npos);
    // TopBar serves as an object that exists but has no animator, which takes AppearWindow past
    // its null check to the second log message.
    gm->AppearWindow(Platform::GameObject::Find("TopBar"));
    EXPECT_NE(LogText().find("--> GameManager. anim == null"), std::string::npos);

    bool ran = false;
    // The lambda holds a reference to the local `ran`, which outlives the wait below, so a late
    // call would still be noticed.
    gm->DisappearWindow(Platform::GameObject::Find("TopBar"), [&ran] { ran = true; });
    driver->Wait(1);
    EXPECT_FALSE(ran) << "no animator: the follow-up never runs";
}

TEST_F(GameWindows, CloseLeavesTheGameAsItWas)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    gm->CardMove();
    gm->AddScoreValue(10);
    // Taken before the window opens, because the table is hidden while it is up.
    const auto before = Table();

    gm->OnClickPlayBtn();
    gm->OnClickModalClose();
    driver->Wait(0.5f);
    EXPECT_EQ(gm->StepCount(), 1);
    EXPECT_EQ(gm->ScoreCount(), 10);
    EXPECT_EQ(Table(), before);
}

TEST_F(GameWindows, ReplayDealsTheSameCardsWithFreshCounters)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    // The deal is recorded before any move; replay must bring back exactly these piles in this
    // order.
    const auto deal = Table();
    gm->CardMove();
    gm->AddScoreValue(10);

    gm->OnClickPlayBtn();
    gm->OnClickModalReplay();
    driver->Wait(0.5f);
    EXPECT_EQ(Table(), deal);
    EXPECT_EQ(gm->StepCount(), 0);
    EXPECT_EQ(gm->ScoreCount(), 0);
    EXPECT_EQ(gm->TimeCount(), 0);
    // Replay also stops the clock that CardMove started, so the replayed game waits for its own
    // first move.
    EXPECT_FALSE(gm->IsClockRunning());
    EXPECT_TRUE(IsActive("CardLayer"));
}

TEST_F(GameWindows, RandomDealsANewGameWithFreshCounters)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    const auto deal = Table();
    gm->CardMove();
    gm->AddScoreValue(10);

    gm->OnClickPlayBtn();
    gm->OnClickModalRandom();
    driver->Wait(0.5f);
    // Differing in one position of one pile is enough here; the counters below show that the new
    // deal also starts from zero.
    EXPECT_NE(Table(), deal);
    EXPECT_EQ(gm->StepCount(), 0);
    EXPECT_EQ(gm->ScoreCount(), 0);
    EXPECT_EQ(LabelText("TopBar/Stats/Moves/Value"), "0");
}

struct ContinueCase
{
    const char* Name;
    // Whether the "FirstPlay" key, written when the tutorial is closed, exists before the scene is
    // built.
    bool FirstPlay;
    bool SavedGame;
    // The value given to UseLoadLastGameOption on the manager.
    bool Option;
    bool Offered;

    friend void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.Name; }
};

class ContinueOffer : public GameWindows, public ::testing::WithParamInterface<ContinueCase>
{
};

TEST_P(ContinueOffer, NeedsTheTutorialKeyASavedGameAndTheOption)
{
    if (GetParam().SavedGame)
    {
        // This builds and discards a whole scene of its own, so it has to precede the
        // BuildKlondike whose start is being tested.
        SaveAGame();
    }
    if (GetParam().FirstPlay)
    {
        Platform::PlayerPrefs::SetInt("FirstPlay", 1);
    }
    GameManager* gm = BuildKlondike();
    // Set between building and the first frame: the objects have woken but not started, so the
    // start logic already sees the chosen value.
    gm->UseLoadLastGameOption = GetParam().Option;
    driver->Frames(2);
    EXPECT_EQ(IsActive("ContinueLayer"), GetParam().Offered);
    // Table and offer exclude each other: CardLayer is hidden exactly when ContinueLayer is up.
    EXPECT_EQ(IsActive("CardLayer"), !GetParam().Offered);
}

// The first row meets all three conditions and each other row drops one, so a failing row names
// the condition that is no longer respected.
INSTANTIATE_TEST_SUITE_P(Start, ContinueOffer,
                         ::testing::Values(ContinueCase{"AllThree", true, true, true, true},
                                           ContinueCase{"NoTutorialKey", false, true, true, false},
                                           ContinueCase{"NoSavedGame", true, false, true, false},
                                           ContinueCase{"OptionOff", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GameWindows, ContinueYesRestoresTheSavedCountersWithTheClockIdle)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    gm->CardMove();
    gm->CardMove();
    gm->AddScoreValue(40);
    driver->Pause();
    driver->Resume();
    Platform::PlayerPrefs::SetInt("FirstPlay", 1);

    // The scene is built anew, so the manager pointer must be fetched again; the old one belonged
    // to the previous scene.
    gm = BuildKlondike();
    driver->Frames(1);
    ASSERT_TRUE(IsActive("ContinueLayer"));
    gm->OnClickContinueYesBtn();
    driver->Wait(0.5f);
    EXPECT_FALSE(IsActive("ContinueLayer"));
    EXPECT_TRUE(IsActive("CardLayer"));
    EXPECT_EQ(gm->StepCount(), 2);
    EXPECT_EQ(gm->ScoreCount(), 40);
    // Although two moves are restored, the clock stands still until the player makes another one.
    EXPECT_FALSE(gm->IsClockRunning());
}

TEST_F(GameWindows, TutorialShowsOnTheFirstPlayOnlyUntilClosed)
{
    BuildKlondike();
    driver->Wait(0.2f);
    ASSERT_TRUE(IsActive("TutorialLayer"));
    ASSERT_TRUE(driver->Tap("TutorialLayer/Panel/CloseTutorial"));
    driver->Wait(0.5f);
    EXPECT_FALSE(IsActive("TutorialLayer"));
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey("FirstPlay"));

    // The second build shares the preferences of the first, so the key written on closing is what
    // keeps the tutorial away.
    BuildKlondike();
    driver->Wait(0.2f);
    EXPECT_FALSE(IsActive("TutorialLayer"));
}

TEST_F(GameWindows, UndoOfferShowsTheUndoText)
{
    GameManager* gm = BuildKlondike();
    driver->Frames(1);
    gm->OnClickGetUndoAdsBtn();
    EXPECT_EQ(gm->CurrentAdsType(), Kerrowan::Controller::RewardAdsType::GetUndo);
    EXPECT_TRUE(IsActive("AdsLayer"));
    // The expected text is read from the manager itself, so rewording the offer does not break
    // this test.
    EXPECT_EQ(LabelText("AdsLayer/Panel/Body"), gm->GetUndoAdsInfoText);
}

} // namespace
