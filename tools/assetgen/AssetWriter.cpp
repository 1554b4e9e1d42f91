/*
 * Writes PNG, WAV and copied files below one output folder, then replaces the manifest and deletes
 * what only the old manifest named. The constructor loads the old list; each writer asks Prepare
 * for the full path and adds the name to _written once its file is done. WriteManifest has to come
 * last, since it compares _previous with _written and a file not yet written would count as stale.
 * A failed write sets _failed for good, so a caller can check once at the end.
 */
#include "AssetWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include <png.h>

namespace Kerrowan::AssetGen
{

namespace
{

constexpr const char* MANIFEST = "manifest.txt";

} // namespace

AssetWriter::AssetWriter(std::filesystem::path root) : _root(std::move(root))
{
    // With no manifest the stream fails to open, the loop never runs and nothing counts as stale.
    // The old list has to be read here because WriteManifest truncates the same file.
    std::ifstream in(_root / MANIFEST);
    for (std::string line; std::getline(in, line);)
    {
        _previous.push_back(line);
    }
}

std::filesystem::path AssetWriter::Prepare(const std::string& relativePath)
{
    const std::filesystem::path full = _root / relativePath;
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    if (error)
    {
        std::fprintf(stderr, "assetgen: cannot create folder %s: %s\n", full.parent_path().c_str(),
                     error.message().c_str());
        _failed = true;
    }
    return full;
}

bool AssetWriter::WritePng(const std::string& relativePath, cairo_surface_t* surface)
{
    const std::filesystem::path full = Prepare(relativePath);
    // Cairo may hold back drawing, so the flush has to come before the pixels are read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* data = cairo_image_surface_get_data(surface);
    if (data == nullptr || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    {
        std::fprintf(stderr, "assetgen: %s is not an ARGB32 picture\n", relativePath.c_str());
        _failed = true;
        return false;
    }
    // Cairo's own writer compresses hard; a light level keeps the noisy table pictures quick to write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Packed without padding, while Cairo's rows may be padded: input rows step by stride, output
    // rows by width * 4.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Cairo stores colour already multiplied by alpha and PNG wants it plain. Adding a / 2
            // rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128. Alpha 0 would
            // divide by zero, so it gives 0.
            const auto unpremultiply = [a](std::uint32_t c)
            { return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
            out[x * 4 + 0] = unpremultiply((p >> 16) & 0xFF);
            out[x * 4 + 1] = unpremultiply((p >> 8) & 0xFF);
            out[x * 4 + 2] = unpremultiply(p & 0xFF);
            out[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    std::FILE* file = std::fopen(full.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok)
    {
        ok = png_image_write_to_stdio(&image, file, 0, rgba.data(), 0, nullptr) != 0;
        // fclose stands first so the file is closed even after a failed write, and its result
        // counts because buffered bytes may only go out then.
        ok = (std::fclose(file) == 0) && ok;
    }
    png_image_free(&image);
    if (!ok)
    {
        std::fprintf(stderr, "assetgen: cannot write %s\n", full.c_str());
        _failed = true;
        return false;
    }
    _written.push_back(relativePath);
    return true;
}

namespace
{

void Put16(std::ofstream& out, std::uint16_t v)
{
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

// Shifts fix the order as low byte first, whatever the host uses: 44100 is 0xAC44 and goes out as
// 44 AC 00 00.
void Put32(std::ofstream& out, std::uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

} // namespace

bool AssetWriter::WriteWav(const std::string& relativePath, const std::vector<float>& samples)
{
    const std::filesystem::path full = Prepare(relativePath);
    std::ofstream out(full, std::ios::binary);
    if (!out)
    {
        std::fprintf(stderr, "assetgen: cannot write %s\n", full.c_str());
        _failed = true;
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. One second is 44100 samples, so 88200 data bytes and a size of
    // 88236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, SAMPLE_RATE);
    Put32(out, SAMPLE_RATE * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (const float s : samples)
    {
        // 1.0 gives 32767 and -1.0 gives -32767. The clamp has to come first, or louder input
        // would not fit 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    if (!out)
    {
        _failed = true;
        return false;
    }
    _written.push_back(relativePath);
    return true;
}

bool AssetWriter::CopyFile(const std::string& relativePath, const std::filesystem::path& source)
{
    const std::filesystem::path full = Prepare(relativePath);
    std::error_code error;
    std::filesystem::copy_file(source, full, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
    {
        std::fprintf(stderr, "assetgen: cannot copy %s to %s: %s\n", source.c_str(), full.c_str(),
                     error.message().c_str());
        _failed = true;
        return false;
    }
    _written.push_back(relativePath);
    return true;
}

bool AssetWriter::WriteManifest()
{
    std::vector<std::string> lines = _written;
    std::sort(lines.begin(), lines.end());
    // Both unique and the binary_search below need the sorted order; a name written twice is
    // listed once.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::ofstream out(_root / MANIFEST);
    for (const std::string& line : lines)
    {
        out << line << '\n';
    }
    // Closing pushes out the buffered lines, so the check below also sees a late write error.
    // Returning there skips the clean-up, and no old file is removed.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "assetgen: cannot write the manifest\n");
        _failed = true;
        return false;
    }
    for (const std::string& old : _previous)
    {
        // Only plain relative names that this generator wrote before; nothing outside the folder.
        const std::filesystem::path relative(old);
        const bool inside =
            !old.empty() && relative.is_relative() &&
            std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
        if (inside && !std::binary_search(lines.begin(), lines.end(), old))
        {
            // The error overload keeps a failed removal from throwing; the result is ignored and
            // _failed stays as it was.
            std::error_code error;
            std::filesystem::remove(_root / relative, error);
        }
    }
    return true;
}

} // namespace Kerrowan::AssetGen
