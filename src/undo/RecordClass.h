#pragma once

#include <optional>
#include <string_view>

namespace Kerrowan::Controller
{

// Every class a saved game may name in a "$type" tag. Reading looks the tag up here and nowhere else, so stored text
// can only ever make records of these classes.
enum class RecordClass
{
    UndoData,
    KlondikeUndoData,
    SpiderUndoData,
    FreecellUndoData,
    TripeaksUndoData,
    UndoStates,
    TripeaksUndoStates,
    DeckRecord,
    TripeaksDeckRecord,
    CardRecord,
    TripeaksCardRecord,
    CardPosition,
};

class RecordClasses
{
public:
    static constexpr std::string_view MODULE_SUFFIX = ", Solitaire";
    static constexpr std::string_view STATES_LIST_TYPE = "List<Kerrowan.Controller.UndoStates>";
    static constexpr std::string_view DECKS_LIST_TYPE = "List<Kerrowan.Controller.DeckRecord>";
    static constexpr std::string_view CARDS_LIST_TYPE = "List<Kerrowan.Controller.CardRecord>";
    static constexpr std::string_view INT_ARRAY_TYPE = "Int32[]";
    static constexpr std::string_view INT_VECTOR_TYPE = "Platform.Vector3Int";

    // The full name, "Kerrowan.Controller.CardRecord".
    static std::string_view NameOf(RecordClass recordClass);
    // Whether a record of `recordClass` may stand where the text expects a `place`: the class itself or a subclass.
    static bool Fits(RecordClass recordClass, RecordClass place);
    // The class a tag names ("Full.Name, Module"; the module part is the writer's and not significant).
    static std::optional<RecordClass> FromTag(std::string_view tag);
    // The integer vector beside a position is written by every writer in its own platform's type and never read, so
    // any namespace is accepted for it.
    static bool IsIntegerVectorTag(std::string_view tag);
};

} // namespace Kerrowan::Controller
