#pragma once

#include "undo/AnySavedGame.h"
#include "undo/RecordClass.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Kerrowan::Controller
{

// Reads the saved-game text in one pass, straight into the records: no document tree is built, so reading costs
// the records and little more. Objects may hold their members in any order ("$type" too); members it cannot set are
// skipped, but no member anywhere may name a class outside RecordClasses. A list is {"$type": ..., "$values": [...]}
// or a plain array. Bounded: texts over MAX_TEXT_BYTES, and lists longer than a game can make, are refused.
class SavedGameReader
{
public:
    static constexpr std::size_t MAX_TEXT_BYTES = 64u << 20;
    static constexpr std::size_t MAX_SNAPSHOTS = 20000;
    static constexpr std::size_t MAX_PILES_PER_SNAPSHOT = 64;
    static constexpr std::size_t MAX_CARDS_PER_LIST = 256;
    static constexpr std::size_t MAX_CARD_RECORDS = 600000;

    // `root`: the class the root must be or stand for; a root without "$type" is read as that class. Nothing when
    // the text is not such a saved game, with the reason (one line, naming the place) in *error.
    static std::optional<AnySavedGame> Read(std::string_view text, RecordClass root, std::string* error);
};

} // namespace Kerrowan::Controller
