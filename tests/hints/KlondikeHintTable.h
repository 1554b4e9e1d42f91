/*
 * Builds the whole scene in code and drives it. The constructor creates piles, cards and
 * controllers, links them, wakes the card layer and starts the logic. Lay then puts a position on
 * the table and has the hint lists made; after a tap or a button press, RunFlight lets frames pass
 * until the card has landed. The engine is static state that constructor and destructor both
 * reset, so keep a single table alive at a time.
 */
#pragma once

// A Klondike table built by hand, with its hint engine and auto-complete controller, for the hint tests and the
// hint benchmark. Card object i carries card number i, so candidate order is card-number order.

#include "../support/CardNumbers.h"
#include "../support/TableWiring.h"
#include "hints/AutoCompleteManager.h"
#include "hints/KlondikeHintManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "presentation/AudioController.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace HintTestSupport
{

using TableTestSupport::CardNum;
using TableTestSupport::CLUBS;
using TableTestSupport::DIAMONDS;
using TableTestSupport::HEARTS;
using TableTestSupport::Pile;
using TableTestSupport::SPADES;

// A test can pass its own manager derived from KlondikeHintManager, for instance to change how a
// tap picks its move.
template <class THintManager = Kerrowan::Controller::KlondikeHintManager> class KlondikeHintTable
{
public:
    static constexpr float CARD_WIDTH = 100;
    static constexpr float CARD_HEIGHT = 140;

    KlondikeHintTable()
    {
        using namespace Kerrowan::Controller;
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);

        Platform::GameObject* table = Platform::GameObject::Create("Table");
        table->Transform().Stretch();
        Platform::GameObject* sizeRef = Platform::GameObject::Create("CorrectlyDeck", table);
        sizeRef->Transform().SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});

        // Piles stand 150 apart and are 100 wide, which leaves gaps of 50: foundations run from x
        // 100 to 550, columns from 100 to 1000.
        for (int i = 0; i < 4; ++i)
        {
            Foundations.push_back(MakeDeck(table, "Foundation " + std::to_string(i), {100.0f + 150 * i, 1700}));
        }
        for (int i = 0; i < 7; ++i)
        {
            Columns.push_back(MakeDeck(table, "Column " + std::to_string(i), {100.0f + 150 * i, 1400}));
        }
        Waste = MakeDeck(table, "Waste", {750, 1700});
        Stock = MakeDeck(table, "Stock", {1000, 1700});

        Platform::GameObject* cardLayer = Platform::GameObject::Create("CardLayer", table);
        cardLayer->Transform().Stretch();
        // Woken only once the card size reference is linked.
        cardLayer->SetActive(false);
        Logic = cardLayer->AddComponent<KlondikeCardLogic>();
        for (int i = 0; i < 52; ++i)
        {
            Platform::GameObject* object = Platform::GameObject::Create("Card " + std::to_string(i), cardLayer);
            object->Transform().SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
            auto* card = object->AddComponent<KlondikeCard>();
            card->CardLogicComponent = Logic;
            Cards.push_back(card);
            Logic->CardsArray.push_back(card);
        }

        Hints = Platform::GameObject::Create("HintManager", table)->AddComponent<THintManager>();
        AutoComplete = Platform::GameObject::Create("AutoCompleteManager", table)->AddComponent<AutoCompleteManager>();
        HintButton = Platform::GameObject::Create("HintButton", table)->AddComponent<Platform::Button>();
        AutoCompleteButton = Platform::GameObject::Create("AutoCompleteHintButtonObj", table);
        Audio = Platform::GameObject::Create("AudioController", table)->AddComponent<AudioController>();

        TableTestSupport::LinkPiles(Logic, Foundations, Columns, Stock, nullptr);
        // LinkPiles is not given the waste, so its links are set by hand.
        Waste->CardLogicComponent = Logic;
        Logic->WasteDeck = Waste;
        Logic->CorrectlyDeck = &sizeRef->Transform();
        Logic->AudioCtrl = Audio;
        TableTestSupport::LinkHints(Logic, Hints, AutoComplete, HintButton, AutoCompleteButton);
        // The listener keeps the address of this object, which therefore has to stay in place for
        // as long as the button can be pressed.
        HintButton->OnClick().AddListener([this] { Hints->HintButtonAction(); });

        cardLayer->SetActive(true);
        Logic->InitCardLogic();
    }

    ~KlondikeHintTable() { Platform::Engine::Reset(); }

    // Lays out the table: the given piles, every card not named goes face down into the stock (unless
    // `leftoverToStock` is false, then the rest stays off the table). Then the lists are made as after a move.
    void Lay(const std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>>& piles, bool leftoverToStock = true)
    {
        // A pile missing from AllDeckArray would keep its cards from the last layout.
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            deck->Clear();
        }
        std::vector<bool> used(52, false);
        for (const auto& [deck, pile] : piles)
        {
            for (std::size_t i = 0; i < pile.Cards.size(); ++i)
            {
                // Card numbers serve as plain indexes: each has to lie in 0 to 51 and be named
                // once at most, as nothing here checks it.
                Kerrowan::Controller::Card* card = Cards[static_cast<std::size_t>(pile.Cards[i])];
                used[static_cast<std::size_t>(pile.Cards[i])] = true;
                deck->PushCard(card);
                // Cards are listed from the bottom up and the first FaceDown of them are closed:
                // with three cards and FaceDown 1, card 0 is closed and cards 1 and 2 are open.
                const bool faceDown = static_cast<int>(i) < pile.FaceDown;
                card->CardStatus = faceDown ? 0 : 1;
                card->IsDraggable = !faceDown;
            }
        }
        for (int n = 0; n < 52; ++n)
        {
            if (!used[static_cast<std::size_t>(n)])
            {
                Kerrowan::Controller::Card* card = Cards[static_cast<std::size_t>(n)];
                // Set even for cards that stay off the table, as they would otherwise keep the
                // state of an earlier layout.
                card->IsDraggable = false;
                card->CardStatus = 0;
                if (leftoverToStock)
                {
                    // Pushed in rising order, so the highest number left over ends on top of the
                    // stock.
                    Stock->PushCard(card);
                }
            }
        }
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            // A loop of its own, so that positions and drag status are worked out from finished
            // piles.
            deck->UpdateCardsPosition(false);
            deck->UpdateDraggableStatus();
        }
        // Listed moves carry start and landing positions, so the piles have to be settled first.
        Hints->UpdateAvailableForDragCards(false);
    }

    Kerrowan::Controller::Card* CardOf(int number) const { return Cards[static_cast<std::size_t>(number)]; }

    // Runs frames until `done` holds, at most `limit` frames; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000, const std::function<void()>& draw = {})
    {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame. The default of 3000 frames is 50 seconds of game time.
        for (int i = 0; i < limit; ++i)
        {
            if (done())
            {
                return true;
            }
            Platform::Engine::Frame(1.0f / 60.0f, draw);
        }
        return done();
    }
    bool RunFlight(const std::function<void()>& draw = {})
    {
        // Returns true at once when no flight is under way, so a true result does not prove that a
        // card moved. The limit of 600 frames is 10 seconds.
        return RunUntil([this] { return !Hints->IsHintProcess; }, 600, draw);
    }

    Kerrowan::Controller::KlondikeCardLogic* Logic = nullptr;
    THintManager* Hints = nullptr;
    Kerrowan::Controller::AutoCompleteManager* AutoComplete = nullptr;
    Platform::Button* HintButton = nullptr;
    Platform::GameObject* AutoCompleteButton = nullptr;
    Kerrowan::Controller::AudioController* Audio = nullptr;
    std::vector<Kerrowan::Controller::KlondikeDeck*> Foundations;
    std::vector<Kerrowan::Controller::KlondikeDeck*> Columns;
    Kerrowan::Controller::KlondikeDeck* Waste = nullptr;
    Kerrowan::Controller::KlondikeDeck* Stock = nullptr;
    std::vector<Kerrowan::Controller::KlondikeCard*> Cards;

private:
    Kerrowan::Controller::KlondikeDeck* MakeDeck(Platform::GameObject* parent, const std::string& name,
                                                 Platform::Vector2 position)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->Transform().SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
        object->Transform().SetPosition({position.x, position.y, 0});
        // The deck has no link to the logic yet; the constructor adds it once all piles exist.
        auto* deck = object->AddComponent<Kerrowan::Controller::KlondikeDeck>();
        return deck;
    }
};

} // namespace HintTestSupport
