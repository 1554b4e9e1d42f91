/*
 * Gathers the readable rows of the prefs table from an open, damaged database into one map by key,
 * then hands them back in rowid order. Two table walks fill the map first, and lookups through the
 * index add only keys still absent from it. Each row is copied out of its statement before the
 * next step, and clashes between rows with the same key are settled in one place. Failures are not
 * reported: a statement that cannot be prepared or stops early just adds fewer rows, so the result
 * may be empty.
 */
#include "platform/storage/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>

namespace Platform
{

namespace
{

// A damaged file can hold anything; a walk stops after this many rows whatever it finds.
constexpr std::size_t MAX_ROWS = 1000000;

// Copies the current row, because SQLite's text and blob pointers die at the next step or reset.
// With knownKey set, the statement has no key column and keyColumn is not looked at. A row whose
// key reads as NULL gives nothing.
std::optional<StoredRow> RowOf(sqlite3_stmt* statement, int rowIdColumn, int keyColumn, int valueColumn,
                               const std::string* knownKey)
{
    StoredRow row;
    if (knownKey != nullptr)
    {
        row.Key = *knownKey;
    }
    else
    {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, keyColumn));
        if (key == nullptr)
        {
            return std::nullopt;
        }
        row.Key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, keyColumn)));
    }
    row.RowId = sqlite3_column_int64(statement, rowIdColumn);
    // The type is read before the value's accessors, since SQLite leaves it undefined once an
    // accessor has converted the value.
    row.Type = sqlite3_column_type(statement, valueColumn);
    switch (row.Type)
    {
    case SQLITE_INTEGER:
        row.Integer = sqlite3_column_int64(statement, valueColumn);
        break;
    case SQLITE_FLOAT:
        row.Real = sqlite3_column_double(statement, valueColumn);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
    {
        const void* bytes = row.Type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(statement, valueColumn))
                                : sqlite3_column_blob(statement, valueColumn);
        // The length is asked for after the pointer, so it describes that same representation. A
        // zero-length blob comes back as a null pointer; Bytes then stays empty and Type still
        // tells it from a missing value.
        const int length = sqlite3_column_bytes(statement, valueColumn);
        if (bytes != nullptr && length > 0)
        {
            row.Bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(length));
        }
        break;
    }
    default:
        break;
    }
    return row;
}

// The highest rowid wins, whatever order the rows arrive in: with rowids 3 and 9 for one key, 9
// replaces 3, and a later 3 changes nothing. try_emplace is given a copy, so row is still whole
// for the move below.
void Keep(std::map<std::string, StoredRow>& found, StoredRow row)
{
    auto [place, added] = found.try_emplace(row.Key, row);
    if (!added && place->second.RowId < row.RowId)
    {
        place->second = std::move(row);
    }
}

// The query must return rowid, key and value in that order.
void Walk(sqlite3* db, const char* sql, std::map<std::string, StoredRow>& found)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return;
    }
    // The end of the table and a read error both end the loop, and the rows found before it are
    // kept. Rows without a key count towards the limit too.
    for (std::size_t rows = 0; rows < MAX_ROWS && sqlite3_step(statement) == SQLITE_ROW; ++rows)
    {
        if (std::optional<StoredRow> row = RowOf(statement, 0, 1, 2, nullptr))
        {
            Keep(found, std::move(*row));
        }
    }
    sqlite3_finalize(statement);
}

// The list may repeat a key, within one index or across several; the caller skips those it already
// has.
std::vector<std::string> IndexedKeys(sqlite3* db)
{
    std::vector<std::string> keys;
    sqlite3_stmt* indexes = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'prefs'", -1,
                           &indexes, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(indexes);
        return keys;
    }
    std::vector<std::string> names;
    while (sqlite3_step(indexes) == SQLITE_ROW)
    {
        if (const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(indexes, 0)))
        {
            names.emplace_back(name);
        }
    }
    sqlite3_finalize(indexes);
    for (const std::string& name : names)
    {
        // The name comes from the damaged file: quoted as an identifier, it can only name an index.
        std::string quoted = "\"";
        for (char c : name)
        {
            // Doubling the quote keeps it inside the identifier: a"b becomes "a""b".
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        quoted += '"';
        // Asking for the key alone lets SQLite answer from the index without visiting the table's
        // pages. INDEXED BY makes the prepare fail, rather than fall back to the table, when the
        // index cannot be used.
        const std::string sql = "SELECT key FROM prefs INDEXED BY " + quoted + " ORDER BY key";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
        {
            for (std::size_t rows = 0; rows < MAX_ROWS && sqlite3_step(statement) == SQLITE_ROW; ++rows)
            {
                if (const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                {
                    keys.emplace_back(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
                }
            }
        }
        sqlite3_finalize(statement);
    }
    return keys;
}

} // namespace

std::vector<StoredRow> StoreSalvage::Rows(sqlite3* db)
{
    // A damaged schema entry (an index's, say) must not hide the table: with this on, SQLite skips what it cannot
    // parse. The copy is in memory and nothing is written to it.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    std::map<std::string, StoredRow> found;
    Walk(db, "SELECT rowid, key, value FROM prefs NOT INDEXED ORDER BY rowid ASC", found);
    Walk(db, "SELECT rowid, key, value FROM prefs NOT INDEXED ORDER BY rowid DESC", found);

    // A key the walks missed may still be reached through the index, which leads past a damaged leaf of the table.
    sqlite3_stmt* lookup = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, value FROM prefs WHERE key = ?1", -1, &lookup, nullptr) == SQLITE_OK)
    {
        for (const std::string& key : IndexedKeys(db))
        {
            if (found.contains(key))
            {
                continue;
            }
            sqlite3_bind_text(lookup, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(lookup) == SQLITE_ROW)
            {
                // This query has no key column, so the value is column 1 and the key comes from
                // the index.
                if (std::optional<StoredRow> row = RowOf(lookup, 0, -1, 1, &key))
                {
                    Keep(found, std::move(*row));
                }
            }
            // A statement must be reset before it can be bound again for the next key.
            sqlite3_reset(lookup);
        }
    }
    sqlite3_finalize(lookup);

    std::vector<StoredRow> rows;
    rows.reserve(found.size());
    for (auto& [key, row] : found)
    {
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const StoredRow& a, const StoredRow& b) { return a.RowId < b.RowId; });
    return rows;
}

} // namespace Platform
