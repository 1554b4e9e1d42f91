/*
 * Checks the static PlayerPrefs store against a real SQLite file in a temporary folder. The tests
 * write through PlayerPrefs and read back either through it or through a second SQLite connection,
 * which shows what has been committed. Two tests fork a child process, one that exits in good
 * order and one that is killed while it writes; others hand Open a file or a folder it cannot use.
 * The store and the Debug problem list are shared by the whole process, so the fixture closes the
 * one and empties the other before each test.
 */
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Debug.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using Platform::Debug;
using Platform::PlayerPrefs;

namespace
{

class PlayerPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A store left open by an earlier test would still point at that test's file, so it is
        // closed before the problem list is emptied. That order also keeps a problem logged by the
        // close out of the counts the test makes.
        PlayerPrefs::Close();
        Debug::TakeRecentProblems();
    }
    // TearDown runs before the fixture's members are destroyed, so the database is closed while
    // _folder still exists.
    void TearDown() override { PlayerPrefs::Close(); }

    std::filesystem::path File() const { return _folder / "prefs.db"; }

    // Lists what Open moved aside, journals included. The garbage test indexes the result and
    // relies on the copy of the main file coming before its "-wal" copy.
    std::vector<std::filesystem::path> CorruptCopies() const
    {
        return _folder.EntriesStartingWith("prefs.db.corrupt-");
    }

    TempFolder _folder;
};

// Opens the file as another tool would and runs one query returning a single text cell.
std::string QueryOutside(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string result = "<no row>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        // When the prepare fails, the && skips the step and statement stays null, which
        // sqlite3_finalize accepts as a no-op, so one finalize below serves both outcomes.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into result first. A SQL NULL comes back as a null pointer, which a
            // std::string must not be built from.
            result = text ? text : "<null>";
        }
        else
        {
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when the open fails, so the close stands outside the
    // if.
    sqlite3_close(db);
    return result;
}

// Runs one or more statements separated by semicolons, and creates the file if it is missing. The
// connection is closed before returning, so a following Open meets no lock from here.
bool ExecOutside(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// which then fails the caller's comparison.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed at the end
// of the statement and the bytes can be read as soon as this returns.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

bool AnyLineContains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Long enough to span database pages, so a torn write would show.
std::string ValueFor(int i)
{
    // The value follows from i alone, so a reader can rebuild it from the key. For i = 100 it is
    // 300 + 100 = 400 letters, each 'a' + 100 % 26 = 'w', then "#100". Lengths run from 300 to
    // 999.
    return std::string(static_cast<std::size_t>(300 + i % 700), static_cast<char>('a' + i % 26)) + "#" +
           std::to_string(i);
}

} // namespace

TEST_F(PlayerPrefsTest, IntegersAndStringsRoundTripWithTheirSqliteTypes)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("score", -42);
    PlayerPrefs::SetString("name", "Ada ♠");
    EXPECT_EQ(PlayerPrefs::GetInt("score"), -42);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada ♠");
    // Closing first means the outside connection below reads a finished file. typeof then shows
    // the class SQLite stored, which GetInt and GetString could hide by converting.
    PlayerPrefs::Close();

    EXPECT_EQ(QueryOutside(File(), "SELECT typeof(value) FROM prefs WHERE key = 'score'"), "integer");
    EXPECT_EQ(QueryOutside(File(), "SELECT typeof(value) FROM prefs WHERE key = 'name'"), "text");
}

TEST_F(PlayerPrefsTest, ReadsConvertBetweenIntegerAndText)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    struct Case
    {
        const char* stored;
        int expectedInt;
    };
    // Text counts as a number only when the whole of it is one that fits an int. Trailing letters,
    // a leading space, a fraction, the empty string and 99999999999, which is beyond 2147483647,
    // all give the caller's default of 99.
    for (const Case c : {Case{"17", 17}, Case{"-3", -3}, Case{"12abc", 99}, Case{"", 99}, Case{" 5", 99},
                         Case{"1.5", 99}, Case{"99999999999", 99}})
    {
        PlayerPrefs::SetString("k", c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt("k", 99), c.expectedInt) << "stored '" << c.stored << "'";
    }
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so the
    // plain negated literal would have a wider type.
    PlayerPrefs::SetInt("n", -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetString("n", "none"), "-2147483648");
}

TEST_F(PlayerPrefsTest, MissingKeysGiveDefaults)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "x"), "x");
}

TEST_F(PlayerPrefsTest, KeysAreDataNotSql)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    // Pasted into a statement, this key would close the string and drop the table. It has to come
    // back unchanged from Keys, with the table still there to hold "other".
    const std::string key = "x'); DROP TABLE prefs; --";
    PlayerPrefs::SetString(key, "it's \"quoted\"");
    PlayerPrefs::SetInt("other", 1);
    EXPECT_EQ(PlayerPrefs::GetString(key), "it's \"quoted\"");
    // Keys come back sorted, not in the order written: "other" was set last and stands first.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"other", key}));
}

TEST_F(PlayerPrefsTest, DeleteRemovesOneKeyOrAll)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::DeleteKey("b");
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "c"}));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("games", 12);
    PlayerPrefs::SetString("theme", "green");
    PlayerPrefs::Close();
    // The reopened store must get its values from the file, so the test first makes sure that the
    // close took effect.
    EXPECT_FALSE(PlayerPrefs::IsOpen());

    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("games"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("theme"), "green");
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

// The second counter's statistic changes every second; the file sees it with the next write, a flush or the close.
TEST_F(PlayerPrefsTest, AValueCommittedSoonIsReadAtOnceAndReachesTheFileWithTheNextWriteAFlushOrTheClose)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    // Reads through its own connection, so it sees only what PlayerPrefs has committed and not a
    // value still held in memory.
    const auto inFile = [&] { return QueryOutside(File(), "SELECT value FROM prefs WHERE key = 'stat'"); };
    constexpr auto soon = PlayerPrefs::Commit::Soon;

    PlayerPrefs::SetString("stat", "1/0", soon);
    // A second held value replaces the first. The reads that follow must see "12/0" through
    // HasKey, GetString and ValueBytes (4 bytes) before any commit.
    PlayerPrefs::SetString("stat", "12/0", soon);
    EXPECT_TRUE(PlayerPrefs::HasKey("stat"));
    EXPECT_EQ(PlayerPrefs::GetString("stat"), "12/0");
    EXPECT_EQ(PlayerPrefs::ValueBytes("stat"), 4u);
    PlayerPrefs::SetInt("moves", 4);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"moves", "stat"}));
    EXPECT_EQ(inFile(), "12/0") << "a write of another key commits the held value too";

    PlayerPrefs::SetString("stat", "13/0", soon);
    // The file still shows the value from the last commit, which proves that "13/0" is only held;
    // without this line the Flush below would prove nothing.
    EXPECT_EQ(inFile(), "12/0");
    PlayerPrefs::Flush();
    EXPECT_EQ(inFile(), "13/0");

    PlayerPrefs::SetString("stat", "14/0", soon);
    PlayerPrefs::Close();
    EXPECT_EQ(inFile(), "14/0");
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

TEST_F(PlayerPrefsTest, AWriteAtOnceOrADeletionOfTheKeyReplacesWhatWasHeld)
{
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    constexpr auto soon = PlayerPrefs::Commit::Soon;
    PlayerPrefs::SetString("stat", "held", soon);
    // Written without Soon, this goes to the file at once and must also drop the held value, or
    // the Flush would put the older "held" back over "now".
    PlayerPrefs::SetString("stat", "now");
    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::GetString("stat"), "now");

    PlayerPrefs::SetString("stat", "held", soon);
    PlayerPrefs::DeleteKey("stat");
    PlayerPrefs::Flush();
    EXPECT_FALSE(PlayerPrefs::HasKey("stat"));

    PlayerPrefs::SetString("stat", "held", soon);
    // Close commits what is held, so DeleteAll has to forget the held value as well as the rows.
    // Otherwise "stat" would be back after the reopening.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, ValuesWrittenByAnotherProcessAreReadAfterItExits)
{
    // The fork comes before this test's first Open, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        const bool opened = PlayerPrefs::Open(File());
        PlayerPrefs::SetInt("fromChild", 5);
        PlayerPrefs::SetString("word", "hello");
        PlayerPrefs::Close();
        // _exit skips destructors and the rest of the test run, so the child neither removes the
        // shared folder nor goes on to other tests. A failed check in the child would not reach
        // the parent, so the exit code carries the result of Open.
        _exit(opened ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("fromChild"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("word"), "hello");
}

TEST_F(PlayerPrefsTest, KillDuringWritesLeavesOnlyWholeValues)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        close(ready[0]);
        if (!PlayerPrefs::Open(File()))
        {
            _exit(1);
        }
        for (int i = 0; i < 1000000; ++i)
        {
            PlayerPrefs::SetString("s" + std::to_string(i), ValueFor(i));
            PlayerPrefs::SetInt("n" + std::to_string(i), i * 7);
            // After i = 100 the child has written 101 strings and 101 integers, 202 keys in all,
            // which is why the parent may expect more than 200. The byte is sent after the last of
            // them.
            if (i == 100)
            {
                const char byte = 1;
                [[maybe_unused]] const auto written = write(ready[1], &byte, 1);
            }
        }
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking for good.
    close(ready[1]);
    char byte = 0;
    const auto got = read(ready[0], &byte, 1);
    close(ready[0]);
    // The child goes on writing during this pause, so the kill falls somewhere in its stream of
    // writes.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, SIGKILL);
    int status = 0;
    // The child is reaped before the file is opened here, so it can hold no lock on it. The check
    // of got waits until now so that a failure leaves no child running.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child did not start writing";

    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_TRUE(CorruptCopies().empty());
    const std::vector<std::string> keys = PlayerPrefs::Keys();
    EXPECT_GT(keys.size(), 200u);
    for (const std::string& key : keys)
    {
        // Each key is judged by itself, since the kill may fall between the "s" and the "n" of one
        // number. "s100" gives 100, from which the expected value is rebuilt.
        const int i = std::stoi(key.substr(1));
        if (key[0] == 's')
        {
            ASSERT_EQ(PlayerPrefs::GetString(key), ValueFor(i)) << key;
        }
        else
        {
            // The default of -1 is no multiple of 7, so a missing value cannot pass for a right
            // one.
            ASSERT_EQ(PlayerPrefs::GetInt(key, -1), i * 7) << key;
        }
    }
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}

TEST_F(PlayerPrefsTest, FileThatIsNotADatabaseIsMovedAsideAndReplaced)
{
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03 and more of them";
    WriteBytes(File(), garbage);
    // SQLite pairs a "-wal" file with its database by name, so one left behind would be taken for
    // the journal of the replacement. It has to move aside with the main file, under the same new
    // name plus "-wal".
    WriteBytes(_folder / "prefs.db-wal", "stale journal");

    ASSERT_TRUE(PlayerPrefs::Open(File()));
    const auto problems = Debug::TakeRecentProblems();
    // Two files are moved but one problem is reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PREFS: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("moved corrupt file aside"), std::string::npos) << problems[0];

    const auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[0]), garbage);
    EXPECT_EQ(copies[1].filename().string(), copies[0].filename().string() + "-wal");
    EXPECT_EQ(ReadBytes(copies[1]), "stale journal");

    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, DatabaseWithAWrongPrefsTableIsMovedAsideAndReplaced)
{
    // This is a valid database whose prefs table has other columns, so Open has to look at the
    // table and not just at whether the file is SQLite. The row must still be readable in the
    // copy.
    ASSERT_TRUE(ExecOutside(File(), "CREATE TABLE prefs(name TEXT, data BLOB);"
                                    "INSERT INTO prefs VALUES('kept', 'for the player')"));

    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_TRUE(AnyLineContains(Debug::TakeRecentProblems(), "moved corrupt file aside"));
    const auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(QueryOutside(copies[0], "SELECT data FROM prefs WHERE name = 'kept'"), "for the player");

    PlayerPrefs::SetString("key", "value");
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"key"});
}

TEST_F(PlayerPrefsTest, UnusableFolderFailsToOpenAndFallsBackToDefaults)
{
    // A plain file cannot hold entries, so opening a path beneath it fails whatever rights the
    // test runs with.
    WriteBytes(_folder / "blocker", "a file where a folder should be");
    EXPECT_FALSE(PlayerPrefs::Open(_folder / "blocker" / "prefs.db"));
    // Taking the problems here also empties the list, so the count at the end covers only the two
    // dropped writes.
    EXPECT_TRUE(AnyLineContains(Debug::TakeRecentProblems(), "PREFS: "));

    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("lost", 3);
    PlayerPrefs::SetString("lost2", "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    EXPECT_EQ(PlayerPrefs::GetInt("lost", 8), 8);
    EXPECT_EQ(PlayerPrefs::GetString("lost2", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(Debug::TakeRecentProblems().size(), 1u) << "dropped writes are reported once";
}
