#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Platform
{

// Key/value preferences in one SQLite file (WAL): table prefs(key TEXT PRIMARY KEY NOT NULL, value).
// Integers are stored as INTEGER, strings as TEXT; every Set/Delete is its own committed transaction, so a value is
// either there whole or not at all, even if the process dies mid-write (a Commit::Soon value commits a little later,
// below). Main thread only.
//
// The store repairs itself and never drops what can be read. At open the whole file is checked; a damaged one (its
// header, schema format, pages, key index or write-ahead log, or cut to nothing) is moved aside as
// <file>.corrupt-<time>, every preference that can still be read from it goes into a fresh store, and one error line
// says how many. A store that cannot be written (a read-only file, a full disk) is still read: its preferences are
// kept in memory for the session, and CanSave() says that progress cannot be saved.
// While the store is not open at all, getters return their defaults and writes are dropped (logged once).
class PlayerPrefs
{
public:
    // When a set reaches the file. Soon is for a value that changes every second (the time a scene has run): it is
    // held in memory, where every read sees it, and committed with the next write of any kind, at Flush (the
    // engine's pause, focus loss and shutdown), at Close, or a minute after it was first held, whichever comes
    // first. A commit a second would cost a phone's storage a page written every second while the player thinks.
    enum class Commit
    {
        Now,
        Soon
    };

    // Creates the folder and file. A file that is not a preferences database is moved aside, never overwritten.
    static bool Open(const std::filesystem::path& file); // false (and logs) if there is nothing to read or write
    static void Close();
    static bool IsOpen();
    // False while progress cannot be saved: the store could not be opened for writing, or the last write failed.
    static bool CanSave();
    // Called each time saving becomes impossible (an open that can only read, the first of a run of failed writes);
    // the game says so on screen. Null: nobody listens.
    static void SetSaveProblemListener(std::function<void()> listener);

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue = ""); // INTEGER → decimal
    static int GetInt(const std::string& key, int defaultValue = 0); // TEXT that parses as an int → that int
    // Bytes of the stored text (or blob); 0 for a missing key. Reads no more than the value's header.
    static std::size_t ValueBytes(const std::string& key);
    static void SetString(const std::string& key, const std::string& value, Commit when = Commit::Now);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the values held by Commit::Soon.
    static void Flush();
    static std::vector<std::string> Keys(); // sorted; for the automation dump and tests
};

} // namespace Platform
