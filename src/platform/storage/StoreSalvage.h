#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace Platform
{

// One preference as it was found in a damaged store.
struct StoredRow
{
    std::string Key;
    std::int64_t RowId = 0;
    int Type = 0;             // the SQLite type of the value
    std::int64_t Integer = 0; // SQLITE_INTEGER
    double Real = 0;          // SQLITE_FLOAT
    std::string Bytes;        // SQLITE_TEXT, SQLITE_BLOB
};

// Reads every preference that can still be reached in a damaged store: the table in rowid order from both ends (a
// damaged page stops a walk, not the other one), then each key its index still lists. A key found in several rows
// (a damaged index let writes add a second one) keeps the newest row.
class StoreSalvage
{
public:
    static std::vector<StoredRow> Rows(sqlite3* db); // in rowid order
};

} // namespace Platform
