#pragma once

#include <string>

namespace Kerrowan::Model::Config
{

// How saved games are written: every object and collection carries its type name (the serializer is
// SavedGameSerializer, which always writes them).
struct UndoDataSettings
{
    enum class TypeNameHandlingMode
    {
        All
    };
    TypeNameHandlingMode TypeNameHandling = TypeNameHandlingMode::All;
};

// Static configuration shared by every variant.
class Public
{
public:
    static const std::string PATH_TO_CARD_FRONTS_IN_RESOURCES;
    static const std::string PATH_TO_CARD_BACKS_IN_RESOURCES;
    static const std::string PATH_TO_DECKS_IN_RESOURCES;
    static const std::string PATH_TO_BG_IN_RESOURCES;

    // Suit words used in card-face sprite names.
    static const std::string SpadeTextureName;
    static const std::string DiamondTextureName;
    static const std::string ClubTextureName;
    static const std::string HeartTextureName;

    static constexpr int CARD_NUMS_OF_SUIT = 13; // also the length of a full foundation or Spider run
    static constexpr int KLONDIKE_CARD_NUMS = 52;
    static constexpr int FREECELL_CARD_NUMS = 52;
    static constexpr int SPIDER_CARD_NUMS = 104;
    static constexpr int TRIPEAKS_CARD_NUMS = 52;

    static constexpr int SCORE_NUMBER = 600000; // win bonus: this divided by the elapsed seconds
    static constexpr int SCORE_MOVE_TO_ACE = 10;
    static constexpr int SCORE_MOVE_TO = 10;
    static constexpr int SCORE_OVER_THIRTY_SECONDS_DECREASE = -30;

    static const UndoDataSettings UNDO_DATA_SETTINGS;
};

} // namespace Kerrowan::Model::Config
