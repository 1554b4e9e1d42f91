#include "platform/TempFolder.h"
#include "platform/services/Crypto.h"
#include "support/HttpsTestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

using ::testing::HasSubstr;
using ::testing::Not;
using TestSupport::HttpsTestServer;
using TestSupport::TestKeys;

namespace
{

constexpr const char* TOKEN = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";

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
    nlohmann::json RunScript(const HttpsTestServer& server, bool trustServer)
    {
        std::ofstream(folder / "client.pem") << TestKeys::Get().ClientPublicPem;
        std::ofstream(folder / "server.pem") << TestKeys::Get().ServerPublicPem;
        nlohmann::json reporting = {{"apiBaseUrl", server.Url()},
                                    {"adsInfoUrl", server.Url("/adsinfo")},
                                    {"apiToken", TOKEN},
                                    {"clientPublicKey", "@client.pem"},
                                    {"serverPublicKey", "@server.pem"}};
        if (trustServer)
        {
            reporting["caFile"] = TestKeys::Get().TrustedCert.string();
        }
        const nlohmann::json settings = {{"reporting", reporting},
                                         {"companion", {{"userId", "player-7"}, {"refCode", "friend-3"}}}};
        std::ofstream(folder / "settings.json") << settings.dump(2);
        std::ofstream(folder / "script.txt")
            << "report solitaire_card_moved_to_ace_deck\nwait 0\ndump " << (folder / "dump.json").string() << "\n";
        const std::string command = std::string(SOLITAIRE_GAME_LAUNCHER) + " " + SOLITAIRE_BINARY +
                                    " --headless --scene Home --network online" + " --data-dir " +
                                    (folder / "data").string() + " --settings " + (folder / "settings.json").string() +
                                    " --script " + (folder / "script.txt").string() + " > " +
                                    (folder / "output.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(folder / "output.txt");
        return nlohmann::json::parse(ReadFile(folder / "dump.json"), nullptr, false);
    }

    void ExpectNoSecretInTheLogs() const
    {
        const std::string logs = ReadFile(folder / "data" / "logs" / "solitaire.log") + ReadFile(folder / "output.txt");
        EXPECT_THAT(logs, HasSubstr("--> UpdateCounter"));
        for (const std::string& secret : {std::string(TOKEN), std::string("player-7"), std::string("friend-3"),
                                          TestKeys::Get().ClientPublicPem.substr(40, 40)})
        {
            EXPECT_THAT(logs, Not(HasSubstr(secret))) << secret;
        }
    }

    TempFolder folder;
};

TEST_F(HeadlessReportTest, AScriptedCounterReportReachesTheServerSealedAndTheTokenStaysOutOfTheLog)
{
    HttpsTestServer server;
    const nlohmann::json dump = RunScript(server, true);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, "/hallOfFame");
    EXPECT_EQ(requests[0].Headers.at("x-api-token"), TOKEN);
    const auto outer = nlohmann::json::parse(requests[0].Body);
    EXPECT_EQ(outer["user"], "player-7");
    const auto sealed = Platform::Crypto::Base64Decode(outer["data"].get<std::string>());
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(TestKeys::OpenPayload(*sealed, TestKeys::Get().ClientPrivatePem),
              R"({"ref_code":"friend-3","action":"solitaire_card_moved_to_ace_deck"})");

    ASSERT_TRUE(dump.is_object());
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
    EXPECT_EQ(dump["requests"],
              nlohmann::json::parse(R"([{"url": ")" + server.Url("/hallOfFame") + R"(", "status": 0, "ok": false}])"));
    EXPECT_THAT(dump["log"].dump(), HasSubstr("Error: SSL certificate problem"));
    ExpectNoSecretInTheLogs();
}

} // namespace
