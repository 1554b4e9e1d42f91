/*
 * Builds the player's reports as JSON, seals them, posts them and opens what comes back. The
 * counter and advert-info reports share a first stage that checks identity, network and address,
 * while the revenue report makes its own shorter checks and takes no callback. All of them then
 * wrap a sealed inner body in an outer one and go through the same POST, whose answer is handled
 * in a single place. No report is queued or repeated here: one that is stopped or fails is
 * dropped.
 */
#include "services/OstrelDataManager.h"

#include "platform/core/GameObject.h"
#include "platform/services/AdSdk.h"
#include "platform/services/CompanionBridge.h"
#include "platform/services/Crypto.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/storage/AppSettings.h"
#include "platform/storage/Debug.h"
#include "services/APIRequestAdsInfoBodyObject.h"
#include "services/APIRequestAdsRevenueBodyObject.h"
#include "services/APIRequestBodyObject.h"
#include "services/APIRequestUpdateCounterBodyObject.h"
#include "services/AppSingleton.h"

#include <algorithm>
#include <random>

using Platform::Debug;

Platform::Ref<OstrelDataManager> OstrelDataManager::instance;

namespace
{

// An MD5 digest is 16 bytes and each byte is written as two hex digits, hence 32.
constexpr int MD5_HEX_LENGTH = 32;

const Platform::AppSettings::Reporting& Settings()
{
    return Platform::AppSettings::Current().reporting;
}

// The bridge and the SDK return plain strings; turning an empty one into nullopt lets the callers
// test for absence with a simple `!value`.
std::optional<std::string> NoneWhenEmpty(std::string text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    return text;
}

// The base address and a path, with one slash between them.
std::string Endpoint(std::string base, const char* path)
{
    // The path constants bring their own leading slash, so all trailing ones are removed from the
    // base: "base//" with "/pre_ads" gives "base/pre_ads".
    while (!base.empty() && base.back() == '/')
    {
        base.pop_back();
    }
    return base + path;
}

// Text from outside may not be UTF-8; a report never fails on that.
std::string Dump(const nlohmann::ordered_json& json)
{
    // The -1 keeps the text on one line and `false` leaves non-ASCII characters unescaped. With
    // the default error handler `dump` would throw on invalid UTF-8; `replace` writes the
    // replacement character instead.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

OstrelDataManager* OstrelDataManager::Create()
{
    Platform::GameObject* object = Platform::GameObject::Create(OBJECT_NAME);
    return object->AddComponent<OstrelDataManager>();
}

void OstrelDataManager::Awake()
{
    ClaimAppInstance(this, instance);
}

// --- Identity and sealing

std::optional<std::string> OstrelDataManager::GetUserID()
{
    return NoneWhenEmpty(Platform::Services::Companion().GetUserId());
}

std::optional<std::string> OstrelDataManager::GetRefCode()
{
    return NoneWhenEmpty(Platform::Services::Companion().GetRefCode());
}

std::optional<std::string> OstrelDataManager::GetEncryptedData(const std::string& stringToEncrypt,
                                                               const std::string& keyString)
{
    return Platform::Services::Companion().Encrypt(stringToEncrypt, keyString);
}

std::optional<std::string> OstrelDataManager::GetDecryptedData(const std::string& stringToDecrypt,
                                                               const std::string& keyString)
{
    return Platform::Services::Companion().Decrypt(stringToDecrypt, keyString);
}

void OstrelDataManager::LogIdentity(const std::optional<std::string>& userId, const std::optional<std::string>& refCode)
{
    // Who the player is stays out of the log: only whether each part is there.
    Debug::Log(std::string("--> UserID: ") + (userId ? "<set>" : "<none>") +
               "; RefCode: " + (refCode ? "<set>" : "<none>"));
}

std::string OstrelDataManager::OuterBody(const std::optional<std::string>& userId, const std::string& innerJson)
{
    const APIRequestBodyObject outer{userId, GetEncryptedData(innerJson, Settings().clientPublicKey)};
    return Dump(outer.ToJson());
}

// --- Reports

bool OstrelDataManager::BeginCounterReport(const char* name, const std::string& address, const Callback& callback,
                                           Identity& identity)
{
    Debug::Log(std::string("--> ") + name);
    // Filled before any check, because the caller builds its bodies from this same identity once
    // the method returns true. One of the two parts is enough to go on; only when both are missing
    // does the report end.
    identity = {GetUserID(), GetRefCode()};
    if (!identity.UserId && !identity.RefCode)
    {
        return false;
    }
    LogIdentity(identity.UserId, identity.RefCode);
    const auto reachability = Platform::Services::Http().Reachability();
    Debug::Log(std::string("--> Application.internetReachability: ") + Platform::NetworkReachabilityName(reachability));
    // Of the three early ends, this is the only one that calls the callback, and it does so before
    // the reporting method returns. It is checked ahead of the address, so an offline device gets
    // the callback even when no address is set.
    if (reachability == Platform::NetworkReachability::NotReachable)
    {
        if (callback)
        {
            callback(std::nullopt);
        }
        return false;
    }
    if (address.empty())
    {
        Debug::Log(std::string("--> ") + name + ": no server address is set; the report is skipped");
        return false;
    }
    return true;
}

void OstrelDataManager::UpdateCounter(const std::string& action, Callback callback)
{
    Identity identity;
    // The callback is only lent to the check and moved on afterwards, so it is still intact for
    // the POST. Passing the bare base address matters too: once the path is appended, the text
    // would never be empty.
    if (!BeginCounterReport("UpdateCounter", Settings().apiBaseUrl, callback, identity))
    {
        return;
    }
    const APIRequestUpdateCounterBodyObject inner{identity.RefCode, action};
    PostRequest(Endpoint(Settings().apiBaseUrl, COUNTER_PATH), OuterBody(identity.UserId, Dump(inner.ToJson())),
                std::move(callback));
}

void OstrelDataManager::UpdateCounterWithAdInfo(const std::string& action, const std::string& adUnitIdentifier,
                                                const std::string& customData, Callback callback)
{
    Identity identity;
    if (!BeginCounterReport("SendAdInfo", Settings().adsInfoUrl, callback, identity))
    {
        return;
    }
    // The members are filled by position and three of them are plain strings, in another order
    // than this method's parameters, so a swap would compile unnoticed. The referral code is not
    // part of this body: a player who has only that code passes the check and is reported with no
    // user id.
    const APIRequestAdsInfoBodyObject inner{identity.UserId, adUnitIdentifier, customData, action};
    PostRequest(Settings().adsInfoUrl, OuterBody(identity.UserId, Dump(inner.ToJson())), std::move(callback));
}

void OstrelDataManager::SendAdsRevenue(const Platform::AdInfo& adInfo)
{
    Debug::Log("--> SendAdsRevenue");
    const auto userId = GetUserID();
    const auto refCode = GetRefCode();
    // There is no reachability check here, since nobody waits for the outcome; offline, the POST
    // is still attempted and a failure is just logged by OnAnswer. The null callback passed below
    // is allowed because OnAnswer tests it before each call.
    if (!userId && !refCode)
    {
        return;
    }
    if (Settings().apiBaseUrl.empty())
    {
        Debug::Log("--> SendAdsRevenue: no server address is set; the report is skipped");
        return;
    }
    const APIRequestAdsRevenueBodyObject inner{userId,
                                               refCode,
                                               NoneWhenEmpty(Platform::Services::Ads().GetConfiguration().CountryCode),
                                               std::string(CURRENCY),
                                               adInfo.Revenue,
                                               adInfo.AdUnitIdentifier};
    PostRequest(Endpoint(Settings().apiBaseUrl, REVENUE_PATH), OuterBody(userId, Dump(inner.ToJson())), nullptr);
}

// --- The request

void OstrelDataManager::PostRequest(const std::string& url, const std::string& json, Callback callback)
{
    // The answer can arrive after this component is destroyed, so the handler holds a Ref and
    // tests it rather than using `this`. In that case the callback is dropped without a call.
    Platform::Ref<OstrelDataManager> self(this);
    Platform::Services::Http().Post(url, json,
                                    {{"Content-Type", "application/json"}, {"x-api-token", Settings().apiToken}},
                                    [self, callback = std::move(callback)](const Platform::HttpResponse& response)
                                    {
                                        if (!self)
                                        {
                                            return; // the app is closing
                                        }
                                        self->OnAnswer(response.Success, response.Text, response.Error, callback);
                                    });
}

void OstrelDataManager::OnAnswer(bool success, const std::string& text, const std::string& error,
                                 const Callback& callback) const
{
    if (!success)
    {
        Debug::Log("--> Error: " + text);
        Debug::LogError("Error: " + error);
        if (callback)
        {
            callback(std::nullopt);
        }
        return;
    }
    Debug::Log("--> Response: " + text);
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, and
    // the next test catches it.
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
    {
        Debug::LogError("--> Error: the answer is not a JSON object");
        return;
    }
    const auto data = answer.find("data");
    // The order of the tests matters: the iterator may be read only once it is known not to be the
    // end, and `get_ref` throws on a value that is not a string. So {"data":""} hands over the
    // whole answer, while {"data":5} goes on and ends as nullopt.
    if (data == answer.end() || data->is_null() || (data->is_string() && data->get_ref<const std::string&>().empty()))
    {
        if (callback)
        {
            callback(text);
        }
        return;
    }
    // A `data` that is not text cannot be opened: the same as one that does not decrypt.
    std::optional<std::string> opened;
    if (data->is_string())
    {
        // A failed decryption leaves `opened` empty, so the callback cannot tell it from a failed
        // request; only the log differs.
        opened = GetDecryptedData(data->get<std::string>(), Settings().serverPublicKey);
    }
    else
    {
        Debug::LogError("--> Error: the answer's data is not text");
    }
    if (callback)
    {
        callback(opened);
    }
}

// --- Random identifier

std::string OstrelDataManager::GenerateRandomStringUsingMD5(int length) const
{
    if (length > MD5_HEX_LENGTH)
    {
        Debug::LogWarning("--> GenerateRandomStringUsingMD5: at most 32 characters; giving 32");
    }
    // The lower bound matters as much as the upper: a negative length would become a huge number
    // in the cast to `size_t` below and return all 32 characters instead of none.
    length = std::clamp(length, 0, MD5_HEX_LENGTH);
    std::optional<std::string> seed = Platform::Crypto::RandomBytes(16);
    if (!seed)
    {
        std::random_device device;
        seed = std::string(16, '\0');
        for (char& c : *seed)
        {
            // Each draw gives an unsigned int, of which only the low eight bits are kept, so the
            // fallback seed has the same 16 bytes as the normal one.
            c = static_cast<char>(device());
        }
    }
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string text;
    // The byte has to be unsigned, or values from 0x80 up could turn negative and index outside
    // HEX. For 0xA7 the high half is 10 and the low half 7, which appends "A7".
    for (const unsigned char byte : Platform::Crypto::Md5(*seed))
    {
        text += HEX[byte >> 4];
        text += HEX[byte & 0x0F];
    }
    // The cut counts characters, not bytes: a length of 5 keeps two whole bytes and the high half
    // of the third, so short results repeat far sooner than full ones.
    return text.substr(0, static_cast<std::size_t>(length));
}
