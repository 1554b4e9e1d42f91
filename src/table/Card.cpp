/*
 * Carries a dragged card across the screen together with the cards lying on it, routes taps, and
 * picks the sprite a card shows. A drag passes through OnBeginDrag, OnDrag and OnEndDrag, tied
 * together by _isDragging, which only a permitted start sets. Its position is kept in screen
 * pixels in _cardPixels; PlaceDragged turns that into a world position for the card, the stars and
 * the pile. A face goes from suit, rank and status through GetTexture to SetBackgroundImg, which
 * skips a path already shown.
 */
#include "table/Card.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "table/Public.h"

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::DeckType;

namespace
{

constexpr float PARTICLE_DROP = 20;
// Squared length below which _lastMousePosition counts as unset, meaning that no drag event has
// come yet.
constexpr float NO_POINTER_EPSILON = 1e-10f;
constexpr int HEARTS = 1;
constexpr int DIAMONDS = 3;

} // namespace

// Without a linked rules engine, IsDraggable alone decides.
bool Card::IsInputBlocked() const
{
    const CardLogic* logic = CardLogicComponent.Get();
    return (logic != nullptr && logic->IsAutoCompleteActive()) || !IsDraggable;
}

void Card::OnBeginDrag(Platform::PointerEventData& /*data*/)
{
    const CardLogic* ownLogic = CardLogicComponent.Get();
    // IsTableBusy adds a card in flight to what IsInputBlocked tests. It is asked only here, so a
    // drag already under way is not stopped by it.
    if (IsInputBlocked() || (ownLogic != nullptr && ownLogic->IsTableBusy()))
    {
        return;
    }
    _isDragging = true;
    // Read before SetCardsToTop can change the drawing order; otherwise OnEndDrag would restore
    // the raised place instead of the original one.
    CalculateCardSiblingIndex();
    if (_deck != nullptr)
    {
        _deck->SetCardsToTop(this);
    }
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr && logic->ParticleStars)
    {
        // The cards of a table share one star effect, so each drag start hangs it on the card now
        // being dragged.
        Platform::GameObject* stars = logic->ParticleStars->Owner();
        stars->SetParent(Owner(), true);
        stars->SetAsFirstSibling();
    }
    _coroutine = StartCoroutine(ActivateParticle());
}

void Card::OnDrag(Platform::PointerEventData& data)
{
    // A drag that did not begin (the table was busy) moves nothing.
    if (!_isDragging || IsInputBlocked())
    {
        return;
    }
    Platform::RectTransform& rect = CardRect != nullptr ? *CardRect : Owner()->Transform();
    // Followed in screen pixels: should the window change shape in mid-drag, the card stays where it was under the
    // finger, not where the old canvas units would put it.
    _newPosition = Platform::Vector3(data.Position.x, data.Position.y, rect.Position().z);
    // Each later event adds the pointer's step to the card's own place: a pointer going from (300,
    // 200) to (310, 195) shifts the card by (10, -5) pixels.
    if (_lastMousePosition.SqrMagnitude() >= NO_POINTER_EPSILON)
    {
        PlaceDragged(_cardPixels +
                     Platform::Vector2{_newPosition.x - _lastMousePosition.x, _newPosition.y - _lastMousePosition.y});
    }
    else
    {
        // The first event only notes where the card is. The card thus keeps its offset from the
        // finger instead of jumping to the pointer.
        const Platform::Vector3 at = Owner()->Transform().Position();
        _cardPixels = Platform::Canvas::WorldToScreen({at.x, at.y});
    }
    _lastMousePosition = _newPosition;
}

// Waits for the first drag event, which fills _cardPixels; until then the field holds the place of
// an earlier drag, or zero.
void Card::LateUpdate()
{
    // Between two drag events the card keeps its place on the screen, whatever the canvas did meanwhile.
    if (_isDragging && _lastMousePosition.SqrMagnitude() >= NO_POINTER_EPSILON)
    {
        PlaceDragged(_cardPixels);
    }
}

void Card::PlaceDragged(Platform::Vector2 pixels)
{
    _cardPixels = pixels;
    const Platform::Vector2 world = Platform::Canvas::ScreenToWorld(pixels);
    const Platform::Vector3 moved{world.x, world.y, Owner()->Transform().Position().z};
    // LateUpdate comes here on each frame of a drag, so an unchanged world position ends the work
    // before the stars and the pile are moved again.
    if (moved == Owner()->Transform().Position())
    {
        return;
    }
    SetPosition(moved);
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr && logic->ParticleStars)
    {
        logic->ParticleStars->Transform().SetPosition({moved.x, moved.y - PARTICLE_DROP, moved.z});
    }
    if (_deck != nullptr)
    {
        _deck->SetPositionFromCard(this, moved.x, moved.y);
    }
}

void Card::OnEndDrag(Platform::PointerEventData& /*data*/)
{
    if (!_isDragging || IsInputBlocked())
    {
        return;
    }
    Owner()->SetSiblingIndex(IndexZ);
    // Back to the unset mark, so that the next drag measures its starting place afresh.
    _lastMousePosition = Platform::Vector3::Zero();
    // A drag shorter than the 0.1 s wait in ActivateParticle ends before the stars play; without
    // this stop they would start after the drop.
    if (_coroutine)
    {
        StopCoroutine(_coroutine);
        _coroutine = {};
    }
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr)
    {
        if (logic->ParticleStars)
        {
            logic->ParticleStars->Stop();
        }
        logic->OnDragEnd(this);
    }
    // The drop rules may have moved the card; lay out whichever pile holds it now (snaps a refused card back).
    if (_deck != nullptr)
    {
        _deck->UpdateCardsPosition(false);
    }
    // Cleared last, so IsDragging() stays true while the drop rules and the layout run.
    _isDragging = false;
}

void Card::OnPointerClick(Platform::PointerEventData& /*data*/)
{
    // A click that arrives while the drag is still on is ignored, so one gesture does not both
    // drag and place the card.
    if (_isDragging || _deck == nullptr)
    {
        return;
    }
    switch (_deck->Type)
    {
    case DeckType::DECK_TYPE_BOTTOM:
    case DeckType::DECK_TYPE_ACE:
    case DeckType::DECK_TYPE_WASTE:
    case DeckType::DECK_TYPE_FREECELL:
    case DeckType::DECK_TYPE_TRIPEAKS:
        OnTapToPlace();
        break;
    // A card in the stock is not placed itself: its tap counts as a tap on the stock and goes to
    // the rules engine of the pile, unless a card is in flight or auto-complete runs.
    case DeckType::DECK_TYPE_PACK:
    {
        const CardLogic* ownLogic = CardLogicComponent.Get();
        if (ownLogic != nullptr && ownLogic->IsTableBusy())
        {
            break;
        }
        if (CardLogic* pileLogic = _deck->CardLogicComponent.Get())
        {
            pileLogic->OnClickPack();
        }
        break;
    }
    default:
        break;
    }
}

void Card::CalculateCardSiblingIndex()
{
    IndexZ = Owner()->GetSiblingIndex();
}

void Card::Start()
{
    CalculateCardSiblingIndex();
}

std::string Card::GetTypeName() const
{
    switch (CardType)
    {
    case 0:
        return Public::SpadeTextureName;
    case 1:
        return Public::HeartTextureName;
    case 2:
        return Public::ClubTextureName;
    case 3:
        return Public::DiamondTextureName;
    default:
        return "";
    }
}

std::string Card::GetTexture() const
{
    const CardLogic* logic = CardLogicComponent.Get();
    const CardVisualData visual = logic != nullptr ? logic->VisualData() : CardVisualData();
    // A face-down path holds neither suit nor rank, so all backs of one theme share a single
    // sprite.
    if (CardStatus == 0)
    {
        return Public::PATH_TO_CARD_BACKS_IN_RESOURCES + visual.Back;
    }
    return Public::PATH_TO_CARD_FRONTS_IN_RESOURCES + visual.Front + "/" + GetTypeName() + std::to_string(Number);
}

void Card::SetBackgroundImg(const std::string& path)
{
    if (path == _cachedSpritePath)
    {
        return;
    }
    CardLogic* logic = CardLogicComponent.Get();
    Platform::Image* image = BackgroundImage.Get();
    if (logic == nullptr || image == nullptr)
    {
        // Not linked yet: remember nothing, so the first linked refresh loads the sprite.
        return;
    }
    _cachedSpritePath = path;
    image->SetSprite(logic->LoadSprite(path));
}

// Card number 27 gives suit 27 / 13 = 2 (clubs), rank 27 % 13 + 1 = 2 and colour 0. The image
// comes last because GetTexture reads the fields set before it.
void Card::InitStandardCard(int cardNum, int cardStatus)
{
    CardNumber = cardNum;
    CardType = cardNum / Public::CARD_NUMS_OF_SUIT;
    Number = cardNum % Public::CARD_NUMS_OF_SUIT + 1;
    CardColor = ColourOfSuit(CardType);
    CardStatus = cardStatus;
    UpdateCardImg();
}

int Card::ColourOfSuit(int cardType)
{
    return (cardType == HEARTS || cardType == DIAMONDS) ? 1 : 0;
}

void Card::PlaceByHint()
{
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr && logic->HintManagerComponent)
    {
        logic->HintManagerComponent->HintAndSetByClick(this);
    }
}

void Card::UpdateCardImg()
{
    SetBackgroundImg(GetTexture());
}

void Card::RestoreBackView()
{
    CardStatus = 0;
    UpdateCardImg();
}

void Card::SetPosition(Platform::Vector3 position)
{
    Owner()->Transform().SetPosition(position);
}

void Card::SetBackgroundColor(Platform::Color color)
{
    if (Platform::Image* image = BackgroundImage.Get())
    {
        image->SetColor(color);
    }
}

Platform::Routine Card::ActivateParticle()
{
    // The rules engine is looked up after the wait, so no pointer is held across the suspension.
    co_await Platform::WaitForSeconds{0.1f};
    CardLogic* logic = CardLogicComponent.Get();
    if (logic != nullptr && logic->ParticleStars)
    {
        logic->ParticleStars->Play();
    }
}

} // namespace Kerrowan::Controller
