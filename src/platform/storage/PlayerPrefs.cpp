#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/Debug.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

namespace Platform
{

namespace
{

constexpr int BUSY_TIMEOUT_MS = 2000;

enum Statement
{
    STMT_GET,
    STMT_SET,
    STMT_DELETE,
    STMT_DELETE_ALL,
    STMT_KEYS,
    STMT_COUNT
};

constexpr const char* STATEMENT_SQL[STMT_COUNT] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY key",
};

struct PrefsState
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[STMT_COUNT] = {};
    std::filesystem::path file;
    bool droppedWriteLogged = false;
};

PrefsState& State()
{
    static PrefsState state;
    return state;
}

// Why a file could not be taken as the store: damaged (move it aside and start fresh) or unusable (give up).
enum class OpenResult
{
    Ok,
    Corrupt,
    Failed
};

bool IsCorruptionCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets the statement when it goes out of scope, so a read never holds the WAL snapshot open.
class StatementScope
{
public:
    explicit StatementScope(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementScope()
    {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* _statement;
};

std::string SqliteMessage(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "out of memory";
}

std::string Timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exec(sqlite3* db, const char* sql, int& code)
{
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK;
}

// The table must be exactly (key TEXT PRIMARY KEY NOT NULL, value): anything else is another program's file.
OpenResult CheckOrCreateTable(sqlite3* db, std::string& problem)
{
    sqlite3_stmt* info = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &info,
                                  nullptr);
    if (code != SQLITE_OK)
    {
        problem = SqliteMessage(db);
        return IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    int columns = 0;
    bool keyOk = false;
    bool valueOk = false;
    while ((code = sqlite3_step(info)) == SQLITE_ROW)
    {
        ++columns;
        const std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const std::string_view type = typeText ? typeText : "";
        const bool notNull = sqlite3_column_int(info, 2) != 0;
        const int pk = sqlite3_column_int(info, 3);
        if (sqlite3_stricmp(name.data(), "key") == 0)
        {
            keyOk = sqlite3_stricmp(std::string(type).c_str(), "TEXT") == 0 && notNull && pk == 1;
        }
        else if (sqlite3_stricmp(name.data(), "value") == 0)
        {
            valueOk = pk == 0;
        }
    }
    sqlite3_finalize(info);
    if (code != SQLITE_DONE)
    {
        problem = SqliteMessage(db);
        return IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    if (columns == 0)
    {
        if (!Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)", code))
        {
            problem = SqliteMessage(db);
            return IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
        }
        return OpenResult::Ok;
    }
    if (columns != 2 || !keyOk || !valueOk)
    {
        problem = "its prefs table does not have the columns (key TEXT PRIMARY KEY NOT NULL, value)";
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

// Checked before SQLite sees the file: SQLite would delete a -wal it cannot use, and that belongs to the evidence.
// An empty file is fine (a new database may live in its WAL until the first checkpoint).
bool HasForeignHeader(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return false;
    }
    char header[16] = {};
    in.read(header, sizeof(header));
    const std::streamsize got = in.gcount();
    return got > 0 && (got < static_cast<std::streamsize>(sizeof(header)) ||
                       std::string_view(header, sizeof(header)) != std::string_view("SQLite format 3\0", 16));
}

OpenResult OpenDatabase(const std::filesystem::path& file, sqlite3*& db, std::string& problem)
{
    db = nullptr;
    if (HasForeignHeader(file))
    {
        problem = "file is not a database";
        return OpenResult::Corrupt;
    }
    int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK)
    {
        problem = SqliteMessage(db);
        sqlite3_close(db);
        db = nullptr;
        return IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    // The first statement that reads the header is where a file that is not a database shows itself.
    OpenResult result = OpenResult::Ok;
    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (code == SQLITE_OK)
    {
        code = sqlite3_step(mode);
        if (code == SQLITE_ROW)
        {
            const char* journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
            if (!journal || sqlite3_stricmp(journal, "wal") != 0)
            {
                problem = std::string("cannot switch to WAL mode (journal mode is ") + (journal ? journal : "?") + ")";
                result = OpenResult::Failed;
            }
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK && code != SQLITE_DONE)
    {
        problem = SqliteMessage(db);
        result = IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_finalize(mode);

    if (result == OpenResult::Ok && !Exec(db, "PRAGMA synchronous=NORMAL", code))
    {
        problem = SqliteMessage(db);
        result = IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    if (result == OpenResult::Ok)
    {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW)
        {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!verdict || std::string_view(verdict) != "ok")
            {
                problem = std::string("integrity check failed: ") + (verdict ? verdict : "?");
                result = OpenResult::Corrupt;
            }
        }
        else if (code != SQLITE_DONE)
        {
            problem = SqliteMessage(db);
            result = IsCorruptionCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
        }
        sqlite3_finalize(check);
    }
    if (result == OpenResult::Ok)
    {
        result = CheckOrCreateTable(db, problem);
    }
    if (result != OpenResult::Ok)
    {
        sqlite3_close(db);
        db = nullptr;
    }
    return result;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Moves the file and its WAL companions to <file>.corrupt-<stamp>[-wal|-shm], never replacing an earlier copy.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside)
{
    const std::string stamp = Timestamp();
    std::error_code error;
    for (int attempt = 0;; ++attempt)
    {
        std::string suffix = ".corrupt-" + stamp;
        if (attempt > 0)
        {
            suffix += '-';
            suffix += std::to_string(attempt + 1);
        }
        aside = WithSuffix(file, suffix);
        if (!std::filesystem::exists(aside, error) && !std::filesystem::exists(WithSuffix(aside, "-wal"), error))
        {
            break;
        }
    }
    std::filesystem::rename(file, aside, error);
    if (error)
    {
        Debug::LogError("PREFS: cannot move the damaged file " + file.string() + " aside: " + error.message());
        return false;
    }
    for (const char* companion : {"-wal", "-shm"})
    {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (std::filesystem::exists(from, error))
        {
            std::filesystem::rename(from, WithSuffix(aside, companion), error);
            if (error)
            {
                Debug::LogError("PREFS: cannot move " + from.string() + " aside: " + error.message());
                return false;
            }
        }
    }
    return true;
}

sqlite3_stmt* Prepared(Statement which)
{
    return State().statements[which];
}

bool Finish(sqlite3_stmt* statement, std::string_view action)
{
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW)
    {
        return true;
    }
    Debug::LogError("PREFS: " + std::string(action) + " failed: " + SqliteMessage(State().db));
    return false;
}

bool CanWrite(std::string_view key)
{
    PrefsState& state = State();
    if (state.db)
    {
        return true;
    }
    if (!state.droppedWriteLogged)
    {
        state.droppedWriteLogged = true;
        Debug::LogError("PREFS: the store is not open; '" + std::string(key) + "' and later changes are not saved");
    }
    return false;
}

void BindKey(sqlite3_stmt* statement, const std::string& key)
{
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file)
{
    Close();
    PrefsState& state = State();
    state.droppedWriteLogged = false;

    std::error_code error;
    if (file.has_parent_path())
    {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
        {
            Debug::LogError("PREFS: cannot create the folder " + file.parent_path().string() + ": " + error.message() +
                            "; preferences will not be saved");
            return false;
        }
    }

    sqlite3* db = nullptr;
    std::string problem;
    OpenResult result = OpenDatabase(file, db, problem);
    if (result == OpenResult::Corrupt)
    {
        std::filesystem::path aside;
        if (!MoveAside(file, aside))
        {
            return false;
        }
        Debug::LogError("PREFS: " + file.string() + " is not a usable preferences database (" + problem +
                        "); moved corrupt file aside to " + aside.string() + " and started a fresh one");
        result = OpenDatabase(file, db, problem);
    }
    if (result != OpenResult::Ok)
    {
        Debug::LogError("PREFS: cannot open " + file.string() + ": " + problem + "; preferences will not be saved");
        return false;
    }

    for (int i = 0; i < STMT_COUNT; ++i)
    {
        if (sqlite3_prepare_v3(db, STATEMENT_SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &state.statements[i], nullptr) !=
            SQLITE_OK)
        {
            Debug::LogError("PREFS: cannot prepare a statement on " + file.string() + ": " + SqliteMessage(db));
            state.db = db;
            Close();
            return false;
        }
    }
    state.db = db;
    state.file = file;
    return true;
}

void PlayerPrefs::Close()
{
    PrefsState& state = State();
    for (sqlite3_stmt*& statement : state.statements)
    {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (state.db)
    {
        // The last connection to close checkpoints the WAL into the main file, so other tools see one file.
        if (sqlite3_close(state.db) != SQLITE_OK)
        {
            Debug::LogError("PREFS: closing " + state.file.string() + " failed: " + SqliteMessage(state.db));
            sqlite3_close_v2(state.db);
        }
        state.db = nullptr;
    }
    state.file.clear();
}

bool PlayerPrefs::IsOpen()
{
    return State().db != nullptr;
}

namespace
{
// Looks `key` up; a found row goes to `convert`, anything else gives the default (a failed read is logged).
template <class T, class Convert> T ReadValue(const std::string& key, T defaultValue, Convert convert)
{
    if (!PlayerPrefs::IsOpen())
    {
        return defaultValue;
    }
    sqlite3_stmt* statement = Prepared(STMT_GET);
    StatementScope scope(statement);
    BindKey(statement, key);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW)
    {
        if (code != SQLITE_DONE)
        {
            Debug::LogError("PREFS: reading '" + key + "' failed: " + SqliteMessage(State().db));
        }
        return defaultValue;
    }
    return convert(statement, defaultValue);
}
} // namespace

bool PlayerPrefs::HasKey(const std::string& key)
{
    return ReadValue(key, false, [](sqlite3_stmt*, bool) { return true; });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return ReadValue(key, defaultValue,
                     [](sqlite3_stmt* statement, const std::string& fallback)
                     {
                         switch (sqlite3_column_type(statement, 0))
                         {
                         case SQLITE_TEXT:
                             return std::string(ColumnText(statement, 0));
                         case SQLITE_INTEGER:
                             return std::to_string(sqlite3_column_int64(statement, 0));
                         default:
                             return fallback;
                         }
                     });
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return ReadValue(key, defaultValue,
                     [](sqlite3_stmt* statement, int fallback)
                     {
                         switch (sqlite3_column_type(statement, 0))
                         {
                         case SQLITE_INTEGER:
                         {
                             // Another tool may have stored a wider integer than the game ever writes.
                             const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
                             if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                             {
                                 return fallback;
                             }
                             return static_cast<int>(value);
                         }
                         case SQLITE_TEXT:
                             return ParseInt(ColumnText(statement, 0)).value_or(fallback);
                         default:
                             return fallback;
                         }
                     });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    if (!CanWrite(key))
    {
        return;
    }
    sqlite3_stmt* statement = Prepared(STMT_SET);
    StatementScope scope(statement);
    BindKey(statement, key);
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Finish(statement, "saving '" + key + "'");
}

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    if (!CanWrite(key))
    {
        return;
    }
    sqlite3_stmt* statement = Prepared(STMT_SET);
    StatementScope scope(statement);
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, value);
    Finish(statement, "saving '" + key + "'");
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    if (!CanWrite(key))
    {
        return;
    }
    sqlite3_stmt* statement = Prepared(STMT_DELETE);
    StatementScope scope(statement);
    BindKey(statement, key);
    Finish(statement, "deleting '" + key + "'");
}

void PlayerPrefs::DeleteAll()
{
    if (!CanWrite("*"))
    {
        return;
    }
    sqlite3_stmt* statement = Prepared(STMT_DELETE_ALL);
    StatementScope scope(statement);
    Finish(statement, "deleting all preferences");
}

std::vector<std::string> PlayerPrefs::Keys()
{
    std::vector<std::string> keys;
    if (!IsOpen())
    {
        return keys;
    }
    sqlite3_stmt* statement = Prepared(STMT_KEYS);
    StatementScope scope(statement);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
    {
        keys.emplace_back(ColumnText(statement, 0));
    }
    if (code != SQLITE_DONE)
    {
        Debug::LogError("PREFS: listing the keys failed: " + SqliteMessage(State().db));
    }
    return keys;
}

} // namespace Platform
