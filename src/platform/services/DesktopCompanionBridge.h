#pragma once

#include "platform/services/CompanionBridge.h"

namespace Platform
{

// On the desktop there is no companion app: the identity comes from the settings file, read anew on every call,
// and the sealing is done here: Encrypt = base64 of RSA-OAEP(SHA-256); Decrypt = base64, then the public-key
// recovery of PKCS#1 v1.5 — the forms a server holding the matching private keys speaks.
class DesktopCompanionBridge : public CompanionBridge
{
public:
    std::string GetUserId() override;
    std::string GetRefCode() override;
    std::optional<std::string> Encrypt(std::string_view text, std::string_view publicKeyPem) override;
    std::optional<std::string> Decrypt(std::string_view text, std::string_view publicKeyPem) override;
};

} // namespace Platform
