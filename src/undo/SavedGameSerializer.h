#pragma once

#include "undo/AnySavedGame.h"
#include "undo/RecordClass.h"
#include "undo/SavedGameReader.h"
#include "undo/SavedGameWriter.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kerrowan::Controller
{

// The saved-game text: JSON in which every object names its class in a leading "$type" member and every list is
// {"$type": ..., "$values": [...]}. Reading creates only the record classes of this program, found by their full
// names in a fixed table; any other class name makes the whole text unreadable. Both directions stream: the writer
// goes from the records to the text and the reader from the text to the records, with no document in between.
class SavedGameSerializer
{
public:
    // Compact text, "$type" first in every object, base-class members before subclass members.
    template <class T> static std::string Serialize(const T& data) { return SavedGameWriter::Write(data); }

    // Nothing when the text is not a saved game; the reason, one line, goes to *error.
    static std::optional<AnySavedGame> Deserialize(std::string_view text, std::string* error = nullptr)
    {
        return SavedGameReader::Read(text, RecordClass::UndoData, error);
    }

    // As Deserialize, and the root must be a T (a root without "$type" is read as a T).
    template <class T> static std::optional<T> DeserializeAs(std::string_view text, std::string* error = nullptr)
    {
        std::optional<AnySavedGame> data = SavedGameReader::Read(text, ClassOf<T>(), error);
        if (!data)
        {
            return std::nullopt;
        }
        if (T* typed = data->As<T>())
        {
            return std::move(*typed);
        }
        if (error != nullptr)
        {
            *error = "the saved game is not of the requested class";
        }
        return std::nullopt;
    }

private:
    template <class T> static constexpr RecordClass ClassOf()
    {
        if constexpr (std::is_same_v<T, KlondikeUndoData>)
        {
            return RecordClass::KlondikeUndoData;
        }
        else if constexpr (std::is_same_v<T, SpiderUndoData>)
        {
            return RecordClass::SpiderUndoData;
        }
        else if constexpr (std::is_same_v<T, FreecellUndoData>)
        {
            return RecordClass::FreecellUndoData;
        }
        else if constexpr (std::is_same_v<T, TripeaksUndoData>)
        {
            return RecordClass::TripeaksUndoData;
        }
        else
        {
            static_assert(std::is_same_v<T, UndoData>, "DeserializeAs reads saved games: T must be an UndoData class");
            return RecordClass::UndoData;
        }
    }
};

} // namespace Kerrowan::Controller
