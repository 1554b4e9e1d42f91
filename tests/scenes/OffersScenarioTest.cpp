/*
 * Tests what a game scene offers for adverts and what it reports to a server: the undo refill, the
 * removal of adverts, the multiply-points alert, the connection alert and the ace-pile report.
 * Settings, remote values and server answers are prepared first, then Launch starts the game and
 * scripted taps lead to the offer. The test advert SDK plays the adverts, and a local HTTPS server
 * records the reports that the Reports helper reads back. Checks combine the dumped state, objects
 * found by path and those recorded requests.
 */
#include "ScenarioFixture.h"

#include "game/GameManager.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/services/TestAdSdk.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneBuilder.h"
#include "services/FixedRemoteConfig.h"
#include "support/HttpsTestServer.h"
#include "support/ReportingSettings.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Kerrowan::GameSceneBuilder;
using Kerrowan::Controller::UndoPerformer;
using TestSupport::HttpsTestServer;

constexpr const char* TOKEN = "9b2e7c1a-4f3d-4e8a-b6c5-0d1e2f3a4b5c";
// The test advert counts 5 s down before it pays; a little more lets its last second pass.
constexpr const char* WATCH_TO_THE_END = "wait 5.2";

// The offers and reports of a game scene, in a whole game process with the test-mode advert SDK, and, where a test
// asks for it, a player whose reports go to a local HTTPS server.
class OffersScenario : public ScenarioTest
{
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        // Fixes the network state, so the results do not depend on the connection of the machine
        // running the tests.
        Platform::Application::SetInternetReachabilityOverride(
            Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override
    {
        ScenarioTest::TearDown();
        // The override is static, so it is lifted for the next test, after the base class has
        // finished its own teardown.
        Platform::Application::SetInternetReachabilityOverride(std::nullopt);
    }

    // A player with the companion identity whose reports go to the test server; `adsTest` tunes the test SDK.
    void UseReportingPlayer(const nlohmann::json& adsTest = nlohmann::json::object())
    {
        nlohmann::json settings = TestSupport::ReportingSettings(_folder.Path(), _server, true, TOKEN);
        // The unit ids are plain names that can be recognised later: the finished-game report is
        // expected to carry "rewarded-unit".
        settings["ads"] = {{"bannerUnitId", "banner-unit"},
                           {"interstitialUnitId", "inter-unit"},
                           {"rewardedUnitId", "rewarded-unit"},
                           {"test", adsTest}};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is handed on. This has to happen before Launch.
        std::ofstream(_folder / "settings.json") << settings.dump();
        _settingsFile = _folder / "settings.json";
    }
    // Tunes the test SDK without a reporting player. It writes the same file as
    // UseReportingPlayer, so a test uses one or the other; the later call would replace the
    // settings of the earlier.
    void UseAdverts(const nlohmann::json& adsTest)
    {
        std::ofstream(_folder / "settings.json") << nlohmann::json{{"ads", {{"test", adsTest}}}}.dump();
        _settingsFile = _folder / "settings.json";
    }
    // The remote values of this run give an interstitial every `seconds`.
    static void InterstitialsEvery(int seconds)
    {
        auto config = std::make_unique<FixedRemoteConfig>();
        // For 20 seconds the value becomes {"Inter interval": 20}. Call this before Launch, as the
        // tests here do.
        config->Values["ad_setup"] = R"({"Inter interval": )" + std::to_string(seconds) + "}";
        Platform::Services::SetConfig(std::move(config));
    }

    static UndoPerformer& Undo()
    {
        // Casting to a reference throws if the component is of another type, so a wrong setup
        // fails here and not at a later check.
        return dynamic_cast<UndoPerformer&>(*StateDump::FindCardLogic()->UndoPerformerComponent.Get());
    }
    static Kerrowan::Controller::GameManager& Manager()
    {
        return dynamic_cast<Kerrowan::Controller::GameManager&>(
            *StateDump::FindCardLogic()->GameManagerComponent.Get());
    }
    static Platform::TestAdSdk& Sdk() { return dynamic_cast<Platform::TestAdSdk&>(Platform::Services::Ads()); }

    static bool Shown(const std::string& path)
    {
        const Platform::GameObject* object = Platform::GameObject::Find(path);
        // Gives false both for an object that is missing and for one that is inactive.
        return object != nullptr && object->ActiveInHierarchy();
    }
    // A window's text that is on screen: its object shown and the label enabled.
    static bool TextShown(const std::string& path)
    {
        const Platform::GameObject* object = Platform::GameObject::Find(path);
        const auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        return text != nullptr && object->ActiveInHierarchy() && text->Enabled();
    }
    static std::string Label(const std::string& path)
    {
        const Platform::GameObject* object = Platform::GameObject::Find(path);
        const auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        // The marker keeps a missing label apart from one whose text is empty.
        return text != nullptr ? text->GetText() : "<none>";
    }
    // With TableHeight this measures the banner slot: the bar sits at the banner's height while
    // the slot is open and at 0 once it closes, when the table gains that height.
    static float BarY() { return Platform::GameObject::Find("BottomPanel")->Transform().AnchoredPosition().y; }
    static float TableHeight() { return Platform::GameObject::Find("CardLayer")->Transform().SizeDelta().y; }

    // One legal move of any game: a stock tap, or where there is no stock the first listed hint.
    void MakeAMove()
    {
        const nlohmann::json dump = Dump();
        // Decides by the piles the running game has, so the same helper serves every game of the
        // undo test.
        const bool hasStock = std::any_of(dump["piles"].begin(), dump["piles"].end(),
                                          [](const auto& pile) { return pile["name"] == "Stock"; });
        if (hasStock)
        {
            Run("tap Stock\nwait 0.5");
            return;
        }
        // A fatal assertion leaves only this helper, not the calling test. In the undo test the
        // comparison of the two tables then stops the run.
        ASSERT_FALSE(dump["hints"].empty());
        // A hint lists the source pile, a card index and the target pile: ["Column 2", 6,
        // "Foundation 0"] becomes "drag Column 2 6 Foundation 0".
        const auto& hint = dump["hints"][0];
        Run("drag " + hint[0].get<std::string>() + " " + std::to_string(hint[1].get<int>()) + " " +
            hint[2].get<std::string>() + "\nwait 0.5");
    }

    // Stops at the open points question, leaving the answer to the caller.
    void WinTheGame()
    {
        ArrangeFourKingsToGo();
        for (int suit = 0; suit < 4; ++suit)
        {
            DragKingHome(suit);
        }
        Run("wait 0.5");
        ASSERT_TRUE(HasLayer(Dump(), "MultiplyPointsLayer"));
    }

    // The inner bodies of the reports the server got at `path`, in order.
    std::vector<nlohmann::json> Reports(const std::string& path) const
    {
        std::vector<nlohmann::json> reports;
        for (const auto& request : _server.Requests())
        {
            if (request.Path == path)
            {
                // With exceptions turned off, a body that is not valid JSON becomes a discarded
                // value. It still counts in the size of the list, so a broken report is not
                // overlooked.
                reports.push_back(nlohmann::json::parse(TestSupport::OpenReport(request.Body), nullptr, false));
            }
        }
        return reports;
    }

    // Members are destroyed after TearDown, the server first and then the folder.
    TempFolder _folder;
    HttpsTestServer _server;
};

// --- The undo offer, in every game

class UndoOffer : public OffersScenario, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(UndoOffer, UndoAtZeroOpensTheOfferAndTheWatchedAdvertRefillsTheUndoUses)
{
    Launch(GetParam());
    Run("wait 2");
    // The table is taken after the deal has settled and before the move, because the refilled undo
    // must lead back to exactly this state.
    const auto before = Table(Dump());
    MakeAMove();
    const auto moved = Table(Dump());
    ASSERT_NE(moved, before);
    // Sets the count directly, so the state with no uses left is reached after a single move and
    // that move is still there to undo.
    Undo().AvailableUndoCounts = 0;
    Undo().ActivateUndoButton();

    Run("tap UndoButton\nwait 0.5");
    nlohmann::json dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "AdsLayer"));
    // At zero the tap opens the offer and must leave the move in place.
    EXPECT_EQ(Table(dump), moved) << "nothing is undone at zero";
    EXPECT_EQ(Label("AdsLayer/Panel/Title"), "FREE UNDO");
    EXPECT_TRUE(TextShown("AdsLayer/Panel/Body"));
    EXPECT_TRUE(Shown("AdsLayer/Panel/WatchButton"));

    Run("tap WatchButton\nframes 2");
    EXPECT_EQ(Dump()["ads"]["showing"], "rewarded");
    // The advert can be closed early, so the full countdown has to pass before the tap for the
    // reward to be paid.
    Run(std::string(WATCH_TO_THE_END) + "\ntap TestAdClose\nwait 0.6");
    dump = Dump();
    EXPECT_EQ(dump["ads"]["showing"], nullptr);
    EXPECT_FALSE(HasLayer(dump, "AdsLayer"));
    EXPECT_TRUE(HasLayer(dump, "CardLayer"));
    // The reward takes the count from 0 to 5, and the undo below brings it to 4.
    EXPECT_EQ(dump["undo"]["count"], 5);

    Run("tap UndoButton\nwait 0.5");
    dump = Dump();
    EXPECT_EQ(dump["undo"]["count"], 4);
    // The move refused at zero was still in the history, so the first paid undo takes it back.
    EXPECT_EQ(Table(dump), before);
}

// The game names contain only letters, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(EveryGame, UndoOffer, ::testing::Values("Klondike", "Spider", "FreeCell", "TriPeaks"),
                         [](const auto& info) { return std::string(info.param); });

// --- An advert that pays nothing

struct NoRewardCase
{
    // Also used as the test name, so it may contain only letters, digits and underscores.
    const char* Name;
    nlohmann::json AdsTest;
    const char* Script; // after WATCH
    const char* ShownText;
    const char* HiddenText;

    friend void PrintTo(const NoRewardCase& c, std::ostream* os) { *os << c.Name; }
};

class NoReward : public OffersScenario, public ::testing::WithParamInterface<NoRewardCase>
{
};

TEST_P(NoReward, TheOfferWindowShowsWhyInsteadOfTheOffer)
{
    // The settings must be in place before Launch, since they decide how the test SDK behaves in
    // this run.
    UseAdverts(GetParam().AdsTest);
    Launch("Klondike");
    Run("wait 2");
    MakeAMove();
    Undo().AvailableUndoCounts = 0;
    Run("tap UndoButton\nwait 0.5\ntap WatchButton\n" + std::string(GetParam().Script) + "\nwait 0.6");

    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["ads"]["showing"], nullptr);
    EXPECT_TRUE(HasLayer(dump, "AdsLayer"));
    EXPECT_FALSE(HasLayer(dump, "CardLayer"));
    EXPECT_TRUE(TextShown(std::string("AdsLayer/Panel/") + GetParam().ShownText));
    // The two reasons exclude each other, so the test checks that one is shown and also that the
    // other is not.
    EXPECT_FALSE(TextShown(std::string("AdsLayer/Panel/") + GetParam().HiddenText));
    EXPECT_FALSE(TextShown("AdsLayer/Panel/Body"));
    EXPECT_FALSE(Shown("AdsLayer/Panel/WatchButton"));
    // None of these endings may pay out, so the count stays at 0.
    EXPECT_EQ(dump["undo"]["count"], 0);

    Run("tap AdsCloseBtn\nwait 0.6");
    EXPECT_TRUE(HasLayer(Dump(), "CardLayer"));
}

// Three ways to earn nothing: closing after about 2 of the 5 seconds, having no advert to load at
// a fill rate of 0, and an advert that fails to display. The last two end in the same text.
INSTANTIATE_TEST_SUITE_P(
    Adverts, NoReward,
    ::testing::Values(
        NoRewardCase{"ClosedBeforeTheCountdownEnded", nlohmann::json::object(), "frames 2\nwait 2\ntap TestAdClose",
                     "AdsClosedTooEarlyText", "AdsDidNotLoadText"},
        NoRewardCase{"NoneLoaded", {{"fillRate", 0}}, "frames 2", "AdsDidNotLoadText", "AdsClosedTooEarlyText"},
        NoRewardCase{
            "FailedToDisplay", {{"displayFailureRate", 1}}, "frames 2", "AdsDidNotLoadText", "AdsClosedTooEarlyText"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- No adverts

TEST_F(OffersScenario, TheNoAdsRewardRemovesTheBannerClosesItsSlotAndEndsInterstitialsForTheRun)
{
    // Every 20 seconds is short enough to see one interstitial before the reward and to show their
    // absence after it.
    InterstitialsEvery(20);
    Launch("Klondike");
    Run("wait 2");
    nlohmann::json dump = Dump();
    ASSERT_EQ(dump["ads"]["bannerShown"], true);
    EXPECT_EQ(BarY(), GameSceneBuilder::BANNER_HEIGHT) << "the bar sits on the banner";
    EXPECT_EQ(TableHeight(), GameSceneBuilder::TABLE_HEIGHT);
    // Interstitials come while adverts are on.
    Run("wait 20");
    ASSERT_EQ(Dump()["ads"]["showing"], "interstitial");
    Run("tap TestAdClose\nwait 1.5");
    // Closing the interstitial starts the wait for the next one. The value must exist here, so
    // that its absence after the reward means something.
    ASSERT_FALSE(Dump()["ads"]["interstitialWait"].is_null());

    Run("tap SettingBtn\nwait 0.5\ntap NoAdsBtn\nwait 0.9");
    dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "AdsLayer"));
    EXPECT_FALSE(HasLayer(dump, "SettingLayer")) << "the settings window makes way for the offer";
    EXPECT_EQ(Label("AdsLayer/Panel/Title"), "NO ADS");
    // The body text comes from the manager, so the check follows the text set there and not a copy
    // of it.
    EXPECT_EQ(Label("AdsLayer/Panel/Body"), Manager().NoAdsInfoText);
    Run("tap WatchButton\nframes 2\n" + std::string(WATCH_TO_THE_END) + "\ntap TestAdClose\nwait 0.6");

    dump = Dump();
    EXPECT_EQ(dump["ads"]["bannerShown"], false);
    EXPECT_TRUE(dump["ads"]["interstitialWait"].is_null());
    EXPECT_FALSE(HasLayer(dump, "AdsLayer"));
    EXPECT_EQ(BarY(), 0) << "the slot closed";
    // The table must grow by exactly the height the banner gave up.
    EXPECT_EQ(TableHeight(), GameSceneBuilder::TABLE_HEIGHT + GameSceneBuilder::BANNER_HEIGHT);
    // 100 seconds is five of the 20-second intervals, so an interstitial would have come if they
    // were still running.
    Run("wait 100");
    EXPECT_EQ(Dump()["ads"]["showing"], nullptr);

    // Another game of the same run: no banner, no slot, and nothing left to remove.
    Platform::SceneManager::LoadScene("Spider");
    // Loading a scene keeps the same run going, unlike the restart below, so the reward must still
    // hold here.
    Run("frames 2\nwait 3");
    dump = Dump();
    EXPECT_EQ(dump["ads"]["bannerShown"], false);
    EXPECT_EQ(BarY(), 0);
    Run("tap SettingBtn\nwait 0.5");
    EXPECT_FALSE(Shown("SettingLayer/Panel/NoAdsRow/NoAdsBtn"));
    // The row stays in the settings, with a mark in place of the button.
    EXPECT_TRUE(Shown("SettingLayer/Panel/NoAdsRow/NoAdsDoneMark"));

    // The next run shows adverts again.
    Run("restart\nwait 2");
    // The reward is not carried over a restart: a new run has its banner again.
    EXPECT_EQ(Dump()["ads"]["bannerShown"], true);
}

// --- The multiply-points alert

struct AcceptCase
{
    const char* Name;
    // 1.0 makes sure that an advert is loaded and 0.0 that there is none.
    double FillRate;
    // Empty when no advert is loaded; the report is still sent.
    const char* AdUnit; // in the finished-game report
    bool AdvertPlays;

    friend void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.Name; }
};

class AcceptMultiplyPoints : public OffersScenario, public ::testing::WithParamInterface<AcceptCase>
{
};

TEST_P(AcceptMultiplyPoints, TheFinishedGameIsReportedAndItsTiedAdvertPlaysWhenOneIsLoaded)
{
    UseReportingPlayer({{"fillRate", GetParam().FillRate}});
    Launch("Klondike");
    Run("wait 2");
    WinTheGame();

    Run("tap MultiplyPointsAlertOkBtn\nwait 0.6");
    // The report has already arrived before the advert starts, so it does not depend on the advert
    // being watched.
    const auto reports = Reports("/adsinfo");
    ASSERT_EQ(reports.size(), 1u);
    // A missing field gives an empty string, which fails the length check below without throwing.
    const std::string customData = reports[0].value("customData", "");
    EXPECT_EQ(customData.size(), 16u);
    EXPECT_EQ(customData.find_first_not_of("0123456789ABCDEF"), std::string::npos) << customData;
    // The whole object is compared, so an extra or missing field fails too. The custom data
    // differs from game to game, so its form is checked above and its own value is put in here.
    EXPECT_EQ(reports[0], nlohmann::json({{"user_id", "player-7"},
                                          {"adUnitIdentifier", GetParam().AdUnit},
                                          {"customData", customData},
                                          {"action", "solitaire_game_finished"}}));
    EXPECT_TRUE(HasLayer(Dump(), "WinLayer"));

    // The win window is up first and the advert follows a moment later, so this wait separates the
    // two checks.
    Run("wait 0.6");
    if (!GetParam().AdvertPlays)
    {
        const nlohmann::json dump = Dump();
        EXPECT_EQ(dump["ads"]["showing"], nullptr);
        EXPECT_TRUE(HasLayer(dump, "WinLayer"));
        // Having no advert is not a connection error: the player simply stays on the win window.
        EXPECT_FALSE(HasLayer(dump, "ConnectionAlertLayer"));
        return;
    }
    EXPECT_EQ(Dump()["ads"]["showing"], "rewarded");
    EXPECT_EQ(Sdk().LastCustomData(), customData) << "the advert carries the report's custom data";
    Run(std::string(WATCH_TO_THE_END) + "\ntap TestAdClose\nwait 0.5");
    const nlohmann::json dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "WinLayer"));
    EXPECT_FALSE(HasLayer(dump, "MultiplyPointsLayer"));
}

INSTANTIATE_TEST_SUITE_P(Adverts, AcceptMultiplyPoints,
                         ::testing::Values(AcceptCase{"AdvertLoaded", 1.0, "rewarded-unit", true},
                                           AcceptCase{"NoAdvertLoaded", 0.0, "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- The connection alert

TEST_F(OffersScenario, AFailedFinishedGameReportOpensTheConnectionAlertWhoseRetriesSendItWithNewCustomData)
{
    std::atomic<int> finishedReports = 0;
    _server.Answer(
        [&finishedReports](const HttpsTestServer::Received& request)
        {
            // The counter goes up only when the path matches, because && stops at a false left
            // side. So the first finished-game report gets a 500, and later ones and all other
            // paths get the normal reply.
            if (request.Path == "/adsinfo" && finishedReports++ == 0)
            {
                return HttpsTestServer::Reply{500, "{}"};
            }
            return HttpsTestServer::Reply{};
        });
    UseReportingPlayer();
    Launch("Klondike");
    Run("wait 2");
    WinTheGame();
    Run("tap MultiplyPointsAlertOkBtn\nwait 0.6");
    nlohmann::json dump = Dump();
    EXPECT_TRUE(HasLayer(dump, "ConnectionAlertLayer"));
    // The alert lies over the win window and does not replace it.
    EXPECT_TRUE(HasLayer(dump, "WinLayer"));

    // Without network the retry fails at once; the alert stays for the finished game, not the ace-pile report.
    Platform::Application::SetInternetReachabilityOverride(Platform::NetworkReachability::NotReachable);
    Run("tap ConnectionAlertOkBtn\nwait 0.6");
    EXPECT_TRUE(HasLayer(Dump(), "ConnectionAlertLayer"));
    Platform::Application::SetInternetReachabilityOverride(Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Counted just before the retry that succeeds, so that any ace-pile report sent by it would
    // show as a difference.
    const auto counterReports = Reports("/hallOfFame").size();
    Run("tap ConnectionAlertOkBtn\nwait 0.6");

    const auto reports = Reports("/adsinfo");
    // One report is the refused one and the other the last retry; the try without a network never
    // reached the server.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["action"], "solitaire_game_finished");
    // Every attempt draws fresh custom data, even though the game reported is the same.
    EXPECT_NE(reports[1]["customData"], reports[0]["customData"]);
    EXPECT_EQ(Reports("/hallOfFame").size(), counterReports);
    dump = Dump();
    EXPECT_FALSE(HasLayer(dump, "ConnectionAlertLayer"));
    EXPECT_TRUE(HasLayer(dump, "WinLayer"));
}

// --- The ace-pile report

TEST_F(OffersScenario, AKlondikeCardsFirstArrivalOnAFoundationIsReportedOncePerGame)
{
    UseReportingPlayer();
    Launch("Klondike");
    // Two aces of different suits allow one to be repeated and the other to arrive for the first
    // time.
    Arrange(*StateDump::FindCardLogic(), {{"Column 0", {CardNumber(0, 1)}}, {"Column 1", {CardNumber(1, 1)}}});

    Run("drag Column 0 -1 Foundation 0\nwait 0.5");
    ASSERT_EQ(Pile(Dump(), "Foundation 0")["cards"].size(), 1u);
    const nlohmann::json aceReport = {{"ref_code", "friend-3"}, {"action", "solitaire_card_moved_to_ace_deck"}};
    // Comparing the whole list checks the content of the report and also that exactly one was
    // sent.
    EXPECT_EQ(Reports("/hallOfFame"), std::vector<nlohmann::json>{aceReport});

    // Taken back and brought again: the same card, not reported again.
    Run("tap UndoButton\nwait 0.5\ndrag Column 0 -1 Foundation 0\nwait 0.5");
    ASSERT_EQ(Pile(Dump(), "Foundation 0")["cards"].size(), 1u);
    EXPECT_EQ(Reports("/hallOfFame").size(), 1u);

    Run("drag Column 1 -1 Foundation 1\nwait 0.5");
    // The second ace is reported although the first already was, so the limit holds for each card
    // and not for the game as a whole.
    EXPECT_EQ(Reports("/hallOfFame").size(), 2u);
    EXPECT_FALSE(HasLayer(Dump(), "ConnectionAlertLayer"));
}

} // namespace
