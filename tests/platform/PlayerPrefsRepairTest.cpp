/*
 * Damages a filled PlayerPrefs store in different ways and checks what opening it again saves.
 * SetUp writes the store and closes it, a test then changes the file's bytes, its schema or its
 * log from outside, and OpenRepaired opens it and checks the repair and its single error line.
 * Other tests open the store on a FailingDiskVfs that is read-only or full; there nothing is
 * damaged, so the store must stay readable, report once that it cannot save and leave no corrupt
 * copy. Damage from outside is done while the store is closed.
 */
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include "FailingDiskVfs.h"
#include "TempFolder.h"
#include "support/StoredTexts.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using Platform::Debug;
using Platform::PlayerPrefs;

namespace
{

const std::string STATISTICS_KEY = "STATISTICS_ONE_DECK_RULE";
const std::string STATISTICS = "3725/300/100/3/1/412/9000/9000/300/120";
// Differs from the text above, so a test can tell which of two saved versions came back.
const std::string NEWER_STATISTICS = "3800/300/100/4/1/430/9000/9000/300/120";
const std::string SAVED_GAME_KEY = "KlondikeLastGame";
// With the three named keys that SetUp writes, a full store holds 203 keys, which is the FILLERS +
// 3 in the tests.
constexpr int FILLERS = 200;

std::string Filler(int i)
{
    // Lengths run from 300 to 899 so that the rows spread over many pages. For i = 20, 740 % 600
    // is 140, which gives 440 times the letter 'u'.
    return std::string(static_cast<std::size_t>(300 + i * 37 % 600), static_cast<char>('a' + i % 26));
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytesAt(const std::filesystem::path& file, std::size_t offset, const std::string& bytes)
{
    // Opening for both reading and writing keeps the present content; writing alone would cut the
    // file to nothing first.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Another tool's connection to the file; with `keepLog`, it leaves its log behind unmerged, as a crash would.
class OutsideConnection
{
public:
    OutsideConnection(const std::filesystem::path& file, bool keepLog)
    {
        // Without the create flag a wrong path fails to open instead of leaving a new empty
        // database behind.
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        if (keepLog)
        {
            sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            Exec("PRAGMA wal_autocheckpoint=0");
        }
    }
    ~OutsideConnection() { sqlite3_close(_db); }
    OutsideConnection(const OutsideConnection&) = delete;
    OutsideConnection& operator=(const OutsideConnection&) = delete;

    bool Exec(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The first number the query gives.
    long long Number(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        // Stays -1 if the query fails or gives no row, which cannot be mistaken for a count or a
        // page number.
        long long value = -1;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
        {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

    std::vector<long long> Numbers(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::vector<long long> values;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
        {
            // An error ends the loop just as the last row does, so callers check that they got
            // enough values.
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                values.push_back(sqlite3_column_int64(statement, 0));
            }
        }
        sqlite3_finalize(statement);
        return values;
    }

    bool Set(const std::string& key, const std::string& value)
    {
        // The conflict clause finds an existing row through the unique index on the key. With that
        // index emptied it finds none and inserts a second row, which the key index test relies
        // on.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                           "excluded.value",
                           -1, &statement, nullptr);
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them; both strings
        // outlive the statement, which is finalized below.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return done;
    }

private:
    sqlite3* _db = nullptr;
};

class PlayerPrefsRepairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // PlayerPrefs is shared by the whole process, so a store left open by another test is
        // closed first.
        PlayerPrefs::Close();
        _savedGame = TableTestSupport::StoredText(SAVED_GAME_KEY);
        ASSERT_GT(_savedGame.size(), 50000u) << "the saved game spans many pages";
        ASSERT_TRUE(PlayerPrefs::Open(File()));
        // The three named keys are written before the fillers, so their rows come first in the
        // table. Tests that damage the middle or the end of the file count on that.
        PlayerPrefs::SetString(STATISTICS_KEY, STATISTICS);
        PlayerPrefs::SetString(SAVED_GAME_KEY, _savedGame);
        PlayerPrefs::SetString("ThemeBackground", "Green");
        for (int i = 0; i < FILLERS; ++i)
        {
            PlayerPrefs::SetString("filler" + std::to_string(i), Filler(i));
        }
        PlayerPrefs::Close();
        // Drops what has been reported so far, so that OpenRepaired can insist on exactly one
        // problem.
        Debug::TakeRecentProblems();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    std::filesystem::path File() const { return _folder / "prefs.db"; }

    std::vector<std::filesystem::path> CorruptCopies() const
    {
        return _folder.EntriesStartingWith("prefs.db.corrupt-");
    }

    // Opens the damaged store: one error line that says how many keys came back, the damaged file kept beside a
    // fresh store that takes writes and opens again without a word.
    std::size_t OpenRepaired(const std::string& reason)
    {
        EXPECT_TRUE(PlayerPrefs::Open(File()));
        const std::vector<std::string> problems = Debug::TakeRecentProblems();
        EXPECT_EQ(problems.size(), 1u);
        const std::string line = problems.empty() ? std::string() : problems.front();
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("moved corrupt file aside"), std::string::npos) << line;
        const std::size_t recovered = line.find("recovered ");
        EXPECT_NE(recovered, std::string::npos) << line;
        EXPECT_FALSE(CorruptCopies().empty());
        const std::size_t keys = PlayerPrefs::Keys().size();
        // The number reported must match the keys really in the store. Stopping at "key" lets the
        // same check fit one key and several.
        EXPECT_NE(line.find("recovered " + std::to_string(keys) + " key"), std::string::npos) << line;

        EXPECT_TRUE(PlayerPrefs::CanSave());
        PlayerPrefs::SetInt("afterRepair", 5);
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::Open(File()));
        EXPECT_EQ(PlayerPrefs::GetInt("afterRepair"), 5);
        EXPECT_TRUE(Debug::TakeRecentProblems().empty());
        // Removed again so that the store holds just the recovered keys when a test goes on with
        // it or repairs it a second time.
        PlayerPrefs::DeleteKey("afterRepair");
        return keys;
    }

    void ExpectGameAndStatistics(const std::string& statistics)
    {
        EXPECT_EQ(PlayerPrefs::GetString(STATISTICS_KEY), statistics);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, more than 50000
        // characters each, on a failure.
        EXPECT_TRUE(PlayerPrefs::GetString(SAVED_GAME_KEY) == _savedGame) << "the saved game, byte for byte";
        EXPECT_EQ(PlayerPrefs::GetString("ThemeBackground"), "Green");
    }

    TempFolder _folder;
    std::string _savedGame;
};

TEST_F(PlayerPrefsRepairTest, DamagedHeaderKeepsEveryKey)
{
    // These 19 bytes cover the 16 byte signature at the start of an SQLite file and run on into
    // the page size, so neither can be read from the header any more.
    WriteBytesAt(File(), 0, "not SQLite any more");
    EXPECT_EQ(OpenRepaired("not a database"), static_cast<std::size_t>(FILLERS + 3));
    ExpectGameAndStatistics(STATISTICS);
}

TEST_F(PlayerPrefsRepairTest, UnsupportedSchemaFormatKeepsEveryKey)
{
    // Bytes 44 to 47 hold the schema format as a big-endian number; SQLite knows 1 to 4, and this
    // writes 9. The length is given because the text begins with zero bytes, which would otherwise
    // end it at once.
    WriteBytesAt(File(), 44, std::string("\0\0\0\x09", 4));
    EXPECT_EQ(OpenRepaired("unsupported file format"), static_cast<std::size_t>(FILLERS + 3));
    ExpectGameAndStatistics(STATISTICS);
}

TEST_F(PlayerPrefsRepairTest, DamagedPageLosesOnlyTheKeysOnIt)
{
    std::vector<long long> leaves;
    {
        OutsideConnection outside(File(), false);
        // Lists the table's leaf pages in tree order. The overflow pages of the long saved game
        // have another page type and are left out.
        leaves = outside.Numbers("SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path");
    }
    ASSERT_GT(leaves.size(), 5u);
    const long long middle = leaves[leaves.size() / 2];
    // Pages are numbered from 1, so page 10 begins at 9 * 4096 = 36864. The 8 bytes of the leaf's
    // header are spared, and the 64 after them, the start of its list of row positions, are
    // overwritten.
    WriteBytesAt(File(), static_cast<std::size_t>(middle - 1) * 4096 + 8, std::string(64, '\xff'));

    const std::size_t keys = OpenRepaired("integrity check failed");
    EXPECT_LT(keys, static_cast<std::size_t>(FILLERS + 3));
    // Of 203 keys, between 151 and 202 must come back.
    EXPECT_GT(keys, static_cast<std::size_t>(FILLERS * 3 / 4)) << "only the damaged page's keys are lost";
    ExpectGameAndStatistics(STATISTICS);
}

TEST_F(PlayerPrefsRepairTest, DamagedKeyIndexKeepsEveryKeyAndTheNewestOfTwoRows)
{
    {
        // The key index of the table swapped for an empty one: lookups find nothing, so a write through it adds a
        // second row for a key that has one already.
        OutsideConnection outside(File(), false);
        ASSERT_TRUE(outside.Exec("CREATE TABLE scratch(k TEXT PRIMARY KEY)"));
        const long long empty = outside.Number("SELECT rootpage FROM sqlite_schema WHERE name = "
                                               "'sqlite_autoindex_scratch_1'");
        // SQLite refuses direct changes to its schema table unless this is on.
        ASSERT_TRUE(outside.Exec("PRAGMA writable_schema=ON"));
        ASSERT_TRUE(outside.Exec("UPDATE sqlite_schema SET rootpage = " + std::to_string(empty) +
                                 " WHERE name = 'sqlite_autoindex_prefs_1'"));
        // Takes the scratch table out of the schema so that its index page is claimed by the prefs
        // index alone.
        ASSERT_TRUE(outside.Exec("DELETE FROM sqlite_schema WHERE tbl_name = 'scratch'"));
    }
    {
        // A connection keeps the schema it has read in memory, so a new one is opened to work with
        // the swapped index.
        OutsideConnection outside(File(), false);
        ASSERT_TRUE(outside.Set(STATISTICS_KEY, NEWER_STATISTICS));
        // NOT INDEXED forces a scan of the table itself; a lookup through the swapped index would
        // miss the older row.
        ASSERT_EQ(outside.Number("SELECT count(*) FROM prefs NOT INDEXED WHERE key = '" + STATISTICS_KEY + "'"), 2);
    }

    EXPECT_EQ(OpenRepaired("integrity check failed"), static_cast<std::size_t>(FILLERS + 3));
    ExpectGameAndStatistics(NEWER_STATISTICS);
    PlayerPrefs::Close();
    OutsideConnection outside(File(), false);
    EXPECT_EQ(outside.Number("SELECT count(*) FROM prefs NOT INDEXED WHERE key = '" + STATISTICS_KEY + "'"), 1);
}

TEST_F(PlayerPrefsRepairTest, DamagedLogKeepsTheChangesCommittedAfterTheDamage)
{
    {
        OutsideConnection outside(File(), true);
        ASSERT_TRUE(outside.Set("filler0", "first change, its page gets damaged"));
        // Changed and then changed back: the final text equals the one SetUp saved, but its latest
        // version is in the log.
        ASSERT_TRUE(outside.Set(SAVED_GAME_KEY, _savedGame + " "));
        ASSERT_TRUE(outside.Set(SAVED_GAME_KEY, _savedGame));
        ASSERT_TRUE(outside.Set(STATISTICS_KEY, NEWER_STATISTICS));
    }
    const std::filesystem::path log = _folder / "prefs.db-wal";
    // The log has a 32 byte header, then frames of a 24 byte header and one 4096 byte page. More
    // than 8272 bytes means more than two frames.
    ASSERT_GT(std::filesystem::file_size(log), 32u + 2 * (24 + 4096)) << "the changes live in the log";
    // Offset 1056 lies in the page of the first frame. The frame checksums build on one another,
    // so SQLite's own reading of the log stops there and would drop the later commits too.
    WriteBytesAt(log, 32 + 24 + 1000, "damaged");

    EXPECT_EQ(OpenRepaired("write-ahead log is damaged"), static_cast<std::size_t>(FILLERS + 3));
    ExpectGameAndStatistics(NEWER_STATISTICS);
    const auto copies = CorruptCopies();
    EXPECT_TRUE(std::any_of(copies.begin(), copies.end(),
                            [](const std::filesystem::path& copy) { return copy.string().ends_with("-wal"); }));
}

TEST_F(PlayerPrefsRepairTest, FileCutToNothingIsSaidAndStartsAFreshStore)
{
    // SQLite takes an empty file for a new database without complaint, so the loss has to be
    // noticed before that.
    std::filesystem::resize_file(File(), 0);
    EXPECT_EQ(OpenRepaired("empty (0 bytes)"), 0u);
    EXPECT_FALSE(PlayerPrefs::HasKey(STATISTICS_KEY));
}

TEST_F(PlayerPrefsRepairTest, FileCutShortKeepsWhatItStillHolds)
{
    // The cut takes the last quarter, where fillers lie; the named keys are in the part that
    // stays.
    std::filesystem::resize_file(File(), std::filesystem::file_size(File()) * 3 / 4);
    const std::size_t keys = OpenRepaired("malformed");
    EXPECT_GT(keys, 3u);
    EXPECT_LT(keys, static_cast<std::size_t>(FILLERS + 3));
    ExpectGameAndStatistics(STATISTICS);
}

TEST_F(PlayerPrefsRepairTest, AnotherProgramsTriggerOrCheckOnTheTableIsLeftBehindAndTheKeysKept)
{
    // Each round starts from the store the last repair left, which holds the prefs table without
    // the object added before.
    for (const char* sql : {"CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
                            "CREATE INDEX byValue ON prefs(value)", "CREATE VIEW everything AS SELECT * FROM prefs"})
    {
        SCOPED_TRACE(sql);
        {
            OutsideConnection outside(File(), false);
            ASSERT_TRUE(outside.Exec(sql));
        }
        EXPECT_EQ(OpenRepaired("holds more than the prefs table"), static_cast<std::size_t>(FILLERS + 3));
        ExpectGameAndStatistics(STATISTICS);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsRepairTest, ReadOnlyStoreIsReadAndSaysOnceThatProgressCannotBeSaved)
{
    // Read before the store is opened, to be compared with the file after the session.
    const std::string before = ReadBytes(File());
    FailingDiskVfs disk;
    disk.Current = FailingDiskVfs::Fault::ReadOnly;

    ASSERT_TRUE(PlayerPrefs::Open(File()));
    ExpectGameAndStatistics(STATISTICS);
    EXPECT_FALSE(PlayerPrefs::CanSave());
    PlayerPrefs::SetString(STATISTICS_KEY, NEWER_STATISTICS);
    // The new value is held for this session although it cannot reach the file.
    EXPECT_EQ(PlayerPrefs::GetString(STATISTICS_KEY), NEWER_STATISTICS) << "the session goes on as played";
    const std::vector<std::string> problems = Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("progress cannot be saved"), std::string::npos) << problems[0];
    PlayerPrefs::Close();

    EXPECT_TRUE(ReadBytes(File()) == before) << "nothing written";
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PlayerPrefsRepairTest, FullDiskDuringPlayKeepsWhatWasSavedAndSaysSoOnce)
{
    // Must exist before the store is opened, since the store uses the disk it finds then.
    FailingDiskVfs disk;
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    disk.Current = FailingDiskVfs::Fault::Full;
    PlayerPrefs::SetString(STATISTICS_KEY, NEWER_STATISTICS);
    PlayerPrefs::SetString(SAVED_GAME_KEY, "a save that finds no room");
    EXPECT_FALSE(PlayerPrefs::CanSave());
    // Both writes failed, and the values saved earlier are still the ones read. The two failures
    // share one error line.
    ExpectGameAndStatistics(STATISTICS);
    const std::vector<std::string> problems = Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("progress cannot be saved"), std::string::npos) << problems[0];

    disk.Current = FailingDiskVfs::Fault::None;
    // The value is set again because the failed write was not kept for later.
    PlayerPrefs::SetString(STATISTICS_KEY, NEWER_STATISTICS);
    EXPECT_TRUE(PlayerPrefs::CanSave()) << "room again: saving goes on";
    EXPECT_EQ(PlayerPrefs::GetString(STATISTICS_KEY), NEWER_STATISTICS);
    PlayerPrefs::Close(); // while the disk it was opened on still exists
}

TEST_F(PlayerPrefsRepairTest, FullDiskAtStartStillReadsTheStore)
{
    FailingDiskVfs disk;
    // Full before the store is opened, unlike in the test above, so opening itself must manage
    // without writing.
    disk.Current = FailingDiskVfs::Fault::Full;
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    ExpectGameAndStatistics(STATISTICS);
    PlayerPrefs::SetString("ThemeCardBack", "Blue");
    EXPECT_FALSE(PlayerPrefs::CanSave());
    const std::vector<std::string> problems = Debug::TakeRecentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("progress cannot be saved"), std::string::npos) << problems[0];
    PlayerPrefs::Close();
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PlayerPrefsRepairTest, FullDiskAtTheFirstStartLeavesNoEmptyFileBehind)
{
    // Neither this folder nor the file exists yet, so there is nothing to read and the first write
    // already fails.
    const std::filesystem::path fresh = _folder / "fresh" / "prefs.db";
    FailingDiskVfs disk;
    disk.Current = FailingDiskVfs::Fault::Full;
    ASSERT_TRUE(PlayerPrefs::Open(fresh));
    EXPECT_FALSE(PlayerPrefs::CanSave());
    PlayerPrefs::SetInt("FirstPlay", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay"), 1);
    EXPECT_EQ(Debug::TakeRecentProblems().size(), 1u);
    PlayerPrefs::Close();
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "an empty file would read as a damaged store next time";
}

} // namespace
