#pragma once

// What the fuzz targets share: a fault is a trap, so libFuzzer keeps the input that made it; a folder of the
// process's own; the engine layer set up as the game sets it up.

#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#define FUZZ_REQUIRE(condition)                                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
        {                                                                                                              \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                   \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

namespace FuzzSupport
{

inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A folder for the whole run, removed when the process ends.
inline const std::filesystem::path& Folder()
{
    static const TempFolder folder;
    return folder.Path();
}

// The shipped assets, a quiet log in the folder and an open preferences store there.
inline void StartEngine()
{
    Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
    Platform::Application::SetPersistentDataPath(Folder());
    Platform::Debug::Init(Folder() / "logs", false);
    Platform::PlayerPrefs::Open(Folder() / "prefs.db");
}

// The problems one input caused are not kept: a run of millions of inputs would keep them all.
inline void ForgetProblems()
{
    Platform::Debug::TakeRecentProblems();
}

// With SOLITAIRE_FUZZ_SEEDS set, a target that makes its own seeds writes them there and the process ends.
inline const char* SeedFolder()
{
    const char* folder = std::getenv("SOLITAIRE_FUZZ_SEEDS");
    return folder != nullptr && *folder != '\0' ? folder : nullptr;
}

} // namespace FuzzSupport
