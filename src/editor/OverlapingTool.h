#pragma once

#include "editor/TripeaksLayoutCard.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Kerrowan
{

// Works out which slots cover which, the relation the TriPeaks rules open cards by, and colours the editor cards:
// a card covers another that lies exactly one layer deeper and overlaps it by at least IntersectSpaceX across and
// IntersectSpaceY up, measured on the cards' world positions.
class OverlapingTool : public Platform::Component
{
public:
    float DeckWidth = 0; // card size, in the units of the cards' world positions
    float DeckHeight = 0;
    float IntersectSpaceX = 30; // least overlap for two cards to count as overlapping
    float IntersectSpaceY = 30;
    std::shared_ptr<Platform::Sprite> OverlappedSprite; // a covered slot
    std::shared_ptr<Platform::Sprite> NotOverlappedSprite;
    Platform::Color OverlappedInfoColor;
    Platform::Color NotOverlappedInfoColor;

    // Adds every missing cover id; removes none (RemoveCardOverlaping and ClearCardOverlaps do that).
    void UpdateOverlapsForCard(const TripeaksLayoutCards& cards) const;
    void VisualizeOverlappedCards(const TripeaksLayoutCards& cards) const;
    // One occurrence of cardId leaves each cover list that holds it.
    void RemoveCardOverlaping(const TripeaksLayoutCards& cards, int cardId) const;
    void ClearCardOverlaps(TripeaksLayoutCard* card) const; // its own cover list becomes a new empty one

    // Whether cards at these world positions overlap enough for one to cover the other (layers aside).
    bool Overlap(Platform::Vector2 a, Platform::Vector2 b) const;
};

} // namespace Kerrowan
