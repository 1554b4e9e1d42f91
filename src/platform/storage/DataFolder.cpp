/*
 * Picks the data and cache folders in two stages: one method collects what the device reports, and
 * the two choosing methods decide from those values alone, without asking the system or creating a
 * folder. Both try the absolute XDG folder before a home folder.
 */
#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace Platform
{

namespace
{

constexpr const char* ORGANISATION = "Kerrowan";

std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool IsAbsolute(const std::string& folder)
{
    return !folder.empty() && std::filesystem::path(folder).is_absolute();
}

// The result refers into `sources`, which must outlive it. The last choice is not checked: an
// empty CurrentFolder makes the chosen path relative, as in ".local/share/solitaire".
const std::string& HomeOf(const DataFolder::Sources& sources)
{
    return IsAbsolute(sources.Home)          ? sources.Home
           : IsAbsolute(sources.AccountHome) ? sources.AccountHome
                                             : sources.CurrentFolder;
}

} // namespace

DataFolder::Sources DataFolder::OfThisDevice()
{
    Sources sources;
#ifdef __ANDROID__
    sources.Phone = true;
    // On null, PrefPath stays empty and Choose goes on to the XDG and home folders.
    if (char* folder = SDL_GetPrefPath(ORGANISATION, APP_FOLDER))
    {
        sources.PrefPath = folder;
        SDL_free(folder);
    }
#else
    (void)ORGANISATION;
#endif
    sources.XdgDataHome = FromEnvironment("XDG_DATA_HOME");
    sources.XdgCacheHome = FromEnvironment("XDG_CACHE_HOME");
    sources.Home = FromEnvironment("HOME");
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    {
        sources.AccountHome = entry->pw_dir;
    }
    std::error_code error;
    sources.CurrentFolder = std::filesystem::current_path(error).string();
    return sources;
}

std::filesystem::path DataFolder::Choose(const Sources& sources)
{
    if (sources.Phone && IsAbsolute(sources.PrefPath))
    {
        // SDL ends it with a separator; the game's folders are named without one.
        std::string folder = sources.PrefPath;
        // "/data/app/" becomes "/data/app", while a lone "/" is kept by the size test.
        while (folder.size() > 1 && folder.back() == '/')
        {
            folder.pop_back();
        }
        return folder;
    }
    if (IsAbsolute(sources.XdgDataHome))
    {
        return std::filesystem::path(sources.XdgDataHome) / APP_FOLDER;
    }
    return std::filesystem::path(HomeOf(sources)) / ".local" / "share" / APP_FOLDER;
}

std::filesystem::path DataFolder::ChooseCache(const Sources& sources)
{
    // Only the phone flag counts here, so a phone without a usable PrefPath still gets no cache
    // folder.
    if (sources.Phone)
    {
        return {};
    }
    if (IsAbsolute(sources.XdgCacheHome))
    {
        return std::filesystem::path(sources.XdgCacheHome) / APP_FOLDER;
    }
    return std::filesystem::path(HomeOf(sources)) / ".cache" / APP_FOLDER;
}

} // namespace Platform
