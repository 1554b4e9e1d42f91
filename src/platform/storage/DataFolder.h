#pragma once

#include <filesystem>
#include <string>

namespace Platform
{

// Where the player's data lives (saved games, statistics, preferences, logs). A phone gives the app a private
// folder of its own; on the desktop it is the folder the game has always used, $XDG_DATA_HOME/solitaire or
// ~/.local/share/solitaire, so an update never leaves a player's games behind.
class DataFolder
{
public:
    static constexpr const char* APP_FOLDER = "solitaire";

    // What the device says, gathered in one place so the choice itself can be tried with any answers.
    struct Sources
    {
        bool Phone = false;
        std::string PrefPath;      // SDL's folder for the app (the app's internal storage); phones only
        std::string XdgDataHome;   // $XDG_DATA_HOME
        std::string Home;          // $HOME
        std::string AccountHome;   // the account's home in the user database
        std::string CurrentFolder; // the last resort
        std::string XdgCacheHome;  // $XDG_CACHE_HOME
    };

    static Sources OfThisDevice();
    // Relative environment folders are ignored, as the XDG rules say; a phone without its folder falls back to the
    // desktop's rules, and the caller then finds out whether the folder can be written.
    static std::filesystem::path Choose(const Sources& sources);
    // Where the desktop keeps what can be made again: $XDG_CACHE_HOME/solitaire or ~/.cache/solitaire, by the same
    // rules. Empty on a phone, which keeps nothing of the kind.
    static std::filesystem::path ChooseCache(const Sources& sources);
};

} // namespace Platform
