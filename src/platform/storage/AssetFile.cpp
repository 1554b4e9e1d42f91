#include "platform/storage/AssetFile.h"

#include <SDL.h>

#include <system_error>

namespace Platform
{

namespace
{

// On a phone SDL reads a relative path from the app's package, which no file system call can see.
bool InPackage(const std::filesystem::path& file)
{
#ifdef __ANDROID__
    return file.is_relative();
#else
    (void)file;
    return false;
#endif
}

// A folder opens as a file on Linux, and its reads fail later: refused before SDL sees it.
bool IsFolder(const std::filesystem::path& file)
{
    std::error_code error;
    return !InPackage(file) && std::filesystem::is_directory(file, error);
}

} // namespace

AssetFile::AssetFile(const std::filesystem::path& file) : _file(file)
{
    if (IsFolder(file))
    {
        _problem = "cannot open '" + file.string() + "': it is a folder";
        return;
    }
    _stream = SDL_RWFromFile(file.c_str(), "rb");
    if (_stream == nullptr)
    {
        _problem = "cannot open '" + file.string() + "': " + SDL_GetError();
    }
}

AssetFile::~AssetFile()
{
    if (_stream != nullptr)
    {
        SDL_RWclose(_stream);
    }
}

std::size_t AssetFile::Read(void* into, std::size_t bytes)
{
    if (_stream == nullptr)
    {
        return 0;
    }
    auto* next = static_cast<char*>(into);
    std::size_t total = 0;
    // A stream may hand over less than asked for before its end; only a zero means the end (or an error).
    while (total < bytes)
    {
        const std::size_t got = SDL_RWread(_stream, next + total, 1, bytes - total);
        if (got == 0)
        {
            break;
        }
        total += got;
    }
    return total;
}

SDL_RWops* AssetFile::Release()
{
    SDL_RWops* stream = _stream;
    _stream = nullptr;
    return stream;
}

std::optional<std::string> AssetFile::ReadAll(const std::filesystem::path& file, std::string* problem,
                                              std::uintmax_t limit)
{
    auto fail = [&](std::string reason) -> std::optional<std::string>
    {
        if (problem != nullptr)
        {
            *problem = std::move(reason);
        }
        return std::nullopt;
    };
    AssetFile asset(file);
    if (!asset.IsOpen())
    {
        return fail(asset.Problem());
    }
    std::string text;
    char chunk[16384];
    while (const std::size_t got = asset.Read(chunk, sizeof chunk))
    {
        if (text.size() + got > limit)
        {
            return fail("cannot read '" + file.string() + "': it is larger than " + std::to_string(limit) + " bytes");
        }
        text.append(chunk, got);
        if (got < sizeof chunk)
        {
            break;
        }
    }
    return text;
}

bool AssetFile::Exists(const std::filesystem::path& file)
{
    if (!InPackage(file))
    {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error);
    }
    return AssetFile(file).IsOpen();
}

} // namespace Platform
