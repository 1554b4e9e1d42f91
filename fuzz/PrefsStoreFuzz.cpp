// The preferences store opened on any file (or, with FUZZ_STORE_LOG, a good file beside any write-ahead log): the
// open must end in a store that reads, takes a write, and opens again as a healthy, writable store without a word.

#include "FuzzSupport.h"
#include "platform/storage/StoreImage.h"
#include "support/StoredTexts.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{

using Platform::PlayerPrefs;

struct Reference
{
    std::string Store; // a store the game wrote
    std::string Log;   // its log, with the changes made after the file was last merged
};

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the game keeps: a saved game, statistics, themes, the layouts, the switches; then changes that stay in the log.
Reference MakeReference()
{
    const std::filesystem::path folder = FuzzSupport::Folder() / "reference";
    std::filesystem::create_directories(folder);
    PlayerPrefs::Open(folder / "prefs.db");
    PlayerPrefs::SetInt("FirstPlay", 1);
    PlayerPrefs::SetString("STATISTICS_ONE_DECK_RULE", "3725/300/100/3/1/412/9000/9000/300/120");
    PlayerPrefs::SetString("KlondikeLastGame", TableTestSupport::StoredText("KlondikeLastGame"));
    PlayerPrefs::SetString("ThemeBackground", "Green");
    PlayerPrefs::SetString("TripeaksLayouts", "[1,2,3]");
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder / "prefs.db");
    Reference reference;
    reference.Store = Platform::StoreImage::ReadFile(folder / "prefs.db", 1u << 30).value_or("");
    PlayerPrefs::SetString("STATISTICS_ONE_DECK_RULE", "3800/300/100/4/1/430/9000/9000/300/120");
    PlayerPrefs::SetString("TripeaksLastGame", TableTestSupport::StoredText("TripeaksLastGame"));
    PlayerPrefs::SetInt("SettingSound", 0);
    reference.Log = Platform::StoreImage::ReadFile(folder / "prefs.db-wal", 1u << 30).value_or("");
    PlayerPrefs::Close();
    return reference;
}

const Reference& TheReference()
{
    static const Reference reference = MakeReference();
    return reference;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::Debug::Init(FuzzSupport::Folder() / "logs", false);
    const Reference& reference = TheReference();
    if (const char* seeds = FuzzSupport::SeedFolder())
    {
        std::filesystem::create_directories(seeds);
#if defined(FUZZ_STORE_LOG)
        WriteFile(std::filesystem::path(seeds) / "log", reference.Log);
#else
        WriteFile(std::filesystem::path(seeds) / "store", reference.Store);
#endif
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path folder = FuzzSupport::Folder() / "store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.db";
#if defined(FUZZ_STORE_LOG)
    WriteFile(file, TheReference().Store);
    WriteFile(folder / "prefs.db-wal", FuzzSupport::Text(data, size));
#else
    WriteFile(file, FuzzSupport::Text(data, size));
#endif
    FUZZ_REQUIRE(PlayerPrefs::Open(file));
    const std::vector<std::string> keys = PlayerPrefs::Keys();
    for (std::size_t i = 0; i < keys.size() && i < 64; ++i)
    {
        if (PlayerPrefs::ValueBytes(keys[i]) < (1u << 20))
        {
            PlayerPrefs::GetString(keys[i]);
        }
        PlayerPrefs::GetInt(keys[i]);
    }
    PlayerPrefs::SetString("fuzz", "written");
    FUZZ_REQUIRE(PlayerPrefs::GetString("fuzz") == "written");
    PlayerPrefs::Close();
    FuzzSupport::ForgetProblems();

    FUZZ_REQUIRE(PlayerPrefs::Open(file));
    FUZZ_REQUIRE(PlayerPrefs::CanSave());
    FUZZ_REQUIRE(PlayerPrefs::GetString("fuzz") == "written");
    FUZZ_REQUIRE(Platform::Debug::TakeRecentProblems().empty());
    PlayerPrefs::Close();
    return 0;
}
