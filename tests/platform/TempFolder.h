#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder under the system temp folder, removed with everything in it when the test ends.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
        {
            _path = pattern;
        }
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // The entries whose names start with `prefix` (a store's damaged copies, say), in name order.
    std::vector<std::filesystem::path> EntriesStartingWith(const std::string& prefix) const
    {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(_path))
        {
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
            {
                entries.push_back(entry.path());
            }
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

private:
    std::filesystem::path _path;
};
