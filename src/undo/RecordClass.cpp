/*
 * Maps between record classes and the type names written in saved games. One constant table holds
 * the name and base of each class; lookups by class index it directly, while lookups by tag first
 * cut the tag down to its class name and then search the table. A compile-time check keeps the
 * table in step with the enum.
 */
#include "undo/RecordClass.h"

#include <iterator>

namespace Kerrowan::Controller
{

namespace
{

constexpr std::string_view INT_VECTOR_SIMPLE_NAME = "Vector3Int";

struct ClassEntry
{
    RecordClass Value;
    std::string_view Name;
    RecordClass Base; // the class it may stand in for; itself when it has no base
};

constexpr ClassEntry CLASSES[] = {
    {RecordClass::UndoData, "Kerrowan.Controller.UndoData", RecordClass::UndoData},
    {RecordClass::KlondikeUndoData, "Kerrowan.Controller.KlondikeUndoData", RecordClass::UndoData},
    {RecordClass::SpiderUndoData, "Kerrowan.Controller.SpiderUndoData", RecordClass::UndoData},
    {RecordClass::FreecellUndoData, "Kerrowan.Controller.FreecellUndoData", RecordClass::UndoData},
    {RecordClass::TripeaksUndoData, "Kerrowan.Controller.TripeaksUndoData", RecordClass::UndoData},
    {RecordClass::UndoStates, "Kerrowan.Controller.UndoStates", RecordClass::UndoStates},
    {RecordClass::TripeaksUndoStates, "Kerrowan.Controller.TripeaksUndoStates", RecordClass::UndoStates},
    {RecordClass::DeckRecord, "Kerrowan.Controller.DeckRecord", RecordClass::DeckRecord},
    {RecordClass::TripeaksDeckRecord, "Kerrowan.Controller.TripeaksDeckRecord", RecordClass::DeckRecord},
    {RecordClass::CardRecord, "Kerrowan.Controller.CardRecord", RecordClass::CardRecord},
    {RecordClass::TripeaksCardRecord, "Kerrowan.Controller.TripeaksCardRecord", RecordClass::CardRecord},
    {RecordClass::CardPosition, "Kerrowan.Model.CardPosition", RecordClass::CardPosition},
};

// Entry i must describe the enumerator with value i, since EntryOf indexes without searching; a
// row out of place would give a class another's name and base.
constexpr bool ClassesInOrder()
{
    for (std::size_t i = 0; i < std::size(CLASSES); ++i)
    {
        if (static_cast<std::size_t>(CLASSES[i].Value) != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(ClassesInOrder(), "CLASSES is indexed by RecordClass: keep both in the same order");

const ClassEntry& EntryOf(RecordClass recordClass)
{
    return CLASSES[static_cast<std::size_t>(recordClass)];
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    {
        text.remove_suffix(1);
    }
    return text;
}

// Cuts at the first comma: "Kerrowan.Controller.CardRecord, Solitaire" gives
// "Kerrowan.Controller.CardRecord". Without a comma, find returns npos and the whole tag is kept.
std::string_view ClassName(std::string_view tag)
{
    return Trim(tag.substr(0, tag.find(',')));
}

} // namespace

std::string_view RecordClasses::NameOf(RecordClass recordClass)
{
    return EntryOf(recordClass).Name;
}

// Looks one base up, enough for a table whose bases have no further base. TripeaksCardRecord fits
// a CardRecord place, but not the reverse.
bool RecordClasses::Fits(RecordClass recordClass, RecordClass place)
{
    return recordClass == place || EntryOf(recordClass).Base == place;
}

// The match is exact and case-sensitive; an unknown or empty name gives nullopt.
std::optional<RecordClass> RecordClasses::FromTag(std::string_view tag)
{
    const std::string_view name = ClassName(tag);
    for (const ClassEntry& entry : CLASSES)
    {
        if (entry.Name == name)
        {
            return entry.Value;
        }
    }
    return std::nullopt;
}

bool RecordClasses::IsIntegerVectorTag(std::string_view tag)
{
    const std::string_view name = ClassName(tag);
    const std::size_t dot = name.rfind('.');
    // Compares what follows the last dot, so "Platform.Vector3Int" and a bare "Vector3Int" both
    // match.
    return (dot == std::string_view::npos ? name : name.substr(dot + 1)) == INT_VECTOR_SIMPLE_NAME;
}

} // namespace Kerrowan::Controller
