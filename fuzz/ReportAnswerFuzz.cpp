// The reporting server's answer, received as the reporting client receives it: any text is an answer whose `data`
// is opened with the server's public key, or a refusal. Seeds: answers sealed with the matching private key, made
// here (SOLITAIRE_FUZZ_SEEDS).

#include "FuzzSupport.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/Crypto.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/storage/AppSettings.h"
#include "services/OstrelDataManager.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

// Every request is answered at once with the text being fuzzed, as a server that took it would.
class AnsweringHttp : public Platform::HttpClient
{
public:
    std::string Answer;

    void Send(Platform::HttpRequest, Completion onDone) override
    {
        Platform::HttpResponse response;
        response.Success = true;
        response.Status = 200;
        response.Text = Answer;
        Platform::MainThreadQueue::Post([onDone, response] { onDone(response); });
    }
    int InFlight() const override { return 0; }
    int Transferring() const override { return 0; }
    std::vector<Platform::HttpRequestRecord> TakeRecentRequests() override { return {}; }
    void Shutdown() override {}
};

AnsweringHttp* Http = nullptr;
EVP_PKEY* ServerKey = nullptr;

// The server's side of an answer: `plain` sealed with its private key (PKCS#1 v1.5), in base64.
std::string Sealed(const std::string& plain)
{
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(ServerKey, nullptr);
    EVP_PKEY_sign_init(context);
    EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    EVP_PKEY_sign(context, nullptr, &size, in, plain.size());
    std::string out(size, '\0');
    EVP_PKEY_sign(context, reinterpret_cast<unsigned char*>(out.data()), &size, in, plain.size());
    EVP_PKEY_CTX_free(context);
    out.resize(size);
    return Platform::Crypto::Base64Encode(out);
}

std::string PublicPem()
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, ServerKey);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartEngine();
    ServerKey = EVP_RSA_gen(2048);
    std::ofstream(FuzzSupport::Folder() / "server.pem") << PublicPem();
    std::ofstream(FuzzSupport::Folder() / "settings.json")
        << R"({"reporting": {"apiBaseUrl": "https://reports.invalid", "serverPublicKey": "@server.pem"}})";
    Platform::AppSettings::Load(FuzzSupport::Folder() / "settings.json", true);
    if (const char* seeds = FuzzSupport::SeedFolder())
    {
        std::filesystem::create_directories(seeds);
        std::ofstream(std::filesystem::path(seeds) / "sealed")
            << R"({"data":")" << Sealed(R"({"status":"ok","counter":3})") << R"("})";
        std::ofstream(std::filesystem::path(seeds) / "plain") << R"({"status":"ok"})";
        std::exit(0);
    }
    auto http = std::make_unique<AnsweringHttp>();
    Http = http.get();
    Platform::Services::SetHttp(std::move(http));
    Platform::Engine::Reset();
    OstrelDataManager::Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Http->Answer.assign(reinterpret_cast<const char*>(data), size);
    OstrelDataManager* client = OstrelDataManager::instance.Get();
    FUZZ_REQUIRE(client != nullptr);
    bool answered = false;
    client->PostRequest("https://reports.invalid/hallOfFame", "{}",
                        [&answered](const std::optional<std::string>&) { answered = true; });
    Platform::MainThreadQueue::Drain();
    FuzzSupport::ForgetProblems();
    return 0;
}
