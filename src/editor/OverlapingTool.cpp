/*
 * Finds which cards lie over which from their world positions and layers, records the covering ids
 * in the slots behind CardInfo, and colours the cards by the result. The tool keeps no results of
 * its own: its methods work together through each slot's OverlapsId list. Updating adds ids and
 * takes none out, so after a card moves or changes layer its outdated ids have to be removed or
 * cleared before the update, and the colouring comes last.
 */
#include "editor/OverlapingTool.h"

#include "editor/TripeaksEditorSlots.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <memory>

namespace Kerrowan
{

namespace
{

// Inclusive at both ends: cards exactly `space` into each other still overlap.
bool OverlapAlong(float a, float b, float size, float space)
{
    // With size 100 and space 30, a at 0 and b at 70 share exactly 30 and pass; b at 71 shares 29
    // and fails.
    return (a <= b && a + size >= b + space) || (a >= b && a <= b + size - space);
}

} // namespace

bool OverlapingTool::Overlap(Platform::Vector2 a, Platform::Vector2 b) const
{
    return OverlapAlong(a.x, b.x, DeckWidth, IntersectSpaceX) && OverlapAlong(a.y, b.y, DeckHeight, IntersectSpaceY);
}

void OverlapingTool::UpdateOverlapsForCard(const TripeaksLayoutCards& cards) const
{
    TripeaksLayoutCards sorted = cards;
    // The sort is stable, so ids added to one cover list, which come from a single layer, follow
    // the order of the given cards.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TripeaksLayoutCard* a, const TripeaksLayoutCard* b)
                     { return TripeaksEditorSlots::LayerOf(a) > TripeaksEditorSlots::LayerOf(b); });
    for (const TripeaksLayoutCard* a : sorted)
    {
        if (a->CardInfo == nullptr)
        {
            continue;
        }
        const Platform::Vector2 positionA = a->Owner()->Transform().Position().XY();
        for (const TripeaksLayoutCard* b : sorted)
        {
            if (b == a || b->CardInfo == nullptr || !Overlap(positionA, b->Owner()->Transform().Position().XY()))
            {
                continue;
            }
            auto& covers = b->CardInfo->OverlapsId;
            if (!covers)
            {
                covers = std::make_shared<std::vector<int>>();
            }
            // A card on layer 2 covers an overlapped card on layer 3 but not one on layer 4. The
            // search for the id lets the update run repeatedly without duplicates.
            if (b->CardInfo->Layer == a->CardInfo->Layer + 1 &&
                std::find(covers->begin(), covers->end(), a->CardInfo->Id) == covers->end())
            {
                covers->push_back(a->CardInfo->Id);
            }
        }
    }
}

void OverlapingTool::VisualizeOverlappedCards(const TripeaksLayoutCards& cards) const
{
    for (TripeaksLayoutCard* card : cards)
    {
        if (card->CardInfo == nullptr)
        {
            continue;
        }
        // A slot with no list and a slot with an empty one both count as uncovered.
        const bool covered = card->CardInfo->OverlapsId && !card->CardInfo->OverlapsId->empty();
        if (card->Img)
        {
            card->Img->SetSprite(covered ? OverlappedSprite : NotOverlappedSprite);
        }
        if (card->Info)
        {
            card->Info->SetColor(covered ? OverlappedInfoColor : NotOverlappedInfoColor);
        }
    }
}

void OverlapingTool::RemoveCardOverlaping(const TripeaksLayoutCards& cards, int cardId) const
{
    for (const TripeaksLayoutCard* card : cards)
    {
        if (card->CardInfo == nullptr || !card->CardInfo->OverlapsId)
        {
            continue;
        }
        auto& covers = *card->CardInfo->OverlapsId;
        if (auto found = std::find(covers.begin(), covers.end(), cardId); found != covers.end())
        {
            covers.erase(found);
        }
    }
}

void OverlapingTool::ClearCardOverlaps(TripeaksLayoutCard* card) const
{
    if (card != nullptr && card->CardInfo != nullptr)
    {
        // A fresh list replaces the old one instead of emptying it, so anything else sharing the
        // old list keeps its ids.
        card->CardInfo->OverlapsId = std::make_shared<std::vector<int>>();
    }
}

} // namespace Kerrowan
