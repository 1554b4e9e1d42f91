#include "platform/storage/StoreImage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

namespace Platform
{

namespace
{

constexpr std::string_view MAGIC("SQLite format 3\0", 16);
constexpr std::size_t HEADER_BYTES = 100;
constexpr std::uint32_t LOG_MAGIC_LITTLE = 0x377f0682; // checksums over little-endian words
constexpr std::uint32_t LOG_MAGIC_BIG = 0x377f0683;    // over big-endian words
constexpr std::uint32_t LOG_VERSION = 3007000;
constexpr std::size_t LOG_HEADER_BYTES = 32;
constexpr std::size_t FRAME_HEADER_BYTES = 24;
constexpr std::uint32_t MIN_PAGE = 512;
constexpr std::uint32_t MAX_PAGE = 65536;
constexpr std::uint32_t DEFAULT_PAGE = 4096;
constexpr std::size_t MAX_IMAGE_BYTES = std::size_t{1} << 30;

} // namespace

std::optional<std::string> StoreImage::ReadFile(const std::filesystem::path& file, std::size_t limit)
{
    // Plain reads: a directory or device in the file's place must give nothing, not an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
    {
        return std::nullopt;
    }
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
    {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    std::size_t got = 0;
    while (bytes.size() < limit && (got = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()), in)) > 0)
    {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed)
    {
        return std::nullopt;
    }
    return bytes;
}

namespace
{

std::uint32_t Big32(const std::string& bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i)
    { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t Little32(const std::string& bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i)
    { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

void PutBig32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 3; i >= 0; --i)
    {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
}

bool IsPageSize(std::uint32_t size)
{
    return size >= MIN_PAGE && size <= MAX_PAGE && (size & (size - 1)) == 0;
}

// SQLite's log checksum: two running sums over pairs of 32-bit words.
struct Checksum
{
    std::uint32_t S1 = 0;
    std::uint32_t S2 = 0;
    bool operator==(const Checksum&) const = default;
};

Checksum Sum(const std::string& bytes, std::size_t at, std::size_t length, bool bigEndian, Checksum seed)
{
    for (std::size_t i = 0; i + 8 <= length; i += 8)
    {
        const std::uint32_t first = bigEndian ? Big32(bytes, at + i) : Little32(bytes, at + i);
        const std::uint32_t second = bigEndian ? Big32(bytes, at + i + 4) : Little32(bytes, at + i + 4);
        seed.S1 += first + seed.S2;
        seed.S2 += second + seed.S1;
    }
    return seed;
}

struct LogFrame
{
    std::size_t Offset = 0; // of the frame header
    std::uint32_t Page = 0;
    std::uint32_t CommitPages = 0; // database size in pages after this commit; 0 for a frame that does not commit
    bool Valid = false;            // checks out as SQLite checks it: the whole chain from the header
    bool Checked = false;          // checks out against the frame before it, whatever that one holds
};

struct LogContents
{
    std::uint32_t PageSize = 0;
    std::vector<LogFrame> Frames;
};

// The frames of the log's current generation, each with both verdicts.
std::optional<LogContents> ParseLog(const std::string& log)
{
    if (log.size() < LOG_HEADER_BYTES)
    {
        return std::nullopt;
    }
    const std::uint32_t magic = Big32(log, 0);
    const std::uint32_t pageSize = Big32(log, 8);
    if ((magic != LOG_MAGIC_LITTLE && magic != LOG_MAGIC_BIG) || Big32(log, 4) != LOG_VERSION || !IsPageSize(pageSize))
    {
        return std::nullopt;
    }
    const bool bigEndian = magic == LOG_MAGIC_BIG;
    const Checksum header = Sum(log, 0, 24, bigEndian, {});
    if (header != Checksum{Big32(log, 24), Big32(log, 28)})
    {
        return std::nullopt;
    }
    const std::uint32_t salt1 = Big32(log, 16);
    const std::uint32_t salt2 = Big32(log, 20);
    LogContents contents{pageSize, {}};
    Checksum chain = header;    // SQLite's running checksum
    Checksum previous = header; // what the frame before says it ended with
    bool chainIntact = true;
    const std::size_t frameBytes = FRAME_HEADER_BYTES + pageSize;
    for (std::size_t offset = LOG_HEADER_BYTES; offset + frameBytes <= log.size(); offset += frameBytes)
    {
        if (Big32(log, offset + 8) != salt1 || Big32(log, offset + 12) != salt2)
        {
            break; // a frame of an earlier generation: the log was rewound and this one was never overwritten
        }
        LogFrame frame;
        frame.Offset = offset;
        frame.Page = Big32(log, offset);
        frame.CommitPages = Big32(log, offset + 4);
        const Checksum stored{Big32(log, offset + 16), Big32(log, offset + 20)};
        const auto sumFrom = [&](Checksum seed)
        {
            seed = Sum(log, offset, 8, bigEndian, seed);
            return Sum(log, offset + FRAME_HEADER_BYTES, pageSize, bigEndian, seed);
        };
        const Checksum fromPrevious = sumFrom(previous);
        frame.Checked = frame.Page > 0 && fromPrevious == stored;
        if (chainIntact)
        {
            const Checksum fromChain = previous == chain ? fromPrevious : sumFrom(chain);
            frame.Valid = frame.Page > 0 && fromChain == stored;
            chainIntact = frame.Valid;
            chain = fromChain;
        }
        previous = stored;
        contents.Frames.push_back(frame);
    }
    return contents;
}

// Lays the committed pages of the log onto the image, in log order. Salvaging, a frame that fails its check is
// left out, and a commit it carried still ends its transaction.
void ApplyLog(const std::string& log, const LogContents& contents, StoreImage::LogFrames which, std::string& image)
{
    std::map<std::uint32_t, std::size_t> pending; // page -> offset of its newest frame in the open transaction
    for (const LogFrame& frame : contents.Frames)
    {
        const bool usable = which == StoreImage::LogFrames::Valid ? frame.Valid : frame.Checked;
        if (which == StoreImage::LogFrames::Valid && !usable)
        {
            break;
        }
        if (usable)
        {
            pending[frame.Page] = frame.Offset;
        }
        const std::size_t size = static_cast<std::size_t>(frame.CommitPages) * contents.PageSize;
        if (frame.CommitPages == 0 || size > MAX_IMAGE_BYTES)
        {
            continue;
        }
        // A commit: the transaction's pages become the database, which then has CommitPages pages.
        image.resize(size, '\0');
        for (const auto& [page, offset] : pending)
        {
            const std::size_t at = static_cast<std::size_t>(page - 1) * contents.PageSize;
            if (at + contents.PageSize <= image.size())
            {
                image.replace(at, contents.PageSize, log, offset + FRAME_HEADER_BYTES, contents.PageSize);
            }
        }
        pending.clear();
    }
}

// The page size of a file whose header says none: the one at which the second page starts like a b-tree page.
std::uint32_t GuessPageSize(const std::string& image)
{
    const auto isPageType = [](unsigned char type) { return type == 2 || type == 5 || type == 10 || type == 13; };
    for (std::uint32_t size : {DEFAULT_PAGE, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u})
    {
        if (image.size() >= 2 * static_cast<std::size_t>(size) && isPageType(static_cast<unsigned char>(image[size])))
        {
            return size;
        }
    }
    return DEFAULT_PAGE;
}

// Sets right what a reader needs of the header and a damaged one may have lost; says what was set, if anything.
std::string MendHeader(std::string& image, std::uint32_t logPageSize)
{
    std::string mended;
    const auto note = [&mended](std::string_view what)
    {
        mended += mended.empty() ? "" : ", ";
        mended += what;
    };
    if (image.size() < HEADER_BYTES)
    {
        image.resize(HEADER_BYTES, '\0');
    }
    if (!StoreImage::HasDatabaseMagic(image))
    {
        image.replace(0, MAGIC.size(), MAGIC.data(), MAGIC.size());
        note("its magic string");
    }
    std::uint32_t pageSize =
        static_cast<std::uint32_t>(static_cast<unsigned char>(image[16])) << 8 | static_cast<unsigned char>(image[17]);
    pageSize = pageSize == 1 ? MAX_PAGE : pageSize;
    if (!IsPageSize(pageSize) || (logPageSize != 0 && pageSize != logPageSize))
    {
        pageSize = logPageSize != 0 ? logPageSize : GuessPageSize(image);
        note("its page size");
    }
    image[16] = static_cast<char>(pageSize == MAX_PAGE ? 0 : pageSize >> 8);
    image[17] = static_cast<char>(pageSize == MAX_PAGE ? 1 : pageSize & 0xff);
    // Read from memory the file has no log of its own; the payload fractions are fixed by the format.
    image[18] = 1;
    image[19] = 1;
    image[21] = 64;
    image[22] = 32;
    image[23] = 32;
    const std::uint32_t schemaFormat = Big32(image, 44);
    if (schemaFormat < 1 || schemaFormat > 4)
    {
        PutBig32(image, 44, 4);
        note("its schema format number");
    }
    const std::uint32_t encoding = Big32(image, 56);
    if (encoding < 1 || encoding > 3)
    {
        PutBig32(image, 56, 1);
        note("its text encoding");
    }
    // The size in the header counts only while its version matches the change counter; make both say the image's.
    const std::size_t pages = (image.size() + pageSize - 1) / pageSize;
    image.resize(pages * pageSize, '\0');
    PutBig32(image, 28, static_cast<std::uint32_t>(pages));
    PutBig32(image, 92, Big32(image, 24));
    return mended;
}

} // namespace

std::string StoreImage::HeaderFault(const std::string& header)
{
    if (header.size() < HEADER_BYTES)
    {
        return "it is cut short";
    }
    const auto byte = [&header](std::size_t at) { return static_cast<unsigned char>(header[at]); };
    std::uint32_t pageSize = static_cast<std::uint32_t>(byte(16)) << 8 | byte(17);
    pageSize = pageSize == 1 ? MAX_PAGE : pageSize;
    if (!IsPageSize(pageSize))
    {
        return "page size " + std::to_string(pageSize);
    }
    if (byte(18) < 1 || byte(18) > 2 || byte(19) < 1 || byte(19) > 2)
    {
        return "file format versions " + std::to_string(byte(18)) + " and " + std::to_string(byte(19));
    }
    if (byte(21) != 64 || byte(22) != 32 || byte(23) != 32)
    {
        return "payload fractions";
    }
    const std::uint32_t schemaFormat = Big32(header, 44);
    if (schemaFormat > 4)
    {
        return "unsupported file format (schema format " + std::to_string(schemaFormat) + ")";
    }
    const std::uint32_t encoding = Big32(header, 56);
    if (encoding > 3)
    {
        return "text encoding " + std::to_string(encoding);
    }
    return {};
}

bool StoreImage::HasDatabaseMagic(const std::string& bytes)
{
    return bytes.size() >= MAGIC.size() && std::string_view(bytes.data(), MAGIC.size()) == MAGIC;
}

StoreImage::LogReport StoreImage::CheckLog(const std::filesystem::path& logFile)
{
    LogReport report;
    const std::optional<std::string> log = ReadFile(logFile, MAX_IMAGE_BYTES);
    if (!log)
    {
        return report;
    }
    const std::optional<LogContents> contents = ParseLog(*log);
    if (!contents)
    {
        return report;
    }
    report.Frames = contents->Frames.size();
    while (report.ValidFrames < report.Frames && contents->Frames[report.ValidFrames].Valid)
    {
        const bool commit = contents->Frames[report.ValidFrames].CommitPages != 0;
        ++report.ValidFrames;
        report.Uncommitted = commit ? 0 : report.Uncommitted + 1;
    }
    for (std::size_t i = report.ValidFrames; i < report.Frames; ++i)
    {
        const LogFrame& frame = contents->Frames[i];
        report.LostCommits += frame.Checked && frame.CommitPages != 0 ? 1 : 0;
    }
    report.DamagedFrame = report.LostCommits > 0 ? report.ValidFrames : 0;
    return report;
}

std::optional<std::string> StoreImage::Load(const std::filesystem::path& file, const std::filesystem::path& logFile,
                                            LogFrames frames, std::string* mended)
{
    std::optional<std::string> image = ReadFile(file, MAX_IMAGE_BYTES);
    const std::optional<std::string> log = ReadFile(logFile, MAX_IMAGE_BYTES);
    if (!image && !log)
    {
        return std::nullopt;
    }
    if (!image)
    {
        image.emplace();
    }
    std::uint32_t logPageSize = 0;
    if (log)
    {
        if (const std::optional<LogContents> contents = ParseLog(*log))
        {
            logPageSize = contents->PageSize;
            // The log's pages are whole pages of the page size it names: the file must be cut to match.
            const std::size_t pages = image->size() / logPageSize;
            image->resize(pages * logPageSize, '\0');
            ApplyLog(*log, *contents, frames, *image);
        }
    }
    const std::string what = MendHeader(*image, logPageSize);
    if (mended != nullptr)
    {
        *mended = what;
    }
    return image;
}

} // namespace Platform
