/*
 * Gives storage and values to the string constants and undo settings shared by the variants; each
 * resource path ends in a slash, so a sprite or folder name can be appended to it directly.
 */
#include "table/Public.h"

namespace Kerrowan::Model::Config
{

const std::string Public::PATH_TO_CARD_FRONTS_IN_RESOURCES = "Sprites/Cards/";
const std::string Public::PATH_TO_CARD_BACKS_IN_RESOURCES = "Sprites/Cards/Backs/";
const std::string Public::PATH_TO_DECKS_IN_RESOURCES = "Sprites/Decks/";
const std::string Public::PATH_TO_BG_IN_RESOURCES = "Sprites/Backgrounds/";

const std::string Public::SpadeTextureName = "spade";
const std::string Public::DiamondTextureName = "diamond";
const std::string Public::ClubTextureName = "club";
const std::string Public::HeartTextureName = "heart";

const UndoDataSettings Public::UNDO_DATA_SETTINGS{};

} // namespace Kerrowan::Model::Config
