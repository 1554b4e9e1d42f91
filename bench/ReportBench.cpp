/*
 * Two benchmarks time the bridge's work on messages: Encrypt with a public key, and Decrypt of a
 * text made with the matching private key. Both take their keys from one pair kept for the whole
 * process. The input for Decrypt is built with OpenSSL directly, before the timed loop, so only
 * the bridge's own call is measured.
 */
#include "platform/services/Crypto.h"
#include "platform/services/DesktopCompanionBridge.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <string>

namespace
{

struct KeyPair
{
    std::string PublicPem;
    std::string PrivatePem;
};

// An operator-sized key (RSA-4096), made once: generation takes seconds.
const KeyPair& Keys()
{
    // A benchmark function may be called several times while the library picks an iteration count;
    // the static keeps later calls from generating again. Both benchmarks first ask for the keys
    // before their loops, so generation is never timed.
    static const KeyPair keys = []
    {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(4096), EVP_PKEY_free);
        auto toText = [](auto write)
        {
            std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
            write(bio.get());
            char* data = nullptr;
            const long size = BIO_get_mem_data(bio.get(), &data);
            // The memory BIO still owns these bytes and doesn't end them with a zero, so they are
            // copied by length before the BIO is freed on return.
            return std::string(data, static_cast<std::size_t>(size));
        };
        return KeyPair{
            toText([&](BIO* bio) { PEM_write_bio_PUBKEY(bio, key.get()); }),
            toText([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); })};
    }();
    return keys;
}

// Sealing one counter report's inner body, as the reporting client does on the main thread for every report
// (key parsing included: the key is read from its PEM text each time).
void BM_SealCounterReport(benchmark::State& state)
{
    Platform::DesktopCompanionBridge bridge;
    const std::string inner = R"({"ref_code":"REF-0123456789","action":"solitaire_card_moved_to_ace_deck"})";
    const std::string& pem = Keys().PublicPem;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bridge.Encrypt(inner, pem));
    }
}
BENCHMARK(BM_SealCounterReport)->Unit(benchmark::kMicrosecond);

// Opening an answer's `data` with the server's public key.
void BM_OpenAnswer(benchmark::State& state)
{
    // This BIO reads the string in place without copying it, which works because the static pair
    // outlives it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(Keys().PrivatePem.data(), static_cast<int>(Keys().PrivatePem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                        EVP_PKEY_CTX_free);
    // No digest is set, so signing pads and transforms the bytes as given, and the public key can
    // recover the text itself. PKCS#1 padding takes 11 bytes, leaving 501 of the 512 in a 4096-bit
    // key; this text needs 27.
    EVP_PKEY_sign_init(context.get());
    EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
    const std::string plain = R"({"counter":7,"status":"ok"})";
    std::string sealed(1024, '\0');
    // Goes in as the buffer's capacity and comes back as the length written, 512 for this key; the
    // resize then keeps the unused zeros out of the Base64 text.
    std::size_t size = sealed.size();
    EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char*>(sealed.data()), &size,
                  reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    sealed.resize(size);
    const std::string text = Platform::Crypto::Base64Encode(sealed);
    Platform::DesktopCompanionBridge bridge;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bridge.Decrypt(text, Keys().PublicPem));
    }
}
BENCHMARK(BM_OpenAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
