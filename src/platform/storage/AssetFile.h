#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct SDL_RWops;

namespace Platform
{

// A file read through SDL's file abstraction. On a phone a relative path names a file packed into the app (the
// assets of its package) and an absolute one a file on the device; on the desktop both are plain files. Pictures,
// fonts, sounds and text assets are all opened here, so the rest of the game never asks where its files live.
class AssetFile
{
public:
    static constexpr std::uintmax_t DEFAULT_LIMIT = 64u << 20; // no asset of the game comes near it

    explicit AssetFile(const std::filesystem::path& file);
    ~AssetFile();
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    bool IsOpen() const { return _stream != nullptr; }
    // Why the file did not open, naming it: empty while it is open.
    const std::string& Problem() const { return _problem; }
    // Up to `bytes` bytes from where the last read ended; fewer at the end of the file or on a read error.
    std::size_t Read(void* into, std::size_t bytes);
    // Hands the stream to an SDL library that reads it and closes it (IMG_Load_RW, TTF_OpenFontRW, Mix_LoadWAV_RW
    // with freesrc set); null when the file did not open. The object holds nothing afterwards.
    SDL_RWops* Release();

    // The whole file; nullopt, with the reason in *problem, when it is missing, unreadable or longer than `limit`.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file, std::string* problem = nullptr,
                                              std::uintmax_t limit = DEFAULT_LIMIT);
    // A file (not a folder) that opens.
    static bool Exists(const std::filesystem::path& file);

private:
    std::filesystem::path _file;
    SDL_RWops* _stream = nullptr;
    std::string _problem;
};

} // namespace Platform
