#pragma once

#include <filesystem>

namespace Kerrowan::AssetGen
{

// Lays the generated pictures out on the table felt in one PNG, for looking them over.
class ContactSheet
{
public:
    bool Write(const std::filesystem::path& assets, const std::filesystem::path& output) const;
};

} // namespace Kerrowan::AssetGen
