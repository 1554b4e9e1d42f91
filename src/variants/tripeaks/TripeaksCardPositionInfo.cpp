/*
 * Describes and compares layout slots. Both text forms go through one formatter and differ just in
 * the separator, a space or a line break.
 */
#include "variants/tripeaks/TripeaksCardPositionInfo.h"

#include <charconv>

namespace Kerrowan::Model
{

std::string TripeaksCardPositionInfo::FormatCoordinate(float value)
{
    // Negative zero compares equal to zero, so it is caught here; to_chars would print it as "-0".
    if (value == 0.0f)
    {
        return "0"; // also for -0
    }
    char buffer[32];
    // Picks the shorter of plain and exponent form: -52 gives "-52", but 100000 gives "1e+05".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc())
    {
        return "?";
    }
    // to_chars writes no terminating zero, so the string is built from the end pointer.
    return std::string(buffer, end);
}

namespace
{

std::string Format(const TripeaksCardPositionInfo& info, const char* separator)
{
    std::string text = "ID:" + std::to_string(info.Id);
    text += separator;
    text += "L:" + std::to_string(info.Layer);
    text += separator;
    text += "X:" + TripeaksCardPositionInfo::FormatCoordinate(info.AnchoredPos.X);
    text += separator;
    text += "Y:" + TripeaksCardPositionInfo::FormatCoordinate(info.AnchoredPos.Y);
    return text;
}

} // namespace

TripeaksCardPositionInfo::TripeaksCardPositionInfo(int id) : Id(id)
{
}

TripeaksCardPositionInfo::TripeaksCardPositionInfo(int id, Platform::Vector3 position) : Id(id), AnchoredPos(position)
{
}

std::string TripeaksCardPositionInfo::ToOneLineFormat() const
{
    return Format(*this, " ");
}

std::string TripeaksCardPositionInfo::ToInterpolatedFormat() const
{
    return Format(*this, "\n");
}

bool TripeaksCardPositionInfo::operator==(const TripeaksCardPositionInfo& other) const
{
    if (Layer != other.Layer || Id != other.Id || !(AnchoredPos == other.AnchoredPos))
    {
        return false;
    }
    if (!OverlapsId || !other.OverlapsId)
    {
        return !OverlapsId && !other.OverlapsId;
    }
    // The order of ids counts: 4, 5 and 5, 4 are different lists.
    return *OverlapsId == *other.OverlapsId;
}

} // namespace Kerrowan::Model
