/*
 * Checks how the data and cache folders are chosen. Choose and ChooseCache work on a plain set of
 * answers, so the tables can play a phone or any desktop without touching the machine. The last
 * test collects real answers with OfThisDevice and feeds them to Choose.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using Platform::DataFolder;

TEST(DataFolderTest, APhoneUsesTheAppsOwnFolderAndTheDesktopKeepsTheFolderPlayersHave)
{
    struct Case
    {
        const char* Name;
        // Filled by position: phone or not, the app's own folder, XDG_DATA_HOME, HOME, the
        // account's home, the current folder, XDG_CACHE_HOME.
        DataFolder::Sources Sources;
        std::filesystem::path Expected;
    };
    // The slash at the end matters: paths with and without it compare unequal, so Choose has to
    // drop it to match the first case.
    const std::string pref = "/data/user/0/com.kerrowan.solitaire/files/";
    const Case cases[] = {
        {"phone: the app's internal storage, whatever the environment says",
         {true, pref, "/xdg", "/home/ann", "/home/ann", "/", ""},
         "/data/user/0/com.kerrowan.solitaire/files"},
        {"phone without its folder: the desktop's rules, then the caller finds it unwritable",
         {true, "", "", "", "", "/", ""},
         "/.local/share/solitaire"},
        {"desktop: a folder SDL would offer is not the one players have",
         {false, "/pref/", "", "/home/ann", "", "/", ""},
         "/home/ann/.local/share/solitaire"},
        {"desktop: XDG_DATA_HOME first", {false, "", "/xdg", "/home/ann", "/home/bob", "/", ""}, "/xdg/solitaire"},
        {"desktop: a relative XDG_DATA_HOME is ignored",
         {false, "", "data", "/home/ann", "/home/bob", "/", ""},
         "/home/ann/.local/share/solitaire"},
        {"desktop: no HOME, the account's home",
         {false, "", "", "", "/home/bob", "/", ""},
         "/home/bob/.local/share/solitaire"},
        {"desktop: a relative HOME is ignored too",
         {false, "", "", "ann", "/home/bob", "/", ""},
         "/home/bob/.local/share/solitaire"},
        {"desktop: nothing but the current folder",
         {false, "", "", "", "", "/work", ""},
         "/work/.local/share/solitaire"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DataFolder::Choose(c.Sources), c.Expected) << c.Name;
    }
}

TEST(DataFolderTest, TheDesktopsCacheFollowsXdgCacheHomeOrTheHomeAndAPhoneHasNone)
{
    struct Case
    {
        const char* Name;
        DataFolder::Sources Sources;
        std::filesystem::path Expected;
    };
    // The phone expects an empty path although XDG_CACHE_HOME is set. The second case sets
    // XDG_DATA_HOME as well, which must not steer the cache.
    const Case cases[] = {
        {"phone", {true, "/data/files/", "", "/home/ann", "", "/", "/xdg-cache"}, ""},
        {"XDG_CACHE_HOME first", {false, "", "/xdg", "/home/ann", "", "/", "/xdg-cache"}, "/xdg-cache/solitaire"},
        {"a relative XDG_CACHE_HOME is ignored",
         {false, "", "", "/home/ann", "", "/", "cache"},
         "/home/ann/.cache/solitaire"},
        {"no HOME, the account's home", {false, "", "", "", "/home/bob", "/", ""}, "/home/bob/.cache/solitaire"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DataFolder::ChooseCache(c.Sources), c.Expected) << c.Name;
    }
}

TEST(DataFolderTest, ThisDesktopsAnswersGiveTheFolderNamedByItsEnvironment)
{
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold once setenv changes the variable.
    const std::string kept = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", "/srv/players", 1);
    // Taken while the variable is set; the environment is put back before the checks, so a failed
    // check cannot leave it changed.
    const DataFolder::Sources sources = DataFolder::OfThisDevice();
    if (previous != nullptr)
    {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    }
    else
    {
        // A variable that was not there is removed again, not left empty.
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_FALSE(sources.Phone);
    EXPECT_TRUE(sources.PrefPath.empty());
    EXPECT_EQ(DataFolder::Choose(sources), std::filesystem::path("/srv/players/solitaire"));
}
