#pragma once

#include <filesystem>
#include <string>

namespace Platform
{

// The folders the game writes into: the user data folder's own, and those a developer names in the tools.
class Folders
{
public:
    // Makes the folder and those above it; true when it is there afterwards, else the reason in *problem.
    static bool Create(const std::filesystem::path& folder, std::string* problem = nullptr);
    static bool Exists(const std::filesystem::path& folder);
    // A typed path made absolute against the current folder; empty when there is no current folder.
    static std::filesystem::path Absolute(const std::filesystem::path& typed);
};

} // namespace Platform
