/*
 * Keeps one pile's cards as a list from bottom to top and turns it into screen positions, active
 * flags, drag flags and tints. Pushing and taking out cards edits the list and the card's link to
 * its pile but moves nothing on screen, so a layout has to follow. StackColumn counts the steps,
 * lets FitSpacing shrink them to the room there is, and stores the open step that
 * SetPositionFromCard later uses for a dragged run. Methods that take a card look it up with
 * IndexOf, so a null or absent card changes nothing.
 */
#include "table/Deck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/DeckSpacesTypes.h"
#include "table/PileRules.h"
#include "table/Public.h"

#include <algorithm>
#include <limits>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;

namespace
{

// A dropped card must overlap a pile horizontally by at least this much.
constexpr float MIN_HORIZONTAL_OVERLAP = 10;
constexpr int VISIBLE_DEPTH_ACE_AND_WASTE = 4;
constexpr int VISIBLE_DEPTH_PACK = 2;
// Floors of a squeezed column as fractions of the card height: an open step still shows the rank and suit in
// the card's corner; closed steps keep the backs countable.
constexpr float OPENED_FLOOR_FRACTION = 0.22f;
constexpr float CLOSED_FLOOR_FRACTION = 0.05f;
// A short column's open steps grow into the room below it up to this many times the registered step.
constexpr float MAX_SPREAD = 1.4f;

} // namespace

void Deck::OnPointerClick(Platform::PointerEventData& /*data*/)
{
    if (Type != DeckType::DECK_TYPE_PACK)
    {
        return;
    }
    CardLogic* logic = CardLogicComponent.Get();
    // Taps are dropped while the table is busy, so a deal cannot start in the middle of another
    // change.
    if (logic != nullptr && !logic->IsTableBusy())
    {
        logic->OnClickPack();
    }
}

void Deck::UpdateCardsActiveStatus()
{
    if (!HasCards())
    {
        return;
    }
    int visibleDepth = CardsCount();
    if (Type == DeckType::DECK_TYPE_ACE || Type == DeckType::DECK_TYPE_WASTE)
    {
        visibleDepth = VISIBLE_DEPTH_ACE_AND_WASTE;
    }
    else if (Type == DeckType::DECK_TYPE_PACK)
    {
        visibleDepth = VISIBLE_DEPTH_PACK;
    }
    // With 7 cards in a waste this is 3, so indexes 3 to 6 stay active. With 2 cards it is -2 and
    // both stay active, so short piles need no special case.
    const int firstVisible = CardsCount() - visibleDepth;
    for (int i = 0; i < CardsCount(); ++i)
    {
        CardsArray[i]->Owner()->SetActive(i >= firstVisible);
    }
}

// The cards are still in this pile's list while they are dragged; only their positions change. The
// card at `index` lands on (x, y) itself and the j-th card above it lies j steps lower.
void Deck::SetPositionFromCard(Card* card, float x, float y)
{
    const int index = IndexOf(card);
    if (index < 0)
    {
        return;
    }
    const CardLogic* logic = CardLogicComponent.Get();
    // A lifted run keeps the open step it had in its column.
    const float space = _openedStep > 0 ? _openedStep
                        : logic != nullptr
                            ? logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED)
                            : 0.0f;
    for (int i = index, j = 0; i < CardsCount(); ++i, ++j)
    {
        CardsArray[i]->SetPosition({x, y - static_cast<float>(j) * space, 0});
    }
}

void Deck::SetCardsToTop(Card* card)
{
    const int index = IndexOf(card);
    if (index < 0)
    {
        return;
    }
    // Each call puts its card in front of all its siblings, so going from low to high leaves the
    // pile's top card frontmost. The reverse order would turn the run upside down on screen.
    for (int i = index; i < CardsCount(); ++i)
    {
        CardsArray[i]->Owner()->SetAsLastSibling();
    }
}

void Deck::RestoreInitialState()
{
    for (Card* card : CardsArray)
    {
        card->RestoreBackView();
    }
    CardsArray.clear();
}

// Sets only this pile's side. The card must already be out of its former pile, or both lists would
// hold it.
void Deck::PushCard(Card* card)
{
    if (card == nullptr)
    {
        return;
    }
    card->SetDeck(this);
    card->IsDraggable = true;
    card->CardStatus = 1;
    CardsArray.push_back(card);
}

// Gives the whole batch one face status and one drag flag. Null entries are skipped, and as in
// PushCard the cards must have left their former pile first.
void Deck::PushCardArray(const std::vector<Card*>& cards, bool isDraggable, int cardStatus)
{
    for (Card* card : cards)
    {
        if (card == nullptr)
        {
            continue;
        }
        card->SetDeck(this);
        card->IsDraggable = isDraggable;
        card->CardStatus = cardStatus;
        CardsArray.push_back(card);
    }
}

Card* Deck::Pop()
{
    if (CardsArray.empty())
    {
        return nullptr;
    }
    Card* card = CardsArray.back();
    CardsArray.pop_back();
    card->SetDeck(nullptr);
    return card;
}

void Deck::Clear()
{
    for (Card* card : CardsArray)
    {
        card->SetDeck(nullptr);
    }
    // Unlike RestoreInitialState, the cards no longer name this pile at this point, and their
    // faces are unchanged.
    CardsArray.clear();
}

void Deck::RemoveFromArray(const std::vector<Card*>& cards)
{
    if (!HasCards())
    {
        return;
    }
    for (Card* card : cards)
    {
        RemoveCard(card);
    }
}

std::vector<Card*> Deck::PopFromCard(Card* card)
{
    const int index = IndexOf(card);
    if (index < 0)
    {
        return {};
    }
    std::vector<Card*> run(static_cast<std::size_t>(CardsCount() - index));
    // Pop hands out the top card first, so the run is filled from its end. For index 3 in a pile
    // of 5, run[1] gets card 4 and then run[0] gets card 3, which restores pile order.
    for (int i = static_cast<int>(run.size()) - 1; i >= 0; --i)
    {
        run[static_cast<std::size_t>(i)] = Pop();
    }
    return run;
}

void Deck::RemoveCard(Card* card)
{
    const int index = IndexOf(card);
    if (index < 0)
    {
        return;
    }
    card->SetDeck(nullptr);
    // The cards above move down one index, so indexes taken before this call are stale.
    CardsArray.erase(CardsArray.begin() + index);
}

int Deck::CardsAmountFromCard(Card* card) const
{
    const int index = IndexOf(card);
    return index < 0 ? 0 : CardsCount() - index;
}

Card* Deck::GetTopCard() const
{
    return CardsArray.empty() ? nullptr : CardsArray.back();
}

Card* Deck::GetPreviousFromCard(Card* fromCard) const
{
    const int index = IndexOf(fromCard);
    return index > 0 ? CardsArray[static_cast<std::size_t>(index - 1)] : nullptr;
}

int Deck::IndexOf(const Card* card) const
{
    if (card == nullptr)
    {
        return -1;
    }
    const auto found = std::find(CardsArray.begin(), CardsArray.end(), card);
    return found == CardsArray.end() ? -1 : static_cast<int>(found - CardsArray.begin());
}

// The test compares positions: a hit needs a horizontal distance of at most width - 10 and a
// vertical distance of at most height. With a width of 100, a card 90 to either side still hits
// and one 91 away does not. A card already in this pile never hits it. Without a rules engine the
// width is 0 and nothing can hit.
bool Deck::OverlapWithCard(Card* card) const
{
    if (card == nullptr || IndexOf(card) >= 0)
    {
        return false;
    }
    const CardLogic* logic = CardLogicComponent.Get();
    const float width = logic != nullptr ? logic->DeckWidth() : 0.0f;
    const float height = logic != nullptr ? logic->DeckHeight() : 0.0f;

    // A long column is hit at its lowest card, not at its anchor.
    const float px = Transform().Position().x;
    const Card* top = GetTopCard();
    const float py = top != nullptr ? top->Transform().Position().y : Transform().Position().y;
    const Platform::Vector3 cardPosition = card->Transform().Position();
    const float cx = cardPosition.x;
    const float cy = cardPosition.y;

    const bool horizontal = (px <= cx && px + width >= cx + MIN_HORIZONTAL_OVERLAP) ||
                            (px >= cx && px <= cx + width - MIN_HORIZONTAL_OVERLAP);
    const bool vertical = (py >= cy && py <= cy + height) || (py <= cy && py + height >= cy);
    return horizontal && vertical;
}

void Deck::SetBackgroundImg(const std::string& name)
{
    Platform::Image* image = _backgroundImage.Get();
    CardLogic* logic = CardLogicComponent.Get();
    if (image == nullptr || logic == nullptr)
    {
        return;
    }
    image->SetSprite(logic->LoadSprite(Public::PATH_TO_DECKS_IN_RESOURCES + name));
}

void Deck::StackColumn()
{
    if (!HasCards())
    {
        return;
    }
    const CardLogic* logic = CardLogicComponent.Get();
    Spacing natural;
    float height = 0;
    if (logic != nullptr)
    {
        natural.Opened = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED);
        natural.Closed = logic->GetSpaceFromDictionary(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED);
        height = logic->DeckHeight();
    }
    int openedSteps = 0;
    int closedSteps = 0;
    // The top card is left out because no card lies on it, so n cards make n - 1 steps.
    for (std::size_t i = 0; i + 1 < CardsArray.size(); ++i)
    {
        ++(CardsArray[i]->CardStatus == 1 ? openedSteps : closedSteps);
    }
    const Platform::Vector3 origin = Transform().Position();
    Spacing spacing = natural;
    if (TableArea != nullptr)
    {
        const Card* top = CardsArray.back();
        // The pivot share of the height turns the limit for the card's lower edge into a limit for
        // its position. With the pile at y 500, the limit at 0, height 100 and pivot 0.5, the top
        // card's position may go down to 50, so 450 is available.
        const float available = origin.y - (BottomLimitY() + height * top->Transform().Pivot().y);
        // The floors are capped at the registered steps; otherwise a small registered step would
        // grow when the column is squeezed.
        spacing = FitSpacing(natural, openedSteps, closedSteps, available,
                             {std::min(natural.Opened, height * OPENED_FLOOR_FRACTION),
                              std::min(natural.Closed, height * CLOSED_FLOOR_FRACTION)});
        // Exact float comparison works here because FitSpacing returns `natural` untouched when
        // the column fits.
        if (openedSteps > 0 && spacing.Opened == natural.Opened && spacing.Closed == natural.Closed)
        {
            // Room to spare: the open cards show more of themselves, up to a limit.
            const float spread =
                (available - natural.Closed * static_cast<float>(closedSteps)) / static_cast<float>(openedSteps);
            // With 450 available, 5 open steps of 30 and no closed ones, the spread is 90 and is
            // cut to 42. Closed steps keep their registered size.
            spacing.Opened = std::clamp(spread, natural.Opened, natural.Opened * MAX_SPREAD);
        }
    }

    _openedStep = spacing.Opened;
    Platform::Vector3 position = origin;
    CardsArray.front()->SetPosition(position);
    for (std::size_t i = 1; i < CardsArray.size(); ++i)
    {
        // The face of the card underneath decides the step, since that is the card whose strip
        // stays visible.
        position.y -= CardsArray[i - 1]->CardStatus == 1 ? spacing.Opened : spacing.Closed;
        CardsArray[i]->SetPosition(position);
    }
}

float Deck::BottomLimitY() const
{
    return TableArea != nullptr ? TableArea->GetWorldCorners()[0].y : std::numeric_limits<float>::lowest();
}

// Take steps of 30 open and 10 closed, floors of 22 and 5, with 6 open and 5 closed steps, which
// need 230. With 200 available the closed step would be 4, below its floor, so it becomes 5 and
// the open step (200 - 25) / 6, about 29.2. With 100 available even the floors need 157, so both
// are scaled by 100 / 157.
Deck::Spacing Deck::FitSpacing(Spacing natural, int openedSteps, int closedSteps, float available, Spacing floor)
{
    const float opened = static_cast<float>(openedSteps);
    const float closed = static_cast<float>(closedSteps);
    if (natural.Opened * opened + natural.Closed * closed <= available)
    {
        return natural;
    }
    available = std::max(available, 0.0f);
    if (closedSteps > 0)
    {
        // Negative when the open steps alone exceed the room; the floor test then rejects it.
        const float squeezedClosed = (available - natural.Opened * opened) / closed;
        if (squeezedClosed >= floor.Closed)
        {
            return {natural.Opened, squeezedClosed};
        }
    }
    if (openedSteps > 0)
    {
        const float squeezedOpened = (available - floor.Closed * closed) / opened;
        if (squeezedOpened >= floor.Opened)
        {
            return {squeezedOpened, floor.Closed};
        }
    }
    const float atFloors = floor.Opened * opened + floor.Closed * closed;
    // A single card has no steps, so `atFloors` is 0 and the division must be avoided.
    const float scale = atFloors > 0 ? available / atFloors : 0.0f;
    return {floor.Opened * scale, floor.Closed * scale};
}

void Deck::MarkDraggableRun(const std::function<bool(const Card& card, const Card& above)>& extends)
{
    if (!HasCards())
    {
        return;
    }
    CardsArray.back()->IsDraggable = true;
    bool runContinues = true;
    for (int i = CardsCount() - 2; i >= 0; --i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        const Card* above = CardsArray[static_cast<std::size_t>(i + 1)];
        // Once false it stays false, so a card below the break is not draggable even if it fits
        // the one on it. In a face-up column K 9 8 7 the 7, 8 and 9 may be lifted and the K may
        // not. `extends` is asked only after the face and rank tests pass.
        runContinues = runContinues && card->CardStatus == 1 && IsOneRankLower(*above, *card) &&
                       (!extends || extends(*card, *above));
        card->IsDraggable = runContinues;
    }
}

void Deck::TintCards(const std::function<bool(const Card& card)>& dimmed)
{
    const CardLogic* logic = CardLogicComponent.Get();
    if (logic == nullptr)
    {
        return;
    }
    for (Card* card : CardsArray)
    {
        const bool dim = dimmed && dimmed(*card) && logic->HighlightDraggable();
        card->SetBackgroundColor(dim ? logic->NondraggableColor : logic->DraggableColor);
    }
}

void Deck::SetBackgroundImage(Platform::Image* image)
{
    _backgroundImage = image;
}

void Deck::SetGameManager(IGameController* gameManager)
{
    _gameManagerComponent = gameManager;
}

} // namespace Kerrowan::Controller
