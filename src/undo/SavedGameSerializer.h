#pragma once

#include "undo/UndoData.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Kerrowan::Controller
{

// The saved-game text: JSON in which every object names its class in a leading "$type" member and every list is
// {"$type": ..., "$values": [...]}. Reading creates only the record classes of this program, found by their full
// names in a fixed table; any other class name makes the whole text unreadable.
class SavedGameSerializer
{
public:
    // Compact text, "$type" first in every object, base-class members before subclass members.
    static std::string Serialize(const UndoData& data);

    // Null when the text is not a saved game; the reason, one line, goes to *error.
    static std::unique_ptr<UndoData> Deserialize(std::string_view text, std::string* error = nullptr);

    // As Deserialize, and the root must be a T (a root without "$type" is read as a T).
    template <class T> static std::unique_ptr<T> DeserializeAs(std::string_view text, std::string* error = nullptr)
    {
        static_assert(std::is_base_of_v<UndoData, T>, "DeserializeAs reads saved games: T must be an UndoData class");
        std::unique_ptr<UndoData> data = Read(text, typeid(T), error);
        auto* typed = dynamic_cast<T*>(data.get());
        if (typed == nullptr)
        {
            if (data && error != nullptr)
            {
                *error = "the saved game is not of the requested class";
            }
            return nullptr;
        }
        data.release();
        return std::unique_ptr<T>(typed);
    }

private:
    // rootType: the class the root must be (one of the five UndoData classes).
    static std::unique_ptr<UndoData> Read(std::string_view text, const std::type_info& rootType, std::string* error);
};

} // namespace Kerrowan::Controller
