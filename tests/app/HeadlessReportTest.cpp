/*
 * Runs the game binary as a separate process against a local HTTPS server and compares three views
 * of the run: what the server received, what the game dumped and what it logged. Each test starts
 * a server and calls a run helper, which writes settings and a script into the fixture's temporary
 * folder, waits for the game to exit and returns the parsed dump. Two tests let the game trust the
 * server and expect one sealed report; the other two withhold trust and expect no request. The log
 * check reads files the run leaves behind, so it has to follow the run.
 */
#include "platform/TempFolder.h"
#include "platform/services/Crypto.h"
#include "support/HttpsTestServer.h"
#include "support/ReportingSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;
using TestSupport::HttpsTestServer;
using TestSupport::TestKeys;

namespace
{

// Goes into the settings file and must come back in the x-api-token header, yet must not show up
// in the log or the console output.
constexpr const char* TOKEN = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";

// A file that cannot be opened gives an empty string, so a missing dump shows up later as JSON
// that does not parse.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game as QA runs it: headless, on its own data folder, with a settings file pointing the reports at `server`.
class HeadlessReportTest : public ::testing::Test
{
protected:
    // The dump command is appended straight after the script, so a script must end with a newline.
    // In the same way options are pasted right behind the scene name and must start with a space.
    // A missing or malformed dump comes back as a discarded JSON value, not an exception, which is
    // why the tests check is_object() before they look inside.
    nlohmann::json RunScript(const HttpsTestServer& server, bool trustServer, const std::string& scene,
                             const std::string& script, const std::string& options = "")
    {
        const nlohmann::json settings = TestSupport::ReportingSettings(folder.Path(), server, trustServer, TOKEN);
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the game starts.
        std::ofstream(folder / "settings.json") << settings.dump(2);
        std::ofstream(folder / "script.txt") << script << "dump " << (folder / "dump.json").string() << "\n";
        const std::string command =
            std::string(SOLITAIRE_GAME_LAUNCHER) + " " + SOLITAIRE_BINARY + " --headless --scene " + scene + options +
            " --seed 1 --network online" + " --data-dir " + (folder / "data").string() + " --settings " +
            (folder / "settings.json").string() + " --script " + (folder / "script.txt").string() + " > " +
            (folder / "output.txt").string() + " 2>&1";
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // recorded here and the dump is still read.
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "output.txt");
        return nlohmann::json::parse(ReadFile(folder / "dump.json"), nullptr, false);
    }
    nlohmann::json RunScript(const HttpsTestServer& server, bool trustServer)
    {
        // The script command sends the report by itself, with no card played.
        return RunScript(server, trustServer, "Home", "report solitaire_card_moved_to_ace_deck\nwait 0\n");
    }
    // Deal 1 has the ace of clubs on column 6: a tap sends it to a foundation, its first arrival there.
    nlohmann::json RunAceToFoundation(const HttpsTestServer& server, bool trustServer)
    {
        return RunScript(server, trustServer, "Klondike",
                         "wait 0.5\ntap CloseTutorial\nwait 0.5\ntapcard Column 6 -1\nwait 1\n", " --deal 1");
    }

    void ExpectNoSecretInTheLogs() const
    {
        // Console output is searched together with the log file, since a secret could leak through
        // either.
        const std::string logs = ReadFile(folder / "data" / "logs" / "solitaire.log") + ReadFile(folder / "output.txt");
        // Shows that the report was logged at all; without it an empty log would pass the checks
        // below.
        EXPECT_THAT(logs, HasSubstr("--> UpdateCounter"));
        // Characters 40 to 79 of the PEM text lie past its BEGIN line, so the search is for key
        // material and not for the common header.
        for (const std::string& secret : {std::string(TOKEN), std::string("player-7"), std::string("friend-3"),
                                          TestKeys::Get().ClientPublicPem.substr(40, 40)})
        {
            EXPECT_THAT(logs, Not(HasSubstr(secret))) << secret;
        }
    }

    // The server got exactly one counter report (an advert shown meanwhile reports its revenue beside it): the
    // ace-pile one, with the token, its payload opening with the client's private key.
    static void ExpectOneSealedAceReport(const HttpsTestServer& server)
    {
        // This is a copy, so dropping the advert entries leaves the server's own record as it was.
        auto requests = server.Requests();
        std::erase_if(requests, [](const auto& request) { return request.Path == "/pre_ads"; });
        // Stops this helper before requests[0] is read from an empty list, but the calling test
        // goes on.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Path, "/hallOfFame");
        EXPECT_EQ(requests[0].Headers.at("x-api-token"), TOKEN);
        const auto outer = nlohmann::json::parse(requests[0].Body);
        EXPECT_EQ(outer["user"], "player-7");
        const auto sealed = Platform::Crypto::Base64Decode(outer["data"].get<std::string>());
        ASSERT_TRUE(sealed.has_value());
        // The decrypted text is compared as a string, so the order of the keys and the lack of
        // spaces matter too.
        EXPECT_EQ(TestKeys::OpenPayload(*sealed, TestKeys::Get().ClientPrivatePem),
                  R"({"ref_code":"friend-3","action":"solitaire_card_moved_to_ace_deck"})");
    }

    static bool HasLayer(const nlohmann::json& dump, const std::string& layer)
    {
        // The dump is const, so the key must be present: a const lookup cannot add it. Callers
        // first assert that the dump is an object.
        const auto& layers = dump["activeLayers"];
        return std::find(layers.begin(), layers.end(), layer) != layers.end();
    }

    TempFolder folder;
};

TEST_F(HeadlessReportTest, AScriptedCounterReportReachesTheServerSealedAndTheTokenStaysOutOfTheLog)
{
    HttpsTestServer server;
    const nlohmann::json dump = RunScript(server, true);

    ExpectOneSealedAceReport(server);
    ASSERT_TRUE(dump.is_object());
    // Comparing the whole array also rules out a second request.
    EXPECT_EQ(dump["requests"],
              nlohmann::json::parse(R"([{"url": ")" + server.Url("/hallOfFame") + R"(", "status": 200, "ok": true}])"));
    EXPECT_EQ(dump["ads"]["showing"], nullptr);
    ExpectNoSecretInTheLogs();
}

TEST_F(HeadlessReportTest, AServerTheGameDoesNotTrustGetsNothing)
{
    HttpsTestServer server;
    const nlohmann::json dump = RunScript(server, false);
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_TRUE(dump.is_object());
    // The handshake fails before any HTTP is exchanged, so there is no status code to report and
    // it stays 0.
    EXPECT_EQ(dump["requests"],
              nlohmann::json::parse(R"([{"url": ")" + server.Url("/hallOfFame") + R"(", "status": 0, "ok": false}])"));
    EXPECT_THAT(dump["log"].dump(), HasSubstr("Error: SSL certificate problem"));
    ExpectNoSecretInTheLogs();
}

TEST_F(HeadlessReportTest, AKlondikeCardsFirstArrivalOnAFoundationSendsOneSealedReport)
{
    HttpsTestServer server;
    const nlohmann::json dump = RunAceToFoundation(server, true);

    ASSERT_TRUE(dump.is_object());
    ASSERT_EQ(dump["piles"][0]["cards"].size(), 1u) << "the ace went to the first foundation";
    ExpectOneSealedAceReport(server);
    EXPECT_FALSE(HasLayer(dump, "ConnectionAlertLayer"));
    ExpectNoSecretInTheLogs();
}

TEST_F(HeadlessReportTest, AFirstArrivalReportToAnUntrustedServerSendsNothingAndOpensTheConnectionAlert)
{
    HttpsTestServer server;
    const nlohmann::json dump = RunAceToFoundation(server, false);

    ASSERT_TRUE(dump.is_object());
    // The move itself stands although its report fails; only the alert layer tells the two
    // outcomes apart on screen.
    ASSERT_EQ(dump["piles"][0]["cards"].size(), 1u);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(HasLayer(dump, "ConnectionAlertLayer"));
    EXPECT_FALSE(HasLayer(dump, "CardLayer"));
    ExpectNoSecretInTheLogs();
}

} // namespace
