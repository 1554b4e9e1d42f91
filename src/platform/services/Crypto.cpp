/*
 * Wraps OpenSSL's EVP calls for random bytes, MD5, RSA with a PEM public key, and Base64. Both RSA
 * methods get their key from ReadPublicKey, set up a context with their own padding and then run
 * the operation into a string cut to the length OpenSSL reports. Keys and contexts are held by
 * owning pointers, so each early return frees them. The methods share no state, and each call
 * parses its key anew.
 */
#include "platform/services/Crypto.h"

#include "platform/storage/Debug.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <memory>

namespace Platform
{

namespace
{

// These deleters let unique_ptr release OpenSSL objects with the matching free function instead of
// delete.
struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

// Returns an owned RSA key, or null after logging the reason, so callers only pass the failure on.
Pkey ReadPublicKey(std::string_view pem)
{
    if (pem.empty())
    {
        Debug::LogError("CRYPTO: no public key is set");
        return nullptr;
    }
    // The BIO reads straight from the caller's text without copying it, so the text must outlive
    // the BIO. The explicit length is needed because a string_view need not end in a zero byte.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Pkey key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // A PEM public key can be of another kind, such as an elliptic curve key, which the RSA
    // padding settings would not accept.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA)
    {
        Debug::LogError("CRYPTO: the public key is not an RSA public key in PEM form");
        return nullptr;
    }
    return key;
}

} // namespace

std::optional<std::string> Crypto::RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // A count of 0 skips the generator and gives an empty string, which is a success and not
    // nullopt.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    {
        Debug::LogError("CRYPTO: the secure random generator failed");
        return std::nullopt;
    }
    return bytes;
}

std::array<unsigned char, 16> Crypto::Md5(std::string_view data)
{
    // An MD5 digest is 16 bytes whatever the input length, so the array fits it exactly.
    std::array<unsigned char, 16> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

std::optional<std::string> Crypto::EncryptWithPublicKey(std::string_view plain, std::string_view publicKeyPem)
{
    Pkey key = ReadPublicKey(publicKeyPem);
    if (!key)
    {
        return std::nullopt;
    }
    PkeyCtx context(EVP_PKEY_CTX_new(key.get(), nullptr));
    // The order matters: the context must be initialised for encryption before it takes settings,
    // and the OAEP digests are accepted only once OAEP padding is set.
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha256()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha256()) <= 0)
    {
        Debug::LogError("CRYPTO: cannot prepare the RSA-OAEP encryption");
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    std::size_t size = 0;
    // A null output buffer asks only for the size needed; nothing is encrypted yet.
    if (EVP_PKEY_encrypt(context.get(), nullptr, &size, in, plain.size()) <= 0)
    {
        Debug::LogError("CRYPTO: cannot size the RSA-OAEP encryption");
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in, plain.size()) <= 0)
    {
        // OAEP with SHA-256 takes 2 * 32 + 2 = 66 bytes of the key size, so a 2048-bit key (256
        // bytes) holds at most 190 bytes of plaintext.
        Debug::LogError("CRYPTO: RSA-OAEP encryption failed (" + std::to_string(plain.size()) +
                        " bytes; the key takes at most " + std::to_string(EVP_PKEY_get_size(key.get()) - 66) + ")");
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

std::optional<std::string> Crypto::RecoverWithPublicKey(std::string_view cipher, std::string_view publicKeyPem)
{
    Pkey key = ReadPublicKey(publicKeyPem);
    if (!key)
    {
        return std::nullopt;
    }
    PkeyCtx context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!context || EVP_PKEY_verify_recover_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
    {
        Debug::LogError("CRYPTO: cannot prepare the RSA public-key recovery");
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
    // The recovered data is shorter than the key size, so a buffer of that size is enough. The
    // call takes size as the capacity and sets it to the length written.
    std::size_t size = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
    std::string out(size, '\0');
    if (EVP_PKEY_verify_recover(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in,
                                cipher.size()) <= 0)
    {
        Debug::LogError("CRYPTO: the data does not recover with the public key");
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

std::string Crypto::Base64Encode(std::string_view bytes)
{
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero byte, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(std::max(0, written)));
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    const std::size_t firstPad = text.find('=');
    // Padding may fill only the last two places: "TQ==" passes, while "T===" and "TW=x" are
    // refused.
    if (firstPad != std::string_view::npos &&
        (firstPad + 2 < text.size() || text.find_first_not_of('=', firstPad) != std::string_view::npos))
    {
        return std::nullopt;
    }
    // EVP_DecodeBlock skips white space at the ends by itself, so the alphabet is checked here to
    // keep the decoding strict.
    for (const char c : text)
    {
        const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                           c == '/' || c == '=';
        if (!valid)
        {
            return std::nullopt;
        }
    }
    std::string out(3 * (text.size() / 4), '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
    {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t padding = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '=' && padding < 2; ++it)
    {
        ++padding;
    }
    const std::size_t size = static_cast<std::size_t>(written);
    // "TWE=" decodes to 3 bytes with 1 of padding, which leaves the 2 bytes "Ma". Empty text gives
    // an empty string, not nullopt.
    out.resize(size >= padding ? size - padding : 0);
    return out;
}

} // namespace Platform
