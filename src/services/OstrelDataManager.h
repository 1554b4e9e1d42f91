#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform
{
struct AdInfo;
}

// The reporting client: sends game and advert events of the player to the operator's servers, each payload sealed
// with the client public key, each answer's `data` opened with the server public key. App-wide: the first one
// created wins and lives across scene loads; game scenes find it by its object's name "OstrelDataManager".
//
// Addresses, token and keys come from the settings file ("reporting"); none is built in, none is ever logged.
class OstrelDataManager : public Platform::Component
{
public:
    using Callback = std::function<void(const std::optional<std::string>& answer)>; // nullopt: the report failed

    static constexpr const char* OBJECT_NAME = "OstrelDataManager";
    static constexpr const char* COUNTER_PATH = "/hallOfFame";
    static constexpr const char* REVENUE_PATH = "/pre_ads";
    static constexpr const char* CURRENCY = "USD";

    static Platform::Ref<OstrelDataManager> instance;

    // The object with the client on it, kept across scene loads (a second one removes itself).
    static OstrelDataManager* Create();

    void Awake() override;

    // --- Identity and sealing (through the companion bridge; nullopt when absent or on any error)
    static std::optional<std::string> GetUserID();
    static std::optional<std::string> GetRefCode();
    static std::optional<std::string> GetEncryptedData(const std::string& stringToEncrypt,
                                                       const std::string& keyString);
    static std::optional<std::string> GetDecryptedData(const std::string& stringToDecrypt,
                                                       const std::string& keyString);

    // --- Reports. Without a user id and a referral code nothing is sent and the callback is not called.
    void UpdateCounter(const std::string& action, Callback callback);
    void UpdateCounterWithAdInfo(const std::string& action, const std::string& adUnitIdentifier,
                                 const std::string& customData, Callback callback);
    void SendAdsRevenue(const Platform::AdInfo& adInfo);

    // One POST of `json`; the callback gets the opened `data` of the answer, the whole answer when it has none,
    // nullopt when the request failed; no call at all when a successful answer is not a JSON object.
    void PostRequest(const std::string& url, const std::string& json, Callback callback);

    // 0-9A-F, from the MD5 of 16 secure random bytes; at most 32 characters.
    std::string GenerateRandomStringUsingMD5(int length) const;

private:
    struct Identity
    {
        std::optional<std::string> UserId;
        std::optional<std::string> RefCode;
    };
    // The first steps of both counter reports: log, identity, network, address; false when the report ends there.
    static bool BeginCounterReport(const char* name, const std::string& address, const Callback& callback,
                                   Identity& identity);
    // The outer body as JSON text: the user id and the sealed inner body (null when the sealing failed).
    static std::string OuterBody(const std::optional<std::string>& userId, const std::string& innerJson);
    void OnAnswer(bool success, const std::string& text, const std::string& error, const Callback& callback) const;
    static void LogIdentity(const std::optional<std::string>& userId, const std::optional<std::string>& refCode);
};
