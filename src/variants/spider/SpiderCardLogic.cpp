/*
 * Runs a Spider game on top of the shared card logic: the suit count, the deal, drops and stock
 * rounds. A toggle choice waits in _tempSuitsType until OnNewGameStart makes it current, and the
 * cards read the current value when they are initialised. Drops and stock rounds both pass each
 * column that received cards to TryCompleteDeck, which moves a finished run to an empty
 * foundation. ActionAfterEachStep comes after that, so it runs with completed runs already off the
 * columns.
 */
#include "variants/spider/SpiderCardLogic.h"

#include "platform/ui/Toggle.h"
#include "table/Card.h"
#include "table/DeckSpacesTypes.h"
#include "table/DeckType.h"
#include "table/PileRules.h"
#include "table/Public.h"
#include "variants/spider/SpiderDeck.h"

#include <algorithm>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::AudioType;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;
using Kerrowan::Model::Enum::SpiderSuitsType;

namespace
{

constexpr float PACK_SPACE_DIVISOR = 3;
constexpr std::size_t LONG_COLUMNS = 4; // the first four columns get six cards, the rest five
constexpr int LONG_COLUMN_CARDS = 6;
constexpr int SHORT_COLUMN_CARDS = 5;

} // namespace

SpiderCardLogic::SpiderCardLogic()
{
    // Sizes the array up front, so its length agrees with CardNums before a deal has been
    // generated.
    CardNumberArray.assign(Public::SPIDER_CARD_NUMS, 0);
}

int SpiderCardLogic::CardNums() const
{
    return Public::SPIDER_CARD_NUMS;
}

void SpiderCardLogic::InitCardLogic()
{
    InitSuitsToggles();
    CardLogic::InitCardLogic();
}

void SpiderCardLogic::InitializeSpacesDictionary()
{
    CardLogic::InitializeSpacesDictionary();
    RegisterColumnSpaces();
    RegisterSpace(DeckSpacesTypes::DECK_PACK_HORIZONTAL, DeckWidth() / PACK_SPACE_DIVISOR);
}

void SpiderCardLogic::InitSuitsToggles()
{
    // Drops a choice that was made but never played, so the pending count and the toggles agree
    // again.
    _tempSuitsType = CurrentSpiderSuitsType;
    ShowToggle(_oneSuitToggle, CurrentSpiderSuitsType == SpiderSuitsType::OneSuit);
    ShowToggle(_twoSuitsToggle, CurrentSpiderSuitsType == SpiderSuitsType::TwoSuits);
    ShowToggle(_fourSuitsToggle, CurrentSpiderSuitsType == SpiderSuitsType::FourSuits);
}

void SpiderCardLogic::SubscribeEvents()
{
    const auto subscribe = [this](const Platform::Ref<Platform::Toggle>& toggle, SpiderSuitsType type)
    {
        // Only the toggle that turns on picks the suit count (see KlondikeCardLogic::SubscribeEvents).
        ListenToToggle(toggle,
                       [this, type](bool on)
                       {
                           if (on)
                           {
                               ChangeSuitsTypeByToggle(type);
                           }
                       });
    };
    subscribe(_oneSuitToggle, SpiderSuitsType::OneSuit);
    subscribe(_twoSuitsToggle, SpiderSuitsType::TwoSuits);
    subscribe(_fourSuitsToggle, SpiderSuitsType::FourSuits);
}

void SpiderCardLogic::UnsubscribeEvents()
{
    // Has to name the same toggles that SubscribeEvents listens to.
    DetachToggles({_oneSuitToggle.Get(), _twoSuitsToggle.Get(), _fourSuitsToggle.Get()});
}

void SpiderCardLogic::OnNewGameStart()
{
    SetIsGameStarted(true);
    // Cards initialised before this line still take the previous game's suit count.
    CurrentSpiderSuitsType = _tempSuitsType;
}

void SpiderCardLogic::SetSuitsImmediately(SpiderSuitsType type)
{
    // For a restored game this must come before the cards are initialised, since
    // SpiderCard::InitWithNumber reads the current count. The pending count is set too, or the
    // next new game would bring back an older choice.
    CurrentSpiderSuitsType = type;
    _tempSuitsType = type;
}

void SpiderCardLogic::SetSuitsToggles(Platform::Toggle* oneSuitToggle, Platform::Toggle* twoSuitsToggle,
                                      Platform::Toggle* fourSuitsToggle)
{
    _oneSuitToggle = oneSuitToggle;
    _twoSuitsToggle = twoSuitsToggle;
    _fourSuitsToggle = fourSuitsToggle;
}

void SpiderCardLogic::ChangeSuitsTypeByToggle(SpiderSuitsType type)
{
    // Choosing the count already in play again takes back a different choice made before.
    _tempSuitsType = type;
}

void SpiderCardLogic::InitDeckCards()
{
    Deck* pack = PackDeck.Get();
    if (pack == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < BottomDeckArray.size(); ++i)
    {
        Deck* column = BottomDeckArray[i];
        // With ten columns this deals 4 x 6 + 6 x 5 = 54 cards. Of 104 that leaves 50 in the
        // stock, enough for five full rounds.
        const int cards = i < LONG_COLUMNS ? LONG_COLUMN_CARDS : SHORT_COLUMN_CARDS;
        for (int k = 0; k < cards; ++k)
        {
            column->PushCard(pack->Pop());
        }
        column->UpdateDraggableStatus();
        column->UpdateCardsPosition(true);
    }
    pack->UpdateCardsPosition(true);
    pack->UpdateDraggableStatus();
}

void SpiderCardLogic::TryCompleteDeck(SpiderDeck* srcDeck)
{
    if (srcDeck == nullptr)
    {
        return;
    }
    const std::vector<Card*> run = srcDeck->GetCompletedDeck();
    // No completed run is the usual case after a move, and then nothing is scored or laid out
    // again.
    if (run.empty())
    {
        return;
    }
    const auto freePlace =
        std::find_if(AceDeckArray.begin(), AceDeckArray.end(), [](const Deck* deck) { return !deck->HasCards(); });
    if (freePlace != AceDeckArray.end())
    {
        // The run leaves the column before the foundation takes it, so no card is listed in two
        // piles at once.
        srcDeck->RemoveFromArray(run);
        (*freePlace)->PushCardArray(run, false, 1);
        (*freePlace)->UpdateCardsPosition(false);
    }
    if (GameManagerComponent)
    {
        GameManagerComponent->AddScoreValue(Public::SCORE_MOVE_TO_ACE);
    }
    PlaySound(AudioType::MoveToAce);
    // The column has lost its run, so its remaining cards need a new layout and new draggable
    // flags.
    srcDeck->UpdateCardsPosition(false);
    srcDeck->UpdateDraggableStatus();
}

void SpiderCardLogic::OnDragEnd(Card* card)
{
    if (card == nullptr)
    {
        return;
    }
    // Limiting targets to SpiderDeck piles means the cast handed to TryCompleteDeck below cannot
    // give null.
    const auto isTarget = [](const Deck& deck)
    { return dynamic_cast<const SpiderDeck*>(&deck) != nullptr && IsColumnOrFoundation(deck); };
    const DropTarget drop = FindDropTarget(card, isTarget);
    if (drop.Pile != nullptr)
    {
        Deck* source = MoveRunWithUndo(card, drop.Pile);
        // The cards left behind may now form a longer movable run, because the cards that were on
        // top of them are gone.
        source->UpdateDraggableStatus();
        // Checked before the step is closed. A drop that completes a run scores SCORE_MOVE_TO_ACE
        // in there as well as SCORE_MOVE_TO for the move.
        TryCompleteDeck(dynamic_cast<SpiderDeck*>(drop.Pile));
        ActionAfterEachStep(Public::SCORE_MOVE_TO);
        PlaySound(AudioType::Move);
        return;
    }

    const Deck* source = card->Deck();
    const bool fromStock = source != nullptr && source->Type == DeckType::DECK_TYPE_PACK;
    // Letting a stock card go over no pile is silent; a refused drop, or a loose drop from
    // elsewhere, sounds the error.
    if (drop.Refused || !fromStock)
    {
        PlaySound(AudioType::Error);
    }
}

bool SpiderCardLogic::CanTapStock() const
{
    const Deck* pack = PackDeck.Get();
    const bool anyColumnEmpty =
        std::any_of(BottomDeckArray.begin(), BottomDeckArray.end(), [](const Deck* deck) { return !deck->HasCards(); });
    // One empty column is enough to block the deal, however many cards the stock still holds.
    return pack != nullptr && pack->HasCards() && !anyColumnEmpty;
}

void SpiderCardLogic::OnClickPack()
{
    Deck* pack = PackDeck.Get();
    if (!CanTapStock())
    {
        PlaySound(AudioType::Error);
        return;
    }
    // Written once before the round, so undo goes back to the table before any of its cards were
    // dealt.
    WriteUndoState(false);
    for (Deck* column : BottomDeckArray)
    {
        // Fewer than ten stock cards (never in a dealt game) leave the last columns without a card.
        Card* card = pack->Pop();
        if (card == nullptr)
        {
            break;
        }
        column->PushCard(card);
        column->UpdateCardsPosition(false);
        column->UpdateDraggableStatus();
        // Each column is checked as soon as its card lands, since that card may be the one that
        // finishes a run.
        TryCompleteDeck(dynamic_cast<SpiderDeck*>(column));
        PlaySound(AudioType::Move);
    }
    // The stock is laid out once, after the whole round has been taken from it.
    pack->UpdateCardsPosition(false);
    ActionAfterEachStep();
    PlaySound(AudioType::Move);
}

} // namespace Kerrowan::Controller
