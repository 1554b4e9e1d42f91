#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// Cryptographic primitives (OpenSSL 3). Byte strings travel as std::string. Failures log one line (never key
// material or plaintext) and give nullopt.
class Crypto
{
public:
    static std::optional<std::string> RandomBytes(std::size_t count); // from the system's secure generator
    static std::array<unsigned char, 16> Md5(std::string_view data);

    // RSA-OAEP with SHA-256 and MGF1 SHA-256, to the holder of the private key of `publicKeyPem`.
    static std::optional<std::string> EncryptWithPublicKey(std::string_view plain, std::string_view publicKeyPem);
    // The public-key side of a private-key "encryption" (PKCS#1 v1.5 signature padding): recovers the plaintext.
    static std::optional<std::string> RecoverWithPublicKey(std::string_view cipher, std::string_view publicKeyPem);

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text); // strict: no whitespace, proper padding
};

} // namespace Platform
