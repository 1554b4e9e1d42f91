#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "table/DeckType.h"
#include "table/IGameController.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform
{
class Image;
}

namespace Kerrowan::Controller
{

class Card;
class CardLogic;

// One pile: its cards bottom (index 0) to top. The base owns the list operations, the drop hit test, the drag-follow
// layout and the visible depth; the variant lays out, judges drops and marks draggable cards.
// Invariant: a card is in at most one pile, and its Deck() names that pile (null after it was taken out).
class Deck : public Platform::Component, public Platform::IPointerClickHandler
{
public:
    Platform::Ref<CardLogic> CardLogicComponent; // set in the scene
    int DeckNum = 0;                             // index in the rules engine's AllDeckArray; saved in snapshots
    Kerrowan::Model::Enum::DeckType Type = Kerrowan::Model::Enum::DeckType::DECK_TYPE_EMPTY;
    std::vector<Card*> CardsArray;
    // A column's room, set in the scene: no column's top card reaches below its lower edge, and a short column
    // spreads its open steps into the room below it. Null: the registered spacings, whatever the room.
    Platform::RectTransform* TableArea = nullptr;

    // A tap on the pile's own area: a stock asks the rules engine to deal.
    void OnPointerClick(Platform::PointerEventData& data) override;
    // Lays out every card (position, drawing order, face, draggable), then UpdateCardsActiveStatus().
    // firstTime is true only right after a deal.
    virtual void UpdateCardsPosition(bool firstTime) = 0;

protected:
    virtual void UpdateCardsActiveStatus();

public:
    // Drag-follow: the card and the cards above it are stacked down from (x, y).
    virtual void SetPositionFromCard(Card* card, float x, float y);
    // The card and every card above it are drawn in front of everything else, keeping their order.
    virtual void SetCardsToTop(Card* card);
    // Whether the card, with the cards above it in its own pile, may be dropped here.
    virtual bool AcceptCard(Card* card) = 0;
    // Every card face down, then the list emptied; the cards keep their Deck() until they are pushed again.
    virtual void RestoreInitialState();
    virtual void UpdateDraggableStatus() = 0;
    virtual void UpdateBackgroundColor() = 0;

    bool HasCards() const { return !CardsArray.empty(); }
    int CardsCount() const { return static_cast<int>(CardsArray.size()); }

    // List operations.
    void PushCard(Card* card); // on top, face up and draggable
    void PushCardArray(const std::vector<Card*>& cards, bool isDraggable, int cardStatus); // first given ends lowest
    Card* Pop();                                                                           // null when empty
    void Clear();
    void RemoveFromArray(const std::vector<Card*>& cards);
    std::vector<Card*> PopFromCard(Card* card); // the card and all above it, in pile order; empty when absent
    void RemoveCard(Card* card);
    int CardsAmountFromCard(Card* card) const; // from the card to the top inclusive; 0 when absent
    Card* GetTopCard() const;
    Card* GetPreviousFromCard(Card* fromCard) const; // the card directly below, or null
    int IndexOf(const Card* card) const;             // -1 when absent

    // Drop hit test: the released card overlaps this pile's top card (or the pile itself when empty).
    bool OverlapWithCard(Card* card) const;
    // Shows the pile picture PATH_TO_DECKS_IN_RESOURCES + name through the rules engine's sprite cache.
    void SetBackgroundImg(const std::string& name);

    // The lowest world y a column's top card may reach with its lower edge: the table area's lower edge.
    virtual float BottomLimitY() const;

    // The open and closed steps a column uses: the registered spacings, squeezed when `available` (the distance
    // from the bottom card's position to the lowest position of the top card) is less than the column needs.
    // Closed steps give way first, down to a floor, then open steps down to theirs; below both floors the
    // two shrink together, so the top card always fits.
    struct Spacing
    {
        float Opened = 0;
        float Closed = 0;
    };
    static Spacing FitSpacing(Spacing natural, int openedSteps, int closedSteps, float available, Spacing floor);

    // Scene wiring.
    void SetBackgroundImage(Platform::Image* image);
    void SetGameManager(IGameController* gameManager);
    Platform::Image* BackgroundImage() const { return _backgroundImage.Get(); }

protected:
    // --- Building blocks for variants ---
    // A column's layout: the bottom card on the pile, each further card an open or a closed step below the card
    // under it, by that card's face; the steps fitted to the table area when there is one.
    void StackColumn();
    // The top card may be lifted, and going down so may every face-up card one rank above the card on it for as
    // long as `extends` holds too; the first card that breaks the run and every card below it may not.
    void MarkDraggableRun(const std::function<bool(const Card& card, const Card& above)>& extends = {});
    // Every card in the rules engine's colour for a card that may be lifted, except where `dimmed` holds and the
    // engine highlights draggable cards.
    void TintCards(const std::function<bool(const Card& card)>& dimmed = {});

private:
    Platform::Ref<Platform::Image> _backgroundImage;
    float _openedStep = 0;                                // the open step of the column's last layout; 0 before one
    Platform::Ref<IGameController> _gameManagerComponent; // no pile operation uses it
};

} // namespace Kerrowan::Controller
