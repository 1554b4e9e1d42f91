/*
 * Checks where KeepComposeCache points XCOMPOSECACHE: into the game's cache folder, which it
 * creates, or nowhere new if the variable is already set. The variables are process-wide, so
 * scoped guards change them and put them back.
 */
#include "platform/render/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{

// Sets an environment variable for one test and puts back what was there.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : _name(name)
    {
        if (const char* was = std::getenv(name))
        {
            _was = was;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // The optional tells a variable that was unset from one that was empty, and each is restored
    // as it was.
    ~ScopedVariable() { _was ? setenv(_name, _was->c_str(), 1) : unsetenv(_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* _name;
    std::optional<std::string> _was;
};

} // namespace

TEST(DesktopWindowTest, TheComposeCacheGoesInTheGamesCacheUnlessThePlayerNamedOne)
{
    const std::filesystem::path cache = std::filesystem::path(testing::TempDir()) / "compose-cache-test";
    // Clears what a broken-off run may have left, so that the folder found below was made by this
    // call.
    std::filesystem::remove_all(cache);
    const ScopedVariable xdg("XDG_CACHE_HOME", cache.c_str());
    {
        const ScopedVariable unset("XCOMPOSECACHE", nullptr);
        Platform::DesktopWindow::KeepComposeCache();
        ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
        EXPECT_EQ(std::filesystem::path(std::getenv("XCOMPOSECACHE")), cache / "solitaire" / "compose");
        EXPECT_TRUE(std::filesystem::is_directory(cache / "solitaire" / "compose"));
    }
    {
        const ScopedVariable own("XCOMPOSECACHE", "/home/ann/.compose-cache");
        Platform::DesktopWindow::KeepComposeCache();
        EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/home/ann/.compose-cache");
    }
    std::filesystem::remove_all(cache);
}
