/*
 * Reads and writes per-game settings in PlayerPrefs under keys made of the game's name and a
 * suffix, for example KlondikeWinnableOnly. GameName supplies that name; for a table of no known
 * game it is empty, and then reads give the default and writes do nothing, so no key without a
 * game arises. Stored text is checked on reading: bad content is logged and treated as unset, but
 * left in place.
 */
#include "game/DealSettings.h"

#include "game/SolverTableReader.h"
#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <cctype>

namespace Kerrowan::Controller
{

using Model::Enum::SolverGame;

namespace
{

std::string WinnableKey(const std::string& game)
{
    return game + "WinnableOnly";
}

std::string DealNumberKey(const std::string& game)
{
    return game + "DealNumber";
}

} // namespace

std::string DealSettings::GameName(const CardLogic& logic)
{
    const std::optional<SolverGame> game = SolverTableReader::GameOf(logic);
    if (!game)
    {
        return {};
    }
    switch (*game)
    {
    case SolverGame::Freecell:
        return "Freecell";
    case SolverGame::Klondike:
        return "Klondike";
    case SolverGame::Spider:
        return "Spider";
    case SolverGame::Tripeaks:
        return "Tripeaks";
    }
    return {};
}

bool DealSettings::WinnableOnly(const std::string& game)
{
    const std::string key = WinnableKey(game);
    if (game.empty() || !Platform::PlayerPrefs::HasKey(key))
    {
        return false;
    }
    // Read as text so that anything but 0 or 1 can be quoted in the warning rather than taken for
    // a number.
    const std::string stored = Platform::PlayerPrefs::GetString(key);
    if (stored == "1" || stored == "0")
    {
        return stored == "1";
    }
    Platform::Debug::LogWarning("DealSettings: \"" + key + "\" holds \"" + stored +
                                "\", not 0 or 1; any deal is dealt");
    return false;
}

void DealSettings::SetWinnableOnly(const std::string& game, bool on)
{
    if (!game.empty())
    {
        Platform::PlayerPrefs::SetInt(WinnableKey(game), on ? 1 : 0);
    }
}

std::optional<std::uint32_t> DealSettings::LastDealNumber(const std::string& game)
{
    const std::string key = DealNumberKey(game);
    if (game.empty() || !Platform::PlayerPrefs::HasKey(key))
    {
        return std::nullopt;
    }
    const std::string stored = Platform::PlayerPrefs::GetString(key);
    const std::optional<std::uint32_t> number = ParseDealNumber(stored);
    if (!number)
    {
        Platform::Debug::LogWarning("DealSettings: \"" + key + "\" holds \"" + stored +
                                    "\", not a deal number; the deal's number is unknown");
    }
    return number;
}

void DealSettings::SetLastDealNumber(const std::string& game, std::optional<std::uint32_t> number)
{
    if (game.empty())
    {
        return;
    }
    if (number)
    {
        Platform::PlayerPrefs::SetString(DealNumberKey(game), std::to_string(*number));
    }
    else
    {
        // An unknown number removes the key, so an older deal's number is not read back later.
        Platform::PlayerPrefs::DeleteKey(DealNumberKey(game));
    }
}

std::optional<std::uint32_t> DealSettings::ParseDealNumber(const std::string& text)
{
    constexpr std::size_t MOST_DIGITS = 10;
    if (text.empty() || text.size() > MOST_DIGITS)
    {
        return std::nullopt;
    }
    // Ten digits can reach 9999999999, which is beyond 32 bits, so the value is built in 64 bits
    // and narrowed only after the range check.
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
        {
            return std::nullopt;
        }
        // For 407 the value goes 4, 40, 407; leading zeros add nothing, so 0042 reads the same as
        // 42.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value < FIRST_DEAL || value > LAST_DEAL)
    {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace Kerrowan::Controller
