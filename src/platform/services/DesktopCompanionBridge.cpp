/*
 * Turns text into its sealed base64 form and back with the caller's PEM public key, passing a
 * failed step on as nullopt, and takes the identity from the current settings.
 */
#include "platform/services/DesktopCompanionBridge.h"

#include "platform/services/Crypto.h"
#include "platform/storage/AppSettings.h"
#include "platform/storage/Debug.h"

namespace Platform
{

std::string DesktopCompanionBridge::GetUserId()
{
    return AppSettings::Current().companion.userId;
}

std::string DesktopCompanionBridge::GetRefCode()
{
    return AppSettings::Current().companion.refCode;
}

std::optional<std::string> DesktopCompanionBridge::Encrypt(std::string_view text, std::string_view publicKeyPem)
{
    auto sealed = Crypto::EncryptWithPublicKey(text, publicKeyPem);
    if (!sealed)
    {
        return std::nullopt;
    }
    return Crypto::Base64Encode(*sealed);
}

std::optional<std::string> DesktopCompanionBridge::Decrypt(std::string_view text, std::string_view publicKeyPem)
{
    // The reverse order of Encrypt: the base64 form comes off first, since the recovery works on
    // the raw bytes.
    auto bytes = Crypto::Base64Decode(text);
    if (!bytes)
    {
        Debug::LogError("COMPANION: the sealed text is not base64");
        return std::nullopt;
    }
    return Crypto::RecoverWithPublicKey(*bytes, publicKeyPem);
}

} // namespace Platform
