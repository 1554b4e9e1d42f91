#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/Debug.h"
#include "platform/storage/StoreImage.h"
#include "platform/storage/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace Platform
{

namespace
{

constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr const char* CREATE_TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)";

enum Statement
{
    STMT_GET,
    STMT_FIND,
    STMT_SET,
    STMT_DELETE,
    STMT_DELETE_ALL,
    STMT_KEYS,
    STMT_COUNT
};

constexpr const char* STATEMENT_SQL[STMT_COUNT] = {
    "SELECT value FROM prefs WHERE key = ?1",
    // typeof() leaves the value where it is: a large one is then read straight into the caller's string.
    "SELECT rowid, typeof(value) FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY key",
};

// A value set with Commit::Soon waits no longer than this for its commit: what a power cut can cost.
constexpr auto HOLD_AT_MOST = std::chrono::seconds(60);

struct PrefsState
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[STMT_COUNT] = {};
    std::filesystem::path file;
    bool droppedWriteLogged = false;
    bool inMemory = false;     // a copy of a store that cannot be written: kept for the session only
    bool writeFailing = false; // the last write failed; reported once until one succeeds again
    std::function<void()> saveProblemListener;
    // Values set with Commit::Soon, newest by key, and when the oldest of them was set: reads see them at once.
    std::map<std::string, std::string, std::less<>> held;
    std::chrono::steady_clock::time_point heldSince;
};

PrefsState& State()
{
    static PrefsState state;
    return state;
}

// Why a file could not be taken as the store: damaged (repair it) or unusable here (read it, write nothing).
enum class OpenResult
{
    Ok,
    Corrupt,
    Failed
};

// The outcomes that come from the file's content; everything else (permissions, a full disk, locks, I/O) comes from
// where it lies, and the file itself may be perfectly good.
bool IsDamageCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA;
}

OpenResult Classify(int code)
{
    return IsDamageCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
}

bool IsWriteFailure(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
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

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::filesystem::path LogOf(const std::filesystem::path& file)
{
    return WithSuffix(file, "-wal");
}

// SQL text in lower case with single spaces, none beside punctuation: the same statement as another tool wrote it.
std::string Normalized(std::string_view sql)
{
    std::string text;
    for (char c : sql)
    {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (space)
        {
            if (!text.empty() && text.back() != ' ')
            {
                text += ' ';
            }
            continue;
        }
        if ((c == '(' || c == ')' || c == ',') && !text.empty() && text.back() == ' ')
        {
            text.pop_back();
        }
        if (!text.empty() && text.back() == ' ' && (text[text.size() - 2] == '(' || text[text.size() - 2] == ','))
        {
            text.pop_back();
        }
        text += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    while (!text.empty() && text.back() == ' ')
    {
        text.pop_back();
    }
    return text;
}

// The table must be exactly (key TEXT PRIMARY KEY NOT NULL, value): anything else is another program's file. A
// missing table is created; `created` says so.
OpenResult CheckOrCreateTable(sqlite3* db, std::string& problem, bool& created)
{
    created = false;
    sqlite3_stmt* info = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &info,
                                  nullptr);
    if (code != SQLITE_OK)
    {
        problem = SqliteMessage(db);
        return Classify(code);
    }
    int columns = 0;
    bool keyOk = false;
    bool valueOk = false;
    while ((code = sqlite3_step(info)) == SQLITE_ROW)
    {
        ++columns;
        const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const std::string name = nameText ? nameText : "";
        const std::string type = typeText ? typeText : "";
        const bool notNull = sqlite3_column_int(info, 2) != 0;
        const int pk = sqlite3_column_int(info, 3);
        if (sqlite3_stricmp(name.c_str(), "key") == 0)
        {
            keyOk = sqlite3_stricmp(type.c_str(), "TEXT") == 0 && notNull && pk == 1;
        }
        else if (sqlite3_stricmp(name.c_str(), "value") == 0)
        {
            valueOk = pk == 0;
        }
    }
    sqlite3_finalize(info);
    if (code != SQLITE_DONE)
    {
        problem = SqliteMessage(db);
        return Classify(code);
    }
    if (columns == 0)
    {
        if (!Exec(db, CREATE_TABLE, code))
        {
            problem = SqliteMessage(db);
            return Classify(code);
        }
        created = true;
        return OpenResult::Ok;
    }
    if (columns != 2 || !keyOk || !valueOk)
    {
        problem = "its prefs table does not have the columns (key TEXT PRIMARY KEY NOT NULL, value)";
        return OpenResult::Corrupt;
    }
    // Nothing but the table and its key index: a trigger, a check or a view would act on every write, and rows are
    // read by rowid.
    sqlite3_stmt* schema = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &schema, nullptr);
    if (code != SQLITE_OK)
    {
        problem = SqliteMessage(db);
        return Classify(code);
    }
    bool onlyOurs = true;
    while ((code = sqlite3_step(schema)) == SQLITE_ROW)
    {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const auto* nameText = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        const auto* sqlText = reinterpret_cast<const char*>(sqlite3_column_text(schema, 2));
        const std::string type = typeText ? typeText : "";
        const std::string name = nameText ? nameText : "";
        const bool ourTable =
            type == "table" && name == "prefs" && sqlText && Normalized(sqlText) == Normalized(CREATE_TABLE);
        const bool ourIndex = type == "index" && name == "sqlite_autoindex_prefs_1" && !sqlText;
        onlyOurs = onlyOurs && (ourTable || ourIndex);
    }
    sqlite3_finalize(schema);
    if (code != SQLITE_DONE)
    {
        problem = SqliteMessage(db);
        return Classify(code);
    }
    if (!onlyOurs)
    {
        problem = "it holds more than the prefs table (key TEXT PRIMARY KEY NOT NULL, value)";
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

// SQLite's verdicts may run over several lines; a log line is one.
std::string OneLine(std::string_view text)
{
    constexpr std::size_t LIMIT = 200;
    std::string line;
    for (char c : text)
    {
        const bool space = c == '\n' || c == '\r' || c == '\t';
        if (space && (line.empty() || line.back() == ' '))
        {
            continue;
        }
        line += space ? ' ' : c;
        if (line.size() >= LIMIT)
        {
            return line + "...";
        }
    }
    while (!line.empty() && line.back() == ' ')
    {
        line.pop_back();
    }
    return line;
}

// Runs a check pragma; "ok" is the only good answer.
OpenResult CheckPragma(sqlite3* db, const char* sql, std::string& problem)
{
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &check, nullptr);
    OpenResult result = OpenResult::Ok;
    if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW)
    {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::string_view(verdict) != "ok")
        {
            problem = "integrity check failed: " + OneLine(verdict ? verdict : "?");
            result = OpenResult::Corrupt;
        }
    }
    else if (code != SQLITE_DONE)
    {
        problem = SqliteMessage(db);
        result = Classify(code);
    }
    sqlite3_finalize(check);
    return result;
}

OpenResult OpenDatabase(const std::filesystem::path& file, sqlite3*& db, std::string& problem)
{
    db = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK)
    {
        problem = SqliteMessage(db);
        sqlite3_close(db);
        db = nullptr;
        return Classify(code);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (sqlite3_db_readonly(db, "main") == 1)
    {
        problem = "the file is read-only";
        sqlite3_close(db);
        db = nullptr;
        return OpenResult::Failed;
    }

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
        result = Classify(code);
    }
    sqlite3_finalize(mode);

    if (result == OpenResult::Ok && !Exec(db, "PRAGMA synchronous=NORMAL", code))
    {
        problem = SqliteMessage(db);
        result = Classify(code);
    }
    // The whole check, not the quick one: a damaged key index passes the quick check and then hides every key.
    if (result == OpenResult::Ok)
    {
        result = CheckPragma(db, "PRAGMA integrity_check(1)", problem);
    }
    bool created = false;
    if (result == OpenResult::Ok)
    {
        result = CheckOrCreateTable(db, problem, created);
    }
    // A new store lives in its log until the first checkpoint: put it in the file at once, so an empty file only
    // ever means one that lost its contents.
    if (result == OpenResult::Ok && created && !Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", code))
    {
        problem = SqliteMessage(db);
        result = Classify(code);
    }
    if (result != OpenResult::Ok)
    {
        sqlite3_close(db);
        db = nullptr;
    }
    return result;
}

// An empty in-memory store, or the given image of one, for a session whose store cannot be written.
sqlite3* OpenInMemory(const std::string* image)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
    {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    if (image != nullptr && !image->empty())
    {
        const auto size = static_cast<sqlite3_int64>(image->size());
        auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image->size()));
        if (buffer != nullptr)
        {
            std::memcpy(buffer, image->data(), image->size());
            if (sqlite3_deserialize(db, "main", buffer, size, size,
                                    SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
            {
                sqlite3_close(db);
                return OpenInMemory(nullptr);
            }
        }
    }
    return db;
}

// The image as a store to read, or an empty one when it holds no usable preferences table.
sqlite3* OpenImageAsStore(const std::optional<std::string>& image)
{
    sqlite3* db = OpenInMemory(image ? &*image : nullptr);
    if (db == nullptr)
    {
        return nullptr;
    }
    std::string problem;
    bool created = false;
    if (CheckOrCreateTable(db, problem, created) != OpenResult::Ok)
    {
        sqlite3_close(db);
        db = OpenInMemory(nullptr);
        int code = 0;
        if (db == nullptr || !Exec(db, CREATE_TABLE, code))
        {
            sqlite3_close(db);
            return nullptr;
        }
    }
    return db;
}

// Damage that shows before SQLite opens the file, found without letting SQLite near it: SQLite would take a
// damaged log as the end of it, or delete a log it cannot use, and that belongs to the evidence.
std::string DamageBeforeOpening(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
    {
        return {};
    }
    const StoreImage::LogReport log = StoreImage::CheckLog(LogOf(file));
    if (std::filesystem::file_size(file, error) == 0 && !error)
    {
        // A store may live in its log until the first checkpoint; an empty file without one lost its contents.
        return log.ValidFrames > 0 ? std::string() : "it is empty (0 bytes)";
    }
    const std::optional<std::string> header = StoreImage::ReadFile(file, 100);
    if (!header)
    {
        return {}; // not a file that can be read: SQLite says what it is
    }
    if (!StoreImage::HasDatabaseMagic(*header))
    {
        return "file is not a database";
    }
    if (const std::string fault = StoreImage::HeaderFault(*header); !fault.empty())
    {
        return "its header is damaged: " + fault;
    }
    if (log.LostCommits > 0)
    {
        return "its write-ahead log is damaged at frame " + std::to_string(log.DamagedFrame) + ": " +
               std::to_string(log.LostCommits) + " committed change(s) after it cannot be used";
    }
    return {};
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

// Every preference that can still be read from a damaged file and its log.
std::vector<StoredRow> ReadableRows(const std::filesystem::path& file)
{
    std::optional<std::string> image = StoreImage::Load(file, LogOf(file), StoreImage::LogFrames::Salvaged);
    if (!image)
    {
        return {};
    }
    sqlite3* db = OpenInMemory(&*image);
    image.reset();
    if (db == nullptr)
    {
        return {};
    }
    std::vector<StoredRow> rows = StoreSalvage::Rows(db);
    sqlite3_close(db);
    return rows;
}

bool InsertRows(sqlite3* db, const std::vector<StoredRow>& rows, std::string& problem)
{
    int code = 0;
    sqlite3_stmt* insert = nullptr;
    if (!Exec(db, "BEGIN", code) || sqlite3_prepare_v2(db, STATEMENT_SQL[STMT_SET], -1, &insert, nullptr) != SQLITE_OK)
    {
        problem = SqliteMessage(db);
        sqlite3_finalize(insert);
        Exec(db, "ROLLBACK", code);
        return false;
    }
    bool ok = true;
    for (const StoredRow& row : rows)
    {
        sqlite3_bind_text(insert, 1, row.Key.data(), static_cast<int>(row.Key.size()), SQLITE_STATIC);
        switch (row.Type)
        {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(insert, 2, row.Integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(insert, 2, row.Real);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(insert, 2, row.Bytes.data(), static_cast<int>(row.Bytes.size()), SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(insert, 2, row.Bytes.data(), static_cast<int>(row.Bytes.size()), SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(insert, 2);
            break;
        }
        code = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (code != SQLITE_DONE)
        {
            problem = SqliteMessage(db);
            ok = false;
            break;
        }
    }
    sqlite3_finalize(insert);
    if (!ok || !Exec(db, "COMMIT", code))
    {
        problem = ok ? SqliteMessage(db) : problem;
        Exec(db, "ROLLBACK", code);
        return false;
    }
    return true;
}

// Moves a damaged store aside and puts what can be read of it into a fresh one; logs one line. When the fresh one
// cannot be written, what was read is kept in memory for the session and the result is Failed.
OpenResult Repair(const std::filesystem::path& file, const std::string& damage, sqlite3*& db)
{
    db = nullptr;
    std::filesystem::path aside;
    if (!MoveAside(file, aside))
    {
        return OpenResult::Failed;
    }
    const std::vector<StoredRow> rows = ReadableRows(aside);
    const std::string found = "PREFS: " + file.string() + " is not a usable preferences database (" + damage +
                              "); moved corrupt file aside to " + aside.string() + " and recovered " +
                              std::to_string(rows.size()) + " key(s)";
    std::string problem;
    if (OpenDatabase(file, db, problem) == OpenResult::Ok && InsertRows(db, rows, problem))
    {
        Debug::LogError(found + " into a fresh one");
        return OpenResult::Ok;
    }
    sqlite3_close(db);
    db = OpenImageAsStore(std::nullopt);
    if (db != nullptr)
    {
        std::string ignored;
        InsertRows(db, rows, ignored);
    }
    Debug::LogError(found + ", but a fresh store cannot be written (" + problem +
                    "): they are kept for this session only and progress cannot be saved");
    return OpenResult::Failed;
}

void RemoveIfEmpty(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) == 0 && !error)
    {
        std::filesystem::remove(file, error);
        std::filesystem::remove(LogOf(file), error);
        std::filesystem::remove(WithSuffix(file, "-shm"), error);
    }
}

sqlite3_stmt* Prepared(Statement which)
{
    return State().statements[which];
}

void TellSaveProblem()
{
    if (const std::function<void()> listener = State().saveProblemListener)
    {
        listener();
    }
}

// Steps a write; a failure because the store cannot be written (full, read-only) is said once until a write
// succeeds again, others every time.
bool Finish(sqlite3_stmt* statement, std::string_view action)
{
    PrefsState& state = State();
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW)
    {
        state.writeFailing = false;
        return true;
    }
    if (IsWriteFailure(code))
    {
        const bool first = !state.writeFailing;
        state.writeFailing = true;
        if (first)
        {
            Debug::LogError("PREFS: " + std::string(action) + " failed: " + SqliteMessage(state.db) +
                            "; progress cannot be saved");
            TellSaveProblem();
        }
        return false;
    }
    Debug::LogError("PREFS: " + std::string(action) + " failed: " + SqliteMessage(state.db));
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
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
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

struct Found
{
    sqlite3_int64 RowId = 0;
    std::string Type;
};

std::optional<Found> FindRow(const std::string& key)
{
    PrefsState& state = State();
    if (!state.db)
    {
        return std::nullopt;
    }
    sqlite3_stmt* statement = Prepared(STMT_FIND);
    StatementScope scope(statement);
    BindKey(statement, key);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW)
    {
        if (code != SQLITE_DONE)
        {
            Debug::LogError("PREFS: reading '" + key + "' failed: " + SqliteMessage(state.db));
        }
        return std::nullopt;
    }
    return Found{sqlite3_column_int64(statement, 0), std::string(ColumnText(statement, 1))};
}

// A text or blob value read straight from its pages into a string; nothing when it cannot be opened that way.
std::optional<std::string> ReadLarge(const Found& row, bool sizeOnly, std::size_t& bytes)
{
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(State().db, "main", "prefs", "value", row.RowId, 0, &blob) != SQLITE_OK)
    {
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    bytes = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
    std::string value;
    if (!sizeOnly)
    {
        value.resize(bytes);
        if (bytes > 0 && sqlite3_blob_read(blob, value.data(), static_cast<int>(bytes), 0) != SQLITE_OK)
        {
            sqlite3_blob_close(blob);
            return std::nullopt;
        }
    }
    sqlite3_blob_close(blob);
    return value;
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file)
{
    Close();
    PrefsState& state = State();
    state.droppedWriteLogged = false;
    state.writeFailing = false;
    state.inMemory = false;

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

    const bool existed = std::filesystem::exists(file, error);
    sqlite3* db = nullptr;
    std::string problem;
    std::string damage = DamageBeforeOpening(file);
    OpenResult result = OpenResult::Corrupt;
    if (damage.empty())
    {
        result = OpenDatabase(file, db, problem);
        if (result == OpenResult::Corrupt)
        {
            damage = problem;
        }
    }
    if (!damage.empty())
    {
        result = Repair(file, damage, db);
        problem = "a fresh store cannot be written";
    }
    else if (result == OpenResult::Failed)
    {
        // Nothing wrong with the file, but it cannot be written here: read it as it is and keep it in memory.
        if (!existed)
        {
            RemoveIfEmpty(file); // a start on a full disk must not leave an empty file that reads as a damaged one
        }
        db = OpenImageAsStore(StoreImage::Load(file, LogOf(file), StoreImage::LogFrames::Valid));
        Debug::LogError("PREFS: " + file.string() + " cannot be written (" + problem +
                        "); its preferences are read, but progress cannot be saved");
    }
    if (db == nullptr)
    {
        Debug::LogError("PREFS: cannot open " + file.string() + ": " + problem + "; preferences will not be saved");
        return false;
    }
    state.inMemory = result != OpenResult::Ok;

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
    if (state.inMemory)
    {
        TellSaveProblem();
    }
    return true;
}

void PlayerPrefs::Close()
{
    Flush();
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

void PlayerPrefs::SetSaveProblemListener(std::function<void()> listener)
{
    State().saveProblemListener = std::move(listener);
}

bool PlayerPrefs::CanSave()
{
    const PrefsState& state = State();
    return state.db != nullptr && !state.inMemory && !state.writeFailing;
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

const std::string* Held(const std::string& key)
{
    const PrefsState& state = State();
    const auto found = state.held.find(key);
    return found != state.held.end() ? &found->second : nullptr;
}

// Before a write at once of `key`: a value held for it is outdated, and the others are committed first.
void CommitHeldBefore(const std::string& key)
{
    State().held.erase(key);
    PlayerPrefs::Flush();
}
} // namespace

bool PlayerPrefs::HasKey(const std::string& key)
{
    return Held(key) != nullptr || FindRow(key).has_value();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    if (const std::string* held = Held(key))
    {
        return *held;
    }
    const std::optional<Found> row = FindRow(key);
    if (!row)
    {
        return defaultValue;
    }
    if (row->Type == "text")
    {
        std::size_t bytes = 0;
        if (std::optional<std::string> value = ReadLarge(*row, false, bytes))
        {
            return std::move(*value);
        }
    }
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
    if (const std::string* held = Held(key))
    {
        return ParseInt(*held).value_or(defaultValue);
    }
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

std::size_t PlayerPrefs::ValueBytes(const std::string& key)
{
    if (const std::string* held = Held(key))
    {
        return held->size();
    }
    const std::optional<Found> row = FindRow(key);
    if (!row)
    {
        return 0;
    }
    std::size_t bytes = 0;
    if ((row->Type == "text" || row->Type == "blob") && ReadLarge(*row, true, bytes))
    {
        return bytes;
    }
    return GetString(key).size();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value, Commit when)
{
    if (!CanWrite(key))
    {
        return;
    }
    PrefsState& state = State();
    if (when == Commit::Soon)
    {
        const auto now = std::chrono::steady_clock::now();
        if (state.held.empty())
        {
            state.heldSince = now;
        }
        state.held.insert_or_assign(key, value);
        if (now - state.heldSince >= HOLD_AT_MOST)
        {
            Flush();
        }
        return;
    }
    CommitHeldBefore(key);
    sqlite3_stmt* statement = Prepared(STMT_SET);
    StatementScope scope(statement);
    BindKey(statement, key);
    // The value outlives the step: SQLite reads it where it is, a large saved game is not copied first.
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    Finish(statement, "saving '" + key + "'");
}

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    if (!CanWrite(key))
    {
        return;
    }
    CommitHeldBefore(key);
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
    CommitHeldBefore(key);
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
    State().held.clear();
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
    for (const auto& [key, value] : State().held)
    {
        if (const auto at = std::lower_bound(keys.begin(), keys.end(), key); at == keys.end() || *at != key)
        {
            keys.insert(at, key);
        }
    }
    return keys;
}

void PlayerPrefs::Flush()
{
    PrefsState& state = State();
    // Taken out first: each value is committed as SetString commits it, which must not find it held again.
    const std::map<std::string, std::string, std::less<>> held = std::exchange(state.held, {});
    for (const auto& [key, value] : held)
    {
        SetString(key, value);
    }
}

} // namespace Platform
