// The settings file, read as the game reads it at start: any text gives the file's values or a refusal.

#include "FuzzSupport.h"
#include "platform/storage/AppSettings.h"

#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::Debug::Init(FuzzSupport::Folder() / "logs", false);
    // A key file it may name, beside it.
    std::ofstream(FuzzSupport::Folder() / "key.pem") << "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = FuzzSupport::Folder() / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (Platform::AppSettings::Load(file, true))
    {
        const Platform::AppSettings& settings = Platform::AppSettings::Current();
        FUZZ_REQUIRE(settings.ads.test.fillRate >= 0 && settings.ads.test.fillRate <= 1);
        FUZZ_REQUIRE(settings.ads.test.adSeconds >= 0 && settings.ads.test.adSeconds <= 3600);
        Platform::AppSettings::ResolvePath(settings.reporting.caFile);
    }
    FuzzSupport::ForgetProblems();
    return 0;
}
