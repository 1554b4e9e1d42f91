#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// The companion app that knows the player: who they are, and how their reports are sealed for the servers.
class CompanionBridge
{
public:
    virtual ~CompanionBridge() = default;

    virtual std::string GetUserId() = 0;  // empty when there is none
    virtual std::string GetRefCode() = 0; // empty when there is none
    // The text sealed for the holder of the private key of `publicKeyPem`, as text; nullopt on any error.
    virtual std::optional<std::string> Encrypt(std::string_view text, std::string_view publicKeyPem) = 0;
    // The text a server sealed with its private key, opened with its public key; nullopt on any error.
    virtual std::optional<std::string> Decrypt(std::string_view text, std::string_view publicKeyPem) = 0;
};

} // namespace Platform
