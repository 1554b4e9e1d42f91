/*
 * Checks the crypto helpers from digests and random bytes up to RSA sealing in both directions,
 * then the desktop bridge that adds base64 on top. Text sealed with a public key is opened by the
 * TestKeys helper with the private one, and answers the helper seals with a private key are
 * recovered with the public one. The bridge takes its identity from AppSettings, which belongs to
 * the whole process, so that test loads its own file before it asks.
 */
#include "platform/services/Crypto.h"
#include "platform/TempFolder.h"
#include "platform/services/DesktopCompanionBridge.h"
#include "platform/storage/AppSettings.h"
#include "support/TestKeys.h"

#include <gtest/gtest.h>

#include <fstream>

using Platform::Crypto;
using TestSupport::TestKeys;

namespace
{

std::string Hex(const std::array<unsigned char, 16>& digest)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest)
    {
        // The high half goes first, so 0xd4 becomes "d4". The byte is unsigned, which keeps both
        // indexes within 0 to 15.
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 15];
    }
    return text;
}

TEST(CryptoTest, Md5OfKnownTexts)
{
    EXPECT_EQ(Hex(Crypto::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(Crypto::Md5("The quick brown fox jumps over the lazy dog")), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(CryptoTest, RandomBytesDifferEveryCall)
{
    const auto first = Crypto::RandomBytes(16);
    const auto second = Crypto::RandomBytes(16);
    // Stops the test here on failure, because the lines below dereference both optionals.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 16u);
    // Two equal draws of 16 random bytes have a chance of 1 in 2^128, so this does not fail by
    // accident.
    EXPECT_NE(*first, *second);
}

TEST(CryptoTest, Base64RoundTripsAndRefusesMalformedText)
{
    // Lengths 0 to 3 go through each padding form. The last text gives its length, since it begins
    // with a zero byte that would otherwise end it at once.
    for (const std::string& bytes :
         {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10", 3)})
    {
        EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(bytes)), bytes);
    }
    // "foo" fills one group, Zm9v; the single byte left over gives Yg and two padding signs.
    EXPECT_EQ(Crypto::Base64Encode("foob"), "Zm9vYg==");
    // In turn: a length that is no multiple of four, a line break, padding inside a group, too
    // much padding, and a character outside the alphabet.
    for (const char* bad : {"Zm9", "Zm9v\n", "Zm=v", "Z===", "Zm9v!A=="})
    {
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
    }
}

TEST(CryptoTest, OaepPayloadOpensOnlyWithTheMatchingPrivateKey)
{
    const TestKeys& keys = TestKeys::Get();
    const std::string plain = R"({"ref_code":"R","action":"A"})";
    const auto sealed = Crypto::EncryptWithPublicKey(plain, keys.ClientPublicPem);
    ASSERT_TRUE(sealed.has_value());
    // An RSA result is as long as the key's modulus, here 4096 bits, however short the text is.
    EXPECT_EQ(sealed->size(), 512u);
    EXPECT_EQ(TestKeys::OpenPayload(*sealed, keys.ClientPrivatePem), plain);
    EXPECT_FALSE(TestKeys::OpenPayload(*sealed, keys.ServerPrivatePem).has_value());
    // Two sealings of one text differ (OAEP is randomised).
    EXPECT_NE(Crypto::EncryptWithPublicKey(plain, keys.ClientPublicPem), sealed);
}

TEST(CryptoTest, OaepTakesAt446BytesAndRefusesBadKeys)
{
    const TestKeys& keys = TestKeys::Get();
    // OAEP with a 32-byte hash leaves 512 - 2 * 32 - 2 = 446 bytes for the text, so one more must
    // be refused.
    EXPECT_TRUE(Crypto::EncryptWithPublicKey(std::string(446, 'x'), keys.ClientPublicPem).has_value());
    EXPECT_FALSE(Crypto::EncryptWithPublicKey(std::string(447, 'x'), keys.ClientPublicPem).has_value());
    EXPECT_FALSE(Crypto::EncryptWithPublicKey("x", "").has_value());
    EXPECT_FALSE(Crypto::EncryptWithPublicKey("x", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"));
}

TEST(CryptoTest, ServerSealedTextRecoversOnlyWithTheServerPublicKey)
{
    const TestKeys& keys = TestKeys::Get();
    const std::string sealed = TestKeys::SealAnswer(R"({"ok":true})", keys.ServerPrivatePem);
    EXPECT_EQ(Crypto::RecoverWithPublicKey(sealed, keys.ServerPublicPem), R"({"ok":true})");
    EXPECT_FALSE(Crypto::RecoverWithPublicKey(sealed, keys.ClientPublicPem).has_value());
    EXPECT_FALSE(Crypto::RecoverWithPublicKey("short", keys.ServerPublicPem).has_value());
}

TEST(CryptoTest, DesktopCompanionReadsTheIdentityFromTheSettingsAndSealsAsBase64)
{
    TempFolder folder;
    const auto file = folder / "settings.json";
    std::ofstream(file) << R"({"companion": {"userId": "U-1", "refCode": ""}})";
    ASSERT_TRUE(Platform::AppSettings::Load(file));
    Platform::DesktopCompanionBridge bridge;
    EXPECT_EQ(bridge.GetUserId(), "U-1");
    EXPECT_EQ(bridge.GetRefCode(), "");

    std::ofstream(file) << R"({"companion": {"userId": "U-2", "refCode": "REF"}})";
    ASSERT_TRUE(Platform::AppSettings::Load(file));
    EXPECT_EQ(bridge.GetUserId(), "U-2"); // read anew, not kept
    EXPECT_EQ(bridge.GetRefCode(), "REF");

    const TestKeys& keys = TestKeys::Get();
    const auto sealed = bridge.Encrypt("hello", keys.ClientPublicPem);
    ASSERT_TRUE(sealed.has_value());
    const auto bytes = Crypto::Base64Decode(*sealed);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(TestKeys::OpenPayload(*bytes, keys.ClientPrivatePem), "hello");

    const std::string answer = Crypto::Base64Encode(TestKeys::SealAnswer("world", keys.ServerPrivatePem));
    EXPECT_EQ(bridge.Decrypt(answer, keys.ServerPublicPem), "world");
    EXPECT_FALSE(bridge.Decrypt("not base64!", keys.ServerPublicPem).has_value());
    Platform::AppSettings::Load(folder / "none.json");
}

} // namespace
