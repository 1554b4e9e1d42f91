#pragma once

#include "Painter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Kerrowan::AssetGen
{

// Writes files under the output folder and remembers each one for the manifest. Files an earlier run listed and this
// run no longer writes are removed with the new manifest, so a renamed picture leaves no stale copy to be installed.
class AssetWriter
{
public:
    explicit AssetWriter(std::filesystem::path root);

    bool WritePng(const std::string& relativePath, cairo_surface_t* surface);
    // Samples in -1..1; written as 16-bit PCM mono at SAMPLE_RATE.
    bool WriteWav(const std::string& relativePath, const std::vector<float>& samples);
    // Copies a file as it is (the fonts the game draws with).
    bool CopyFile(const std::string& relativePath, const std::filesystem::path& source);
    bool WriteManifest();

    bool HasFailed() const { return _failed; }

    static constexpr int SAMPLE_RATE = 44100;

private:
    std::filesystem::path Prepare(const std::string& relativePath);

    std::filesystem::path _root;
    std::vector<std::string> _previous;
    std::vector<std::string> _written;
    bool _failed = false;
};

} // namespace Kerrowan::AssetGen
