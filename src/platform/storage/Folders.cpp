/*
 * Wraps the standard folder calls in their non-throwing forms, turning errors into a false or
 * empty result.
 */
#include "platform/storage/Folders.h"

#include <system_error>

namespace Platform
{

bool Folders::Create(const std::filesystem::path& folder, std::string* problem)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Success is judged by what is there now, not by the error code. If no error was given yet no
    // folder exists, the message blames a file of that name.
    if (Exists(folder))
    {
        return true;
    }
    if (problem != nullptr)
    {
        *problem = "cannot make the folder '" + folder.string() +
                   "': " + (error ? error.message() : std::string("a file has its name"));
    }
    return false;
}

bool Folders::Exists(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

std::filesystem::path Folders::Absolute(const std::filesystem::path& typed)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(typed, error);
    return error ? std::filesystem::path() : absolute;
}

} // namespace Platform
