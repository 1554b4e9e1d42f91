#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerEvents.h"

#include <string>

namespace Platform
{
class Image;
class RectTransform;
} // namespace Platform

namespace Kerrowan::Controller
{

class CardLogic;
class Deck;

// One playing card on the table. The variant decides how a card number becomes suit, rank, colour and start face;
// the base turns pointer input into pile and rules-engine calls. Card objects live as long as the scene: a new deal
// re-initialises them instead of creating new ones.
class Card : public Platform::Component,
             public Platform::IBeginDragHandler,
             public Platform::IDragHandler,
             public Platform::IEndDragHandler,
             public Platform::IPointerClickHandler
{
public:
    int CardType = 0;   // suit: 0 spades, 1 hearts, 2 clubs, 3 diamonds
    int CardNumber = 0; // the number the card was initialised with; what snapshots save
    int Number = 0;     // rank 1..13
    int CardStatus = 0; // 0 face down, 1 face up
    int CardColor = 0;  // 0 black, 1 red
    bool IsDraggable = false;
    int IndexZ = 0; // drawing place remembered at drag start, restored at drag end
    Platform::Ref<CardLogic> CardLogicComponent;
    Platform::Ref<Platform::Image> BackgroundImage; // set in the scene
    Platform::RectTransform* CardRect = nullptr;    // set in the scene: the card object's own rectangle

    // Pointer handlers.
    void OnBeginDrag(Platform::PointerEventData& data) override;
    void OnDrag(Platform::PointerEventData& data) override;
    void LateUpdate() override;
    void OnEndDrag(Platform::PointerEventData& data) override;
    void OnPointerClick(Platform::PointerEventData& data) override;

protected:
    virtual void CalculateCardSiblingIndex();

public:
    virtual void InitWithNumber(int cardNum) = 0;

protected:
    virtual void OnTapToPlace() = 0;

public:
    // The pile the card lies in; null while in none.
    Controller::Deck* Deck() const { return _deck; }
    void SetDeck(Controller::Deck* deck) { _deck = deck; }

    std::string GetTypeName() const; // the suit's texture word, or ""
    void UpdateCardImg();
    void RestoreBackView();
    void SetPosition(Platform::Vector3 position); // world position
    void SetBackgroundColor(Platform::Color color);
    bool IsDragging() const { return _isDragging; }

    void Start() override;

    // 1 (red) for hearts and diamonds, else 0.
    static int ColourOfSuit(int cardType);

protected:
    std::string GetTexture() const; // sprite path for the current face and theme
    void SetBackgroundImg(const std::string& path);

    // --- Building blocks for variants ---
    // One 52-card deck: suit = number / 13, rank = number % 13 + 1; then the face is drawn.
    void InitStandardCard(int cardNum, int cardStatus);
    // Tap-to-place: the hint engine flies the card along one of its listed moves.
    void PlaceByHint();

private:
    bool IsInputBlocked() const;
    Platform::Routine ActivateParticle();
    void PlaceDragged(Platform::Vector2 pixels); // the dragged card and the cards on it, there on the screen

    Platform::Vector3 _lastMousePosition{};
    Platform::RoutineHandle _coroutine{};
    Platform::Vector3 _newPosition{};
    Platform::Vector2 _cardPixels{}; // where the dragged card was on the screen after the last drag event
    bool _isDragging = false;
    Controller::Deck* _deck = nullptr;
    std::string _cachedSpritePath;
};

} // namespace Kerrowan::Controller
