/*
 * Builds the table, deals the cards and does the bookkeeping around a move, leaving the rules to
 * the variants. InitCardLogic links the cards and numbers the piles; Shuffle then resets the
 * piles, loads the stock in deal order and lets the variant deal from it. For a drop, variants
 * have FindDropTarget to choose a pile and MoveRunWithUndo to take the snapshot and move the
 * cards; ActionAfterEachStep follows with score, hints and the win test. Resets, snapshots, layout
 * and the drop search all walk AllDeckArray, so it must be filled before them. The collaborators
 * are optional and are tested before use.
 */
#include "table/CardLogic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "table/Card.h"
#include "table/DealNumbers.h"
#include "table/Deck.h"
#include "table/DeckType.h"
#include "table/HandOrientationElement.h"
#include "table/Public.h"

#include <algorithm>
#include <utility>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::AudioType;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::HandOrientation;

namespace
{

constexpr float OPENED_SPACE_DIVISOR = 3.5f;
constexpr float CLOSED_SPACE_FACTOR = 0.5f;

} // namespace

// CardNums() is pure virtual and cannot be called during base construction, so the array starts at
// a fixed size. GenerateRandomCardNums and InitSpecificCardNums later replace it whole.
CardLogic::CardLogic() : CardNumberArray(Public::KLONDIKE_CARD_NUMS, 0)
{
}

void CardLogic::Awake()
{
    CachedSprtesDict.emplace();
    // A virtual call: the variant's override runs here, and can register spacings once the card
    // size is measured.
    InitializeSpacesDictionary();
}

void CardLogic::OnDisable()
{
    if (HintManagerComponent)
    {
        HintManagerComponent->ResetHint();
    }
}

void CardLogic::InitCardLogic()
{
    const int count = CardNums();
    // Tested before anything is touched, so a scene with too few card objects keeps its state.
    if (static_cast<int>(CardsArray.size()) < count)
    {
        Platform::Debug::LogError("CardLogic: the scene holds " + std::to_string(CardsArray.size()) +
                                  " card objects, the game needs " + std::to_string(count));
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        card->Owner()->SetParent(Owner(), true);
        // The numbers 0, 1, 2... given here only last until Shuffle hands out those of the deal. A
        // card not linked before cannot load a sprite during this call, as SetBackgroundImg needs
        // the rules engine; a later refresh does it.
        card->InitWithNumber(i);
        card->CardLogicComponent = this;
    }
    InitAllDeckArray();
    // Needs the piles listed by InitAllDeckArray, because it ends by laying out each of them.
    SetHandOrientation();
    if (UndoPerformerComponent)
    {
        UndoPerformerComponent->ResetUndoStates();
    }
    if (ParticleStars)
    {
        ParticleStars->Stop();
    }
}

void CardLogic::InitializeSpacesDictionary()
{
    SpacesDict.emplace();
    if (CorrectlyDeck == nullptr)
    {
        Platform::Debug::LogError("CardLogic: no CorrectlyDeck is set, the card size is unknown");
        return;
    }
    Corners = CorrectlyDeck->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so one pair gives both sizes: (10, 20) and (110,
    // 160) make a card 100 wide and 140 high.
    _deckWidth = Corners[2].x - Corners[0].x;
    _deckHeight = Corners[2].y - Corners[0].y;
}

void CardLogic::GenerateRandomCardNums()
{
    // Deal numbers replay this draw from a seed of their own (DealNumbers), so it must stay the one shared draw.
    CardNumberArray = DealNumbers::RandomCardNums(Platform::Random::Shared(), CardNums());
}

void CardLogic::InitAllDeckArray()
{
    // Emptied first, so a repeated set-up does not list a pile twice. The order below fixes both
    // the pile numbers and the drop search: with 4 foundations and 7 columns, the foundations get
    // 0 to 3, the columns 4 to 10, the waste 11 and the stock 12.
    AllDeckArray.clear();
    AppendPiles(AceDeckArray, DeckType::DECK_TYPE_ACE);
    AppendPiles(BottomDeckArray, DeckType::DECK_TYPE_BOTTOM);
    if (Deck* waste = WasteDeck.Get())
    {
        AppendPiles({waste}, DeckType::DECK_TYPE_WASTE);
    }
    if (Deck* pack = PackDeck.Get())
    {
        AppendPiles({pack}, DeckType::DECK_TYPE_PACK);
    }
    NumberPiles();
}

void CardLogic::AppendPiles(const std::vector<Deck*>& piles, DeckType type)
{
    for (Deck* deck : piles)
    {
        deck->Type = type;
        AllDeckArray.push_back(deck);
    }
}

// The number is the position in AllDeckArray, so this must run after the last AppendPiles.
void CardLogic::NumberPiles()
{
    for (std::size_t i = 0; i < AllDeckArray.size(); ++i)
    {
        AllDeckArray[i]->DeckNum = static_cast<int>(i);
    }
}

void CardLogic::CheckWinGame()
{
    // all_of is true for an empty list, so without this test a variant with no foundations would
    // win after its first move.
    if (AceDeckArray.empty())
    {
        return;
    }
    // Only the number of cards is tested; suit and order are left to the rules that let cards onto
    // a foundation.
    const bool won = std::all_of(AceDeckArray.begin(), AceDeckArray.end(),
                                 [](const Deck* deck) { return deck->CardsCount() == Public::CARD_NUMS_OF_SUIT; });
    if (!won)
    {
        return;
    }
    if (GameManagerComponent)
    {
        GameManagerComponent->HasWinGame();
    }
    // Cleared after HasWinGame, so the controller still finds the game marked as started during
    // that call.
    _isGameStarted = false;
}

void CardLogic::Shuffle(bool bReplay)
{
    if (GameManagerComponent)
    {
        GameManagerComponent->RestoreInitialState();
    }
    RestoreInitialState();
    // A replay keeps both the numbers and the deal number, so the table still goes by the same
    // name.
    if (!bReplay)
    {
        GenerateRandomCardNums();
        _dealNumber.reset();
    }
    Deck* pack = PackDeck.Get();
    const int count = CardNums();
    // Comes after the piles were reset: a refused deal does not bring back the earlier table, and
    // _isGameStarted keeps its value.
    if (pack == nullptr || static_cast<int>(CardsArray.size()) < count ||
        static_cast<int>(CardNumberArray.size()) < count)
    {
        Platform::Debug::LogError(
            "CardLogic: cannot deal, the stock, the card objects or the deal's numbers are missing");
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        Card* card = CardsArray[static_cast<std::size_t>(i)];
        // Card objects stay in place in CardsArray and only take on new numbers: with
        // CardNumberArray[0] = 27, object 0 plays card 27 in this deal.
        card->InitWithNumber(CardNumberArray[static_cast<std::size_t>(i)]);
        pack->PushCard(card);
    }
    InitDeckCards();
    // Follows the variant's deal, which may have emptied the stock.
    SetPackDeckBg();
    if (HintManagerComponent)
    {
        HintManagerComponent->UpdateAvailableForDragCards(false);
    }
    _isGameStarted = true;
}

bool CardLogic::CanTapStock() const
{
    const Deck* pack = PackDeck.Get();
    return pack != nullptr && pack->HasCards();
}

void CardLogic::SetPackDeckBg()
{
    Deck* pack = PackDeck.Get();
    if (pack == nullptr)
    {
        return;
    }
    const Deck* waste = WasteDeck.Get();
    // An empty stock still shows the turn-over picture while the waste holds cards; the empty
    // picture needs both to be empty.
    const bool somethingToDeal = pack->HasCards() || (waste != nullptr && waste->HasCards());
    pack->SetBackgroundImg(somethingToDeal ? _packRotate : _packNone);
}

std::shared_ptr<Platform::Sprite> CardLogic::LoadSprite(const std::string& path)
{
    if (!CachedSprtesDict)
    {
        CachedSprtesDict.emplace();
    }
    const auto cached = CachedSprtesDict->find(path);
    if (cached != CachedSprtesDict->end())
    {
        return cached->second;
    }
    std::shared_ptr<Platform::Sprite> sprite = Platform::Resources::LoadSprite(path);
    if (!sprite)
    {
        Platform::Debug::LogWarning("CardLogic: no sprite at \"" + path + "\"");
    }
    // A null sprite is stored too, so a missing image is looked up and warned about once, not at
    // each redraw.
    CachedSprtesDict->emplace(path, sprite);
    return sprite;
}

float CardLogic::GetSpaceFromDictionary(DeckSpacesTypes type) const
{
    if (!SpacesDict)
    {
        return 0;
    }
    const auto found = SpacesDict->find(type);
    return found == SpacesDict->end() ? 0.0f : found->second;
}

void CardLogic::RegisterSpace(DeckSpacesTypes type, float value)
{
    if (!SpacesDict)
    {
        SpacesDict.emplace();
    }
    (*SpacesDict)[type] = value;
}

void CardLogic::RegisterColumnSpaces()
{
    const float opened = _deckHeight / OPENED_SPACE_DIVISOR;
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_OPENED, opened);
    RegisterSpace(DeckSpacesTypes::DECK_SPACE_VERTICAL_BOTTOM_CLOSED, opened * CLOSED_SPACE_FACTOR);
}

CardLogic::DropTarget CardLogic::FindDropTarget(Card* card, const std::function<bool(const Deck&)>& isTarget,
                                                const std::function<bool(Deck&)>& takes)
{
    DropTarget result;
    for (Deck* deck : AllDeckArray)
    {
        // Piles of other kinds and piles the card does not touch are passed over without counting
        // as a refusal. The card's own pile is not left out here, so isTarget has to exclude it
        // where it must not count.
        if (!isTarget(*deck) || !deck->OverlapWithCard(card))
        {
            continue;
        }
        if (takes ? !takes(*deck) : !deck->AcceptCard(card))
        {
            // Stays set when a later pile takes the card: if column 4 refuses and column 5
            // accepts, the result has Pile = column 5 and Refused = true. Callers should look at
            // Pile first.
            result.Refused = true;
            continue;
        }
        result.Pile = deck;
        return result;
    }
    return result;
}

// The card must lie in a pile and the target must not be null; neither is tested. The caller has
// already decided that the move is allowed, as no rule is asked here.
Deck* CardLogic::MoveRunWithUndo(Card* card, Deck* target)
{
    // Read before the move, since the card's pile may be another one afterwards.
    Deck* source = card->Deck();
    // The snapshot has to come before PopFromCard, or an undo would return to a table that already
    // lacks the run.
    WriteUndoState(false);
    target->PushCardArray(source->PopFromCard(card), true, 1);
    target->UpdateCardsPosition(false);
    source->UpdateCardsPosition(false);
    return source;
}

void CardLogic::PlaySound(AudioType type) const
{
    if (AudioCtrl)
    {
        AudioCtrl->Play(type);
    }
}

CardVisualData CardLogic::VisualData() const
{
    return CardTheme ? CardTheme->VisualData() : CardVisualData();
}

void CardLogic::ShowToggle(const Platform::Ref<Platform::Toggle>& toggle, bool on)
{
    if (toggle)
    {
        toggle->SetIsOnWithoutNotify(on);
    }
}

void CardLogic::ListenToToggle(const Platform::Ref<Platform::Toggle>& toggle, std::function<void(bool)> handler)
{
    if (toggle)
    {
        toggle->OnValueChanged().AddListener(std::move(handler));
    }
}

void CardLogic::DetachToggles(const std::vector<Platform::Toggle*>& toggles)
{
    for (Platform::Toggle* toggle : toggles)
    {
        if (toggle != nullptr)
        {
            // The handlers go all together, because ListenToToggle keeps no handle by which to
            // remove a single one.
            toggle->OnValueChanged().RemoveAllListeners();
        }
    }
}

void CardLogic::InitSpecificCardNums(const std::vector<int>& numsArray)
{
    CardNumberArray = numsArray;
    // Numbers of unknown origin: the deal number of ShuffleNumbered no longer names them.
    _dealNumber.reset();
}

// Only computes the numbers and leaves CardNumberArray alone, so a deal can be worked out while
// another is on the table.
std::vector<int> CardLogic::NumberedCardNums(std::uint32_t dealNumber) const
{
    return DealNumbers::SeededCardNums(dealNumber, CardNums());
}

void CardLogic::PrepareNewDeal(bool /*standard*/)
{
}

void CardLogic::ShuffleNumbered(std::uint32_t dealNumber)
{
    InitSpecificCardNums(NumberedCardNums(dealNumber));
    // With false, Shuffle would draw random numbers over those just set.
    Shuffle(true);
    // Set last, because InitSpecificCardNums clears the deal number and the replay path leaves it
    // as it finds it.
    _dealNumber = dealNumber;
}

void CardLogic::RestoreInitialState()
{
    for (Deck* deck : AllDeckArray)
    {
        deck->RestoreInitialState();
    }
}

void CardLogic::WriteUndoState(bool isTemp)
{
    if (!UndoPerformerComponent)
    {
        return;
    }
    UndoPerformerComponent->AddUndoState(AllDeckArray, isTemp);
    UndoPerformerComponent->ActivateUndoButton();
}

void CardLogic::SaveGameState(bool isTempState)
{
    // The snapshot is handed over before SaveGame, so the undo stack has the present table when it
    // saves. Without a game controller, time, steps and score are saved as 0.
    WriteUndoState(isTempState);
    if (!UndoPerformerComponent)
    {
        return;
    }
    const IGameController* game = GameManagerComponent.Get();
    UndoPerformerComponent->SaveGame(game != nullptr ? game->TimeCount() : 0, game != nullptr ? game->StepCount() : 0,
                                     game != nullptr ? game->ScoreCount() : 0);
}

void CardLogic::ActionAfterEachStep(int moveScore)
{
    _isUserMadeFirstMove = true;
    // The move may have emptied or refilled the stock or the waste, so the stock picture is chosen
    // again.
    SetPackDeckBg();
    if (GameManagerComponent)
    {
        GameManagerComponent->CardMove();
        // A move worth 0 points makes no score call; a negative score is passed on as a deduction.
        if (moveScore != 0)
        {
            GameManagerComponent->AddScoreValue(moveScore);
        }
    }
    if (HintManagerComponent)
    {
        // While auto-complete runs, the hint engine refreshes its auto-complete cards instead of
        // those the player may drag.
        if (IsAutoCompleteActive())
        {
            HintManagerComponent->UpdateAvailableForAutoCompleteCards();
        }
        else
        {
            HintManagerComponent->UpdateAvailableForDragCards(false);
        }
    }
    CheckWinGame();
}

// Takes no snapshot and counts no move; both are left to the caller.
void CardLogic::MoveFromWasteToPack()
{
    Deck* waste = WasteDeck.Get();
    Deck* pack = PackDeck.Get();
    if (waste == nullptr || pack == nullptr)
    {
        return;
    }
    // Counted before the loop, as each Pop shortens the waste. A waste of 1, 2, 3 with 3 on top is
    // pushed as 3, 2, 1.
    const int count = waste->CardsCount();
    for (int i = 0; i < count; ++i)
    {
        pack->PushCard(waste->Pop());
    }
    pack->UpdateCardsPosition(false);
    waste->UpdateCardsPosition(false);
    PlaySound(AudioType::MoveToPack);
}

void CardLogic::AddCompletedAceDeckCard(Card* card)
{
    if (UndoPerformerComponent)
    {
        UndoPerformerComponent->AddCompletedAceDeckCard(card);
    }
}

bool CardLogic::CheckCardCompletedEarlierInAceDeck(Card* card)
{
    // Without an undo stack nothing is remembered, and a card counts as not completed before.
    return UndoPerformerComponent && UndoPerformerComponent->CheckCardCompletedEarlierInAceDeck(card);
}

// SetOrientation only stores the choice; the table takes it on when this runs. An element lacking
// its root or the chosen side's template stays where it is.
void CardLogic::SetHandOrientation()
{
    for (HandOrientationElement* element : DeckElements)
    {
        if (element == nullptr || element->RectRoot == nullptr)
        {
            continue;
        }
        const Platform::RectTransform* source =
            _orientation == HandOrientation::RIGHT ? element->RightTransformRef : element->LeftTransformRef;
        if (source == nullptr)
        {
            continue;
        }
        Platform::RectTransform& root = *element->RectRoot;
        // Anchored position and size are measured against the anchors and the pivot, so those are
        // copied first.
        root.SetAnchorMin(source->AnchorMin());
        root.SetAnchorMax(source->AnchorMax());
        root.SetPivot(source->Pivot());
        root.SetLocalScale(source->LocalScale());
        root.SetAnchoredPosition(source->AnchoredPosition());
        root.SetSizeDelta(source->SizeDelta());
    }
    // The cards are children of the card layer, not of the piles, so they do not follow a moved
    // pile until it is laid out again.
    for (Deck* deck : AllDeckArray)
    {
        deck->UpdateCardsPosition(false);
    }
    if (HintManagerComponent)
    {
        HintManagerComponent->UpdateAvailableForDragCards(false);
    }
}

bool CardLogic::IsAutoCompleteActive() const
{
    return AutoCompleteComponent && AutoCompleteComponent->IsAutoCompleteRunning();
}

bool CardLogic::IsTableBusy() const
{
    // An absent auto-complete or hint engine counts as idle. Card asks this before a drag begins
    // and before a tap on the stock.
    return IsAutoCompleteActive() || (HintManagerComponent && HintManagerComponent->IsCardInFlight());
}

} // namespace Kerrowan::Controller
