#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{

// The pages of an SQLite file as a reader would see them, built by hand from the file and its write-ahead log,
// without letting SQLite near either: a damaged file stays exactly as it was found, and the copy can be mended
// (its header set right, the log's committed pages laid in) before SQLite reads it from memory.
class StoreImage
{
public:
    // How the write-ahead log is laid in.
    enum class LogFrames
    {
        Valid,    // as SQLite does: every frame up to the first one that fails its checksum
        Salvaged, // also the committed frames after a damaged one, each checked against the frame before it
    };

    // What the write-ahead log beside a file holds.
    struct LogReport
    {
        std::size_t Frames = 0;       // whole frames of the log's current generation (matching salts)
        std::size_t ValidFrames = 0;  // the ones SQLite uses: before the first frame that fails its checksum
        std::size_t LostCommits = 0;  // committed transactions after that frame that check out on their own
        std::size_t DamagedFrame = 0; // index of the first frame that fails, when LostCommits > 0
        std::size_t Uncommitted = 0;  // valid frames after the last commit: a write that was under way
    };

    // The log's report; all zero when there is no log or it has no valid header.
    static LogReport CheckLog(const std::filesystem::path& logFile);

    // The file with its log laid in and its header mended; nothing when neither file can be read. `mended` says
    // what the header needed, when anything.
    static std::optional<std::string> Load(const std::filesystem::path& file, const std::filesystem::path& logFile,
                                           LogFrames frames, std::string* mended = nullptr);

    // Up to `limit` bytes of a regular file; nothing for anything else (a folder in its place, say) or a failed read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t limit);

    // What is wrong with the fixed fields of a database header that has the magic string (page size, file format
    // versions, payload fractions, schema format, text encoding); empty when nothing is. SQLite refuses, or opens
    // read-only, a file whose fields are off, and the mended copy reads.
    static std::string HeaderFault(const std::string& header);

    // Whether the bytes begin with the header every SQLite database has.
    static bool HasDatabaseMagic(const std::string& bytes);
};

} // namespace Platform
