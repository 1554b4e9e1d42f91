#pragma once

#include "platform/services/Crypto.h"
#include "support/HttpsTestServer.h"
#include "support/TestKeys.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport
{

// The settings of a player the reports go out for: "player-7" with the referral code "friend-3", the counter and
// revenue reports to `server`, the advert-tied one to its "/adsinfo", the two public keys written into `folder`
// beside the settings file. Only a trusted server's certificate is named.
inline nlohmann::json ReportingSettings(const std::filesystem::path& folder, const HttpsTestServer& server,
                                        bool trustServer, const std::string& apiToken)
{
    std::ofstream(folder / "client.pem") << TestKeys::Get().ClientPublicPem;
    std::ofstream(folder / "server.pem") << TestKeys::Get().ServerPublicPem;
    nlohmann::json reporting = {{"apiBaseUrl", server.Url()},
                                {"adsInfoUrl", server.Url("/adsinfo")},
                                {"apiToken", apiToken},
                                {"clientPublicKey", "@client.pem"},
                                {"serverPublicKey", "@server.pem"}};
    if (trustServer)
    {
        reporting["caFile"] = TestKeys::Get().TrustedCert.string();
    }
    return {{"reporting", reporting}, {"companion", {{"userId", "player-7"}, {"refCode", "friend-3"}}}};
}

// The inner body a report carried, opened as the server does; "" when it does not open.
inline std::string OpenReport(const std::string& body)
{
    const auto outer = nlohmann::json::parse(body, nullptr, false);
    if (!outer.is_object() || !outer["data"].is_string())
    {
        return {};
    }
    const auto bytes = Platform::Crypto::Base64Decode(outer["data"].get<std::string>());
    const auto inner = bytes ? TestKeys::OpenPayload(*bytes, TestKeys::Get().ClientPrivatePem) : std::nullopt;
    return inner.value_or("");
}

} // namespace TestSupport
