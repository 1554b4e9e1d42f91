#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform
{

// Replaces a file as a whole or not at all: the text goes to a temporary file in the same folder, which is flushed
// to the disk and then renamed over the old one. A crash or a full disk leaves the old file as it was.
class AtomicFile
{
public:
    // False with the reason in *error when the file could not be written; the folder must exist.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
};

} // namespace Platform
