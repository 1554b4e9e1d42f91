#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Platform
{

// Key/value preferences in one SQLite file (WAL): table prefs(key TEXT PRIMARY KEY NOT NULL, value).
// Integers are stored as INTEGER, strings as TEXT; every Set/Delete is its own committed transaction, so a value is
// either there whole or not at all, even if the process dies mid-write. Main thread only.
// While the store is not open, getters return their defaults and writes are dropped (logged once).
class PlayerPrefs
{
public:
    // Creates the folder and file. A file that is not a preferences database is moved aside, never overwritten.
    static bool Open(const std::filesystem::path& file); // false (and logs) if it cannot
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue = ""); // INTEGER → decimal
    static int GetInt(const std::string& key, int defaultValue = 0); // TEXT that parses as an int → that int
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static std::vector<std::string> Keys(); // sorted; for the automation dump and tests
};

} // namespace Platform
