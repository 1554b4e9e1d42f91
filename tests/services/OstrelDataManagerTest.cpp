/*
 * Checks the reporting client against a local HTTPS server: which reports leave, to which path,
 * with what headers and sealed body, and what each callback receives. Tests change the settings,
 * apply them, send a report and run frames until the request has been answered. They then open the
 * sealed data to compare the text inside, or look at the recorded callback. Cases that must send
 * nothing check the count of requests in flight as well as the server's list.
 */
#include "services/OstrelDataManager.h"
#include "services/ServicesFixture.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using TestSupport::HttpsTestServer;
using TestSupport::PumpUntil;

namespace
{

class OstrelDataManagerTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        client = OstrelDataManager::Create();
        Frames(1);
    }

    // A callback that records whether it ran and with what.
    struct Outcome
    {
        // Kept apart from Answer, because a callback that ran with nullopt means a failed report,
        // while one that did not run leaves Answer just as empty.
        bool Called = false;
        std::optional<std::string> Answer;
    };
    // The callback holds a reference, so the outcome must outlive the request; a test has to wait
    // for the answer before its outcome goes out of scope.
    OstrelDataManager::Callback Record(Outcome& outcome)
    {
        return [&outcome](const std::optional<std::string>& answer)
        {
            outcome.Called = true;
            outcome.Answer = answer;
        };
    }

    // Runs frames until the server has `count` requests and every answer was handed back.
    void Settle(std::size_t count)
    {
        // The server keeps its requests for the whole test, so count is a running total and not
        // the number since the last call. Waiting for nothing in flight matters too, as a request
        // reaches the server before its answer is back.
        EXPECT_TRUE(PumpUntil(
            [&] { return server.Requests().size() >= count && Platform::Services::RequestsInFlight() == 0; }));
    }

    OstrelDataManager* client = nullptr;
};

TEST_F(OstrelDataManagerTest, EachReportGoesToItsAddressWithTheTokenAndASealedBody)
{
    struct Case
    {
        const char* Name;
        std::function<void(OstrelDataManager&)> Send;
        std::string Path;
        // Compared as exact text, so the order of the members counts as well as their values.
        std::string Inner;
    };
    const std::vector<Case> cases{
        {"counter", [](OstrelDataManager& c) { c.UpdateCounter("solitaire_card_moved_to_ace_deck", nullptr); },
         "/api/hallOfFame", R"({"ref_code":"REF","action":"solitaire_card_moved_to_ace_deck"})"},
        {"advert-tied counter",
         [](OstrelDataManager& c)
         { c.UpdateCounterWithAdInfo("solitaire_game_finished", "rewarded-unit", "0A1B2C3D4E5F6789", nullptr); },
         "/adsinfo",
         R"({"user_id":"U-1","adUnitIdentifier":"rewarded-unit","customData":"0A1B2C3D4E5F6789",)"
         R"("action":"solitaire_game_finished"})"},
        {"revenue",
         [](OstrelDataManager& c) {
             c.SendAdsRevenue({"inter-unit", "INTER", "net", 0.125});
         },
         "/api/pre_ads",
         R"({"user_id":"U-1","ref_code":"REF","country":"DE","currency":"USD","reward":0.125,"event_id":"inter-unit"})"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].Name);
        cases[i].Send(*client);
        // Case i is request number i + 1, and is found at index i below.
        Settle(i + 1);
        const auto request = server.Requests().at(i);
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Path, cases[i].Path);
        EXPECT_EQ(request.Headers.at("Content-Type"), "application/json");
        EXPECT_EQ(request.Headers.at("x-api-token"), TOKEN);
        // The outer body: user, then data.
        EXPECT_THAT(request.Body, ::testing::MatchesRegex(R"(\{"user":"U-1","data":"[A-Za-z0-9+/=]+"\})"));
        EXPECT_EQ(OpenInner(request), cases[i].Inner);
    }
}

TEST_F(OstrelDataManagerTest, CallbackGetsWhatTheAnswerSays)
{
    struct Case
    {
        const char* Name;
        HttpsTestServer::Reply Reply;
        bool Called;
        std::optional<std::string> Answer;
    };
    const std::string sealed = SealForClient(R"({"counter":7})");
    // An answer with data is opened and its content handed on; one without data is handed on
    // whole. Data that cannot be opened and an error status both give nullopt, even when the error
    // carries data that would open. A body that is not JSON leaves the callback uncalled.
    const std::vector<Case> cases{
        {"sealed data", {200, R"({"user":"U-1","data":")" + sealed + R"("})"}, true, R"({"counter":7})"},
        {"no data", {200, R"({"status":"ok"})"}, true, R"({"status":"ok"})"},
        {"data that does not open", {200, R"({"data":"bm90IHNlYWxlZA=="})"}, true, std::nullopt},
        {"data sealed with another key",
         {200, R"({"data":")" +
                   Platform::Crypto::Base64Encode(
                       TestSupport::TestKeys::SealAnswer("x", TestSupport::TestKeys::Get().ClientPrivatePem)) +
                   R"("})"},
         true,
         std::nullopt},
        {"server error", {500, R"({"data":")" + sealed + R"("})"}, true, std::nullopt},
        {"not JSON", {200, "<html>ok</html>", "text/html"}, false, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].Name);
        const HttpsTestServer::Reply reply = cases[i].Reply;
        server.Answer([reply](const HttpsTestServer::Received&) { return reply; });
        Outcome outcome;
        client->UpdateCounter("action", Record(outcome));
        // The wait ends when the request is finished, so a callback still uncalled here was left
        // out and is not merely late.
        Settle(i + 1);
        EXPECT_EQ(outcome.Called, cases[i].Called);
        EXPECT_EQ(outcome.Answer, cases[i].Answer);
    }
}

TEST_F(OstrelDataManagerTest, AServerWithAnUntrustedCertificateGetsNothingAndTheReportFails)
{
    HttpsTestServer stranger(false);
    // The client already exists, so this also relies on it taking the address from the settings at
    // the time of sending.
    settings["reporting"]["apiBaseUrl"] = stranger.Url();
    ApplySettings();
    Outcome outcome;
    client->UpdateCounter("action", Record(outcome));
    ASSERT_TRUE(PumpUntil([&] { return outcome.Called; }));
    EXPECT_EQ(outcome.Answer, std::nullopt);
    // The certificate is refused during the TLS handshake, before the HTTP request with its token
    // and body would be sent.
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(OstrelDataManagerTest, IdentityDecidesWhetherAndWhatIsSent)
{
    struct Case
    {
        const char* UserId;
        const char* RefCode;
        bool Sent;
        std::string Outer;
        std::string Inner;
    };
    // Either identity is enough to send, and the missing one is written as null, not as an empty
    // string. With neither, nothing is sent and the callback does not run.
    const std::vector<Case> cases{
        {"", "", false, "", ""},
        {"U-9", "", true, R"({"user":"U-9","data":)", R"({"ref_code":null,"action":"a"})"},
        {"", "R-9", true, R"({"user":null,"data":)", R"({"ref_code":"R-9","action":"a"})"},
    };
    // Counts the reports that should have arrived so far; the server's list is not cleared between
    // cases.
    std::size_t sent = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.UserId) + "/" + c.RefCode);
        settings["companion"] = {{"userId", c.UserId}, {"refCode", c.RefCode}};
        ApplySettings();
        Outcome outcome;
        client->UpdateCounter("a", Record(outcome));
        if (!c.Sent)
        {
            Frames(3);
            EXPECT_FALSE(outcome.Called);
            EXPECT_EQ(Platform::Services::RequestsInFlight(), 0);
            EXPECT_EQ(server.Requests().size(), sent);
            continue;
        }
        Settle(++sent);
        EXPECT_TRUE(outcome.Called);
        // Only the start is compared, as the sealed text follows it; that text is opened and
        // checked separately.
        EXPECT_THAT(server.Requests().back().Body, ::testing::StartsWith(c.Outer));
        EXPECT_EQ(OpenInner(server.Requests().back()), c.Inner);
    }
}

TEST_F(OstrelDataManagerTest, WithoutNetworkCounterReportsFailAtOnceAndRevenueIsStillSent)
{
    Platform::Application::SetInternetReachabilityOverride(Platform::NetworkReachability::NotReachable);
    Outcome counter;
    Outcome tied;
    client->UpdateCounter("a", Record(counter));
    client->UpdateCounterWithAdInfo("b", "unit", "data", Record(tied));
    // No frame has run since the calls, so both callbacks must have been called before the calls
    // returned.
    EXPECT_TRUE(counter.Called);
    EXPECT_EQ(counter.Answer, std::nullopt);
    EXPECT_TRUE(tied.Called);
    EXPECT_EQ(tied.Answer, std::nullopt);
    EXPECT_EQ(Platform::Services::RequestsInFlight(), 0);

    // Revenue does not depend on the reported reachability. The override changes just what the
    // application is told, and the local server can still be reached.
    client->SendAdsRevenue({"unit", "BANNER", "net", 0.5});
    Settle(1);
    // Exactly one request also proves that neither counter report was sent late.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path, "/api/pre_ads");
}

TEST_F(OstrelDataManagerTest, WithoutAnAddressTheReportIsSkippedAndNoSecretIsLogged)
{
    TestSupport::LogCapture log;
    settings["reporting"]["apiBaseUrl"] = "";
    ApplySettings();
    Outcome outcome;
    client->UpdateCounter("a", Record(outcome));
    client->SendAdsRevenue({"unit", "BANNER", "net", 0.5});
    Frames(3);
    EXPECT_FALSE(outcome.Called);
    EXPECT_EQ(Platform::Services::RequestsInFlight(), 0);

    // Unlike the two reports above, the advert-tied one does call back without an address. The
    // same outcome can be used again because its Called is still false.
    client->UpdateCounterWithAdInfo("b", "unit", "data", Record(outcome));
    ASSERT_TRUE(PumpUntil([&] { return outcome.Called; }));
    const std::string text = log.Text();
    EXPECT_THAT(text, ::testing::HasSubstr("--> UpdateCounter: no server address is set; the report is skipped"));
    EXPECT_THAT(text, ::testing::HasSubstr("--> SendAdsRevenue: no server address is set; the report is skipped"));
    EXPECT_THAT(text, ::testing::HasSubstr("--> Response: {}"));
    // The token, both identities and a 40-character piece of the public key must be missing from
    // everything logged above, the skipped reports included.
    for (const std::string& secret : {std::string(TOKEN), std::string("U-1"), std::string("REF"),
                                      TestSupport::TestKeys::Get().ClientPublicPem.substr(30, 40)})
    {
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(secret))) << secret;
    }
}

TEST_F(OstrelDataManagerTest, RandomStringsAreUpperHexOfTheAskedLength)
{
    // Letters are compared by range because isxdigit would let lower case through. The cast is
    // needed as isdigit is undefined for negative char values.
    const auto upperHex16 = [](const std::string& text)
    {
        return text.size() == 16 &&
               std::all_of(text.begin(), text.end(),
                           [](char c)
                           { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); });
    };
    const std::string first = client->GenerateRandomStringUsingMD5(16);
    const std::string second = client->GenerateRandomStringUsingMD5(16);
    EXPECT_TRUE(upperHex16(first)) << first;
    EXPECT_TRUE(upperHex16(second)) << second;
    EXPECT_NE(first, second);
    // An MD5 digest has 16 bytes, which is 32 hex digits, so a request for 40 is cut to 32.
    EXPECT_EQ(client->GenerateRandomStringUsingMD5(40).size(), 32u);
    EXPECT_EQ(client->GenerateRandomStringUsingMD5(0), "");
}

TEST_F(OstrelDataManagerTest, TheFirstClientStaysAcrossSceneLoadsAndALaterOneRemovesItself)
{
    // The scene is empty, so a client found after the load must have been carried over from
    // before.
    Platform::SceneManager::RegisterScene("Other", [](Platform::Scene&) {});
    OstrelDataManager* second = OstrelDataManager::Create();
    EXPECT_EQ(OstrelDataManager::instance.Get(), client);
    // Taken right after Create, while the second client still exists; it turns empty once that
    // client has removed itself, which is checked two frames later.
    Platform::Ref<OstrelDataManager> secondRef(second);
    Frames(2);
    EXPECT_FALSE(secondRef);
    Platform::SceneManager::LoadScene("Other");
    Frames(1);
    EXPECT_EQ(OstrelDataManager::instance.Get(), client);
    // The lookup by name must lead to the first client's own object, not to a new one under the
    // same name.
    EXPECT_EQ(Platform::GameObject::Find(OstrelDataManager::OBJECT_NAME), client->Owner());
}

} // namespace
