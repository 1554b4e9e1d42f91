/*
 * Runs a TriPeaks game: picks a layout, deals onto it, and carries out moves to the waste and
 * stock taps. Shuffle settles the layout before the base shuffle, because InitDeckCards reads
 * CurrentLayout to know how many cards to deal and which slot each one gets. IdsInWaste is the
 * state shared with the layout pile, which uses it to tell whether a card is still covered, so it
 * must be up to date before that pile is refreshed. Both kinds of move write the undo state first,
 * then move the card, reposition the two piles and finish with ActionAfterEachStep.
 */
#include "variants/tripeaks/TripeaksCardLogic.h"

#include "platform/storage/Debug.h"
#include "table/Deck.h"
#include "table/DeckSpacesTypes.h"
#include "table/DeckType.h"
#include "table/Public.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <string>

namespace Kerrowan::Controller
{

using Kerrowan::Model::Config::Public;
using Kerrowan::Model::Enum::AudioType;
using Kerrowan::Model::Enum::DeckSpacesTypes;
using Kerrowan::Model::Enum::DeckType;

namespace
{

// The stock fans to the left by a 25th of a card per card.
constexpr float PACK_STEP_DIVISOR = -25.0f;
const std::string PACK_WITH_CARDS = "pack_deck_rotate";
const std::string PACK_EMPTY = "pack_deck_none";

} // namespace

int TripeaksCardLogic::CardNums() const
{
    return Public::TRIPEAKS_CARD_NUMS;
}

void TripeaksCardLogic::InitCardLogic()
{
    CardLogic::InitCardLogic();
}

void TripeaksCardLogic::InitializeSpacesDictionary()
{
    CardLogic::InitializeSpacesDictionary();
    // Negative because the pile adds this step to its x position: a deck width of 100 gives -4, so
    // lower cards of the stock lie further left.
    RegisterSpace(DeckSpacesTypes::DECK_PACK_HORIZONTAL, DeckWidth() / PACK_STEP_DIVISOR);
}

void TripeaksCardLogic::InitCurrentLayout()
{
}

void TripeaksCardLogic::SubscribeEvents()
{
}

void TripeaksCardLogic::UnsubscribeEvents()
{
}

void TripeaksCardLogic::OnNewGameStart()
{
    SetIsGameStarted(true);
}

void TripeaksCardLogic::Shuffle(bool bReplay)
{
    if (!LayoutContainer)
    {
        Platform::Debug::LogError("TripeaksCardLogic: no layout container is set; the layout stays empty");
    }
    else if (!bReplay)
    {
        // A replay skips this, so CurrentLayout stays as it was and the same slots are dealt
        // again.
        PrepareNewDeal(false);
    }
    CardLogic::Shuffle(bReplay);
}

void TripeaksCardLogic::PrepareNewDeal(bool standard)
{
    if (!LayoutContainer)
    {
        return;
    }
    if (standard || _isFirstGeneration)
    {
        LayoutContainer->SetDefaultLayout();
    }
    else
    {
        LayoutContainer->SetRandomLayout();
    }
    // Also cleared after a standard deal, so the next ordinary deal is random. Without a container
    // the early return leaves the flag set, and the default layout is still to come.
    _isFirstGeneration = false;
}

void TripeaksCardLogic::InitAllDeckArray()
{
    AllDeckArray.clear();
    AppendPiles(AceDeckArray, DeckType::DECK_TYPE_ACE);
    // The order of these blocks fixes the pile numbers stored in saved games. A pile that is not
    // set is skipped, which moves the piles after it up by one place.
    if (Deck* layout = TripeaksDeck.Get())
    {
        AppendPiles({layout}, DeckType::DECK_TYPE_TRIPEAKS);
    }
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

void TripeaksCardLogic::InitDeckCards()
{
    Deck* pack = PackDeck.Get();
    if (pack == nullptr)
    {
        return;
    }
    if (Deck* waste = WasteDeck.Get())
    {
        // Emptied before the layout is refreshed below: ids left from the previous game would make
        // covered cards count as free and show their faces.
        IdsInWaste.clear();
        waste->PushCard(pack->Pop());
        waste->UpdateCardsPosition(true);
        waste->UpdateDraggableStatus();
    }
    if (Deck* layout = TripeaksDeck.Get())
    {
        const Model::TripeaksLayoutData* current = LayoutContainer ? LayoutContainer->CurrentLayout : nullptr;
        if (current == nullptr)
        {
            Platform::Debug::LogError("TripeaksCardLogic: no layout in play; the deal leaves the layout empty");
        }
        const int slots = current != nullptr ? current->SlotCount() : 0;
        for (int index = 0; index < slots; ++index)
        {
            // Null both when the stock has run out and when the card is of another type; either
            // way the deal stops and the remaining slots stay empty.
            auto* card = dynamic_cast<TripeaksCard*>(pack->Pop());
            if (card == nullptr)
            {
                Platform::Debug::LogError("TripeaksCardLogic: the layout has more slots than the stock has cards");
                break;
            }
            // Copies the slot into the card, sharing its cover list. Cards left in the stock keep
            // Id 0 and so are not taken for layout cards.
            card->Info = current->GetInfoByindex(index);
            layout->PushCard(card);
        }
        layout->UpdateCardsPosition(true);
    }
    pack->UpdateCardsPosition(true);
    pack->UpdateDraggableStatus();
}

void TripeaksCardLogic::OnDragEnd(Card* card)
{
    if (card == nullptr)
    {
        return;
    }
    for (Deck* waste : AllDeckArray)
    {
        if (waste->Type != DeckType::DECK_TYPE_WASTE || !waste->OverlapWithCard(card) || !waste->AcceptCard(card))
        {
            continue;
        }
        Deck* source = card->Deck();
        if (source == nullptr)
        {
            return;
        }
        if (const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card); tripeaks != nullptr && tripeaks->InLayout())
        {
            // Has to come before the source pile is repositioned: that refresh reads IdsInWaste to
            // turn up the cards this one was covering.
            IdsInWaste.insert(tripeaks->Info.Id);
        }
        // Written while the card still lies in its source pile, so that undo returns to the table
        // before the move.
        WriteUndoState(false);
        source->RemoveCard(card);
        waste->PushCard(card);
        waste->UpdateCardsPosition(false);
        source->UpdateCardsPosition(false);
        ActionAfterEachStep(Public::SCORE_MOVE_TO);
        PlaySound(AudioType::Move);
        return;
    }
    const Deck* source = card->Deck();
    // Reached when no waste pile took the card. A card from the stock makes no error sound.
    if (source == nullptr || source->Type != DeckType::DECK_TYPE_PACK)
    {
        PlaySound(AudioType::Error);
    }
}

void TripeaksCardLogic::OnClickPack()
{
    Deck* pack = PackDeck.Get();
    Deck* waste = WasteDeck.Get();
    if (pack == nullptr || waste == nullptr)
    {
        return;
    }
    if (!pack->HasCards())
    {
        PlaySound(AudioType::Error);
        return;
    }
    WriteUndoState(false);
    // A stock card has no slot, so IdsInWaste needs no new entry and the layout needs no refresh.
    waste->PushCard(pack->Pop());
    pack->UpdateCardsPosition(false);
    waste->UpdateCardsPosition(false);
    PlaySound(AudioType::MoveToWaste);
    ActionAfterEachStep();
}

void TripeaksCardLogic::CheckWinGame()
{
    const Deck* layout = TripeaksDeck.Get();
    // Stock and waste are not looked at: an empty layout is enough to win.
    if (layout == nullptr || layout->HasCards())
    {
        return;
    }
    if (GameManagerComponent)
    {
        GameManagerComponent->HasWinGame();
    }
    SetIsGameStarted(false);
}

void TripeaksCardLogic::SetPackDeckBg()
{
    if (Deck* pack = PackDeck.Get())
    {
        pack->SetBackgroundImg(pack->HasCards() ? PACK_WITH_CARDS : PACK_EMPTY);
    }
}

bool TripeaksCardLogic::CheckTripeaksOverlaping(const TripeaksCard& card) const
{
    // Answers from the layout alone, so it stays true after the covering cards have gone to the
    // waste.
    return card.OverlapsByAny();
}

void TripeaksCardLogic::UpdateIdsInWasteDeck()
{
    IdsInWaste.clear();
    const Deck* waste = WasteDeck.Get();
    if (waste == nullptr)
    {
        return;
    }
    for (const Card* card : waste->CardsArray)
    {
        // The starting card and cards turned from the stock have Id 0 and are passed over. Layout
        // cards keep their slot in the waste, which is what makes this rebuild possible.
        if (const auto* tripeaks = dynamic_cast<const TripeaksCard*>(card); tripeaks != nullptr && tripeaks->InLayout())
        {
            IdsInWaste.insert(tripeaks->Info.Id);
        }
    }
}

} // namespace Kerrowan::Controller
