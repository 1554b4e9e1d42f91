#pragma once

// What the game scenes of the pile variants have in common, without windows: the variant's piles, a card layer
// holding the cards and the rules engine, the undo stack, the hint engine, auto-complete, the sound player and a
// game controller that keeps score and moves but does not start games by itself. Built through the scene manager,
// so Awake runs after the wiring, as in a real scene.
//
// The variant's fixture (TFixture) derives from it, calls Open() from its constructor and supplies
//   static constexpr int CARD_COUNT; static constexpr float CARD_WIDTH, CARD_HEIGHT;
//   static constexpr Platform::Vector2 CARD_START (where the cards wait before the deal);
//   void MakePiles(Platform::GameObject* table), which fills Foundations, Columns and Stock (and its own piles);
//   void MakeSettings(Platform::GameObject* table), its settings toggles;
//   void Link(), its own settings and links after the common ones.

#include "hints/AutoCompleteManager.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "support/CardNumbers.h"
#include "support/FixtureGameManagerOf.h"
#include "support/PrefsScope.h"
#include "support/TableWiring.h"
#include "table/Card.h"
#include "table/Deck.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace TableTestSupport
{

template <class TFixture, class TLogic, class TDeck, class TCard, class TGame, class THints, class TUndo>
class TableFixture
{
public:
    TLogic* Logic = nullptr;
    std::vector<TDeck*> Foundations;
    std::vector<TDeck*> Columns;
    TDeck* Stock = nullptr;
    std::vector<TCard*> Cards;
    TUndo* Undo = nullptr;
    TGame* Game = nullptr;
    THints* Hints = nullptr;
    Kerrowan::Controller::AutoCompleteManager* AutoComplete = nullptr;
    Kerrowan::Controller::AudioController* Audio = nullptr;
    Kerrowan::Controller::CardShirtManager* Shirt = nullptr;
    Platform::Button* HintButton = nullptr;
    Platform::GameObject* AutoCompleteButton = nullptr;
    Platform::Button* UndoButton = nullptr;
    Platform::Animator* UndoAnimator = nullptr;
    Platform::Text* UndoCountText = nullptr;
    Platform::ParticleSystem* Stars = nullptr;
    Platform::GameObject* CardLayer = nullptr;

    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    // A new random deal, as the game controller's start does.
    void Deal(unsigned seed)
    {
        Platform::Random::InitState(seed);
        Logic->Shuffle(false);
        Logic->OnNewGameStart();
    }

    // Puts the given cards on the piles (every other card face down on the stock, under the named stock cards),
    // lays every pile out and refreshes the hints, as after a move. Card object n carries card number n.
    void Lay(const std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>>& piles) { LayCards(piles, 0); }

    TCard* CardOf(int cardNumber) const
    {
        for (TCard* card : Cards)
        {
            if (card->CardNumber == cardNumber)
            {
                return card;
            }
        }
        return nullptr;
    }

    // A full drag: the card is picked up, put over the target pile (its top card, or the pile when empty) and
    // released; the card's own drop rules decide.
    void DropOn(Kerrowan::Controller::Card* card, const Kerrowan::Controller::Deck* target)
    {
        Platform::PointerEventData data;
        card->OnBeginDrag(data);
        const Kerrowan::Controller::Card* top = target->GetTopCard();
        card->SetPosition(top != nullptr ? top->Transform().Position() : target->Transform().Position());
        card->OnEndDrag(data);
    }

    void TapStock()
    {
        Platform::PointerEventData data;
        Stock->OnPointerClick(data);
    }

    // Runs frames until the hint flight ends (at most ten seconds of game time).
    bool RunFlight()
    {
        for (int i = 0; i < 600 && Hints->IsHintProcess; ++i)
        {
            Platform::Engine::Frame(1.0f / 60.0f);
        }
        return !Hints->IsHintProcess;
    }

    // Every pile the rules engine numbers, then the stock where it is not one of them: every card object the
    // table owns.
    std::vector<Kerrowan::Controller::Deck*> EveryPile() const
    {
        std::vector<Kerrowan::Controller::Deck*> piles = Logic->AllDeckArray;
        if (std::find(piles.begin(), piles.end(), Stock) == piles.end())
        {
            piles.push_back(Stock);
        }
        return piles;
    }

    // Each card is written down by TFixture::CardKey, its number unless the variant says otherwise.
    TableSignature Signature() const
    {
        TableSignature signature;
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            PileSignature pile;
            for (const Kerrowan::Controller::Card* card : deck->CardsArray)
            {
                pile.emplace_back(TFixture::CardKey(*card), card->CardStatus);
            }
            signature.push_back(std::move(pile));
        }
        return signature;
    }

    static int CardKey(const Kerrowan::Controller::Card& card) { return card.CardNumber; }

    std::vector<std::vector<bool>> Draggables() const
    {
        std::vector<std::vector<bool>> all;
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            std::vector<bool> pile;
            for (const Kerrowan::Controller::Card* card : deck->CardsArray)
            {
                pile.push_back(card->IsDraggable);
            }
            all.push_back(std::move(pile));
        }
        return all;
    }

    std::vector<int> Numbers(const Kerrowan::Controller::Deck* deck) const
    {
        std::vector<int> numbers;
        for (const Kerrowan::Controller::Card* card : deck->CardsArray)
        {
            numbers.push_back(card->CardNumber);
        }
        return numbers;
    }

    int CardsOnTable() const
    {
        int count = 0;
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            count += deck->CardsCount();
        }
        return count;
    }

    // Empty when every card object lies in exactly one pile (the stock included) that its Deck() names and each
    // number 0 .. CARD_COUNT-1 is there once; otherwise the first fault found.
    std::string TableFault() const
    {
        std::vector<int> seenObject(Cards.size(), 0);
        std::vector<int> seenNumber(TFixture::CARD_COUNT, 0);
        for (const Kerrowan::Controller::Deck* deck : EveryPile())
        {
            for (const Kerrowan::Controller::Card* card : deck->CardsArray)
            {
                if (card->Deck() != deck)
                {
                    return "card " + std::to_string(card->CardNumber) + " does not name its pile " +
                           std::to_string(deck->DeckNum);
                }
                for (std::size_t i = 0; i < Cards.size(); ++i)
                {
                    if (Cards[i] == card)
                    {
                        ++seenObject[i];
                    }
                }
                if (card->CardNumber < 0 || card->CardNumber >= TFixture::CARD_COUNT)
                {
                    return "card number " + std::to_string(card->CardNumber) + " out of range";
                }
                ++seenNumber[static_cast<std::size_t>(card->CardNumber)];
            }
        }
        for (std::size_t i = 0; i < seenObject.size(); ++i)
        {
            if (seenObject[i] != 1)
            {
                return "card object " + std::to_string(i) + " lies in " + std::to_string(seenObject[i]) + " piles";
            }
        }
        for (std::size_t n = 0; n < seenNumber.size(); ++n)
        {
            if (seenNumber[n] != 1)
            {
                return "card number " + std::to_string(n) + " is on the table " + std::to_string(seenNumber[n]) +
                       " times";
            }
        }
        return "";
    }

    const std::vector<Kerrowan::Controller::AudioController::AudioType>& Sounds() const { return Audio->PlayedKinds(); }

protected:
    TableFixture() = default;
    ~TableFixture() { Platform::Engine::Reset(); }

    // Builds the scene and runs its first frame; the table is empty until Deal() or a restore.
    void Open(const std::string& sceneName)
    {
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);
#ifdef SOLITAIRE_ASSETS_DIR
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
#endif
        Platform::SceneManager::RegisterScene(sceneName, [this](Platform::Scene&) { Build(); });
        Platform::SceneManager::LoadScene(sceneName);
        Platform::Engine::Frame(1.0f / 60.0f);
        Logic->SubscribeEvents();
        Logic->InitCardLogic();
    }

    // Lay() with the cards left over put on the stock with the given status.
    void LayCards(const std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>>& piles, int leftoverStatus)
    {
        for (Kerrowan::Controller::Deck* deck : EveryPile())
        {
            deck->Clear();
        }
        std::vector<bool> used(TFixture::CARD_COUNT, false);
        for (const auto& [deck, pile] : piles)
        {
            for (int n : pile.Cards)
            {
                used[static_cast<std::size_t>(n)] = true;
            }
        }
        for (int n = 0; n < TFixture::CARD_COUNT; ++n)
        {
            Cards[static_cast<std::size_t>(n)]->InitWithNumber(n);
            if (!used[static_cast<std::size_t>(n)])
            {
                Stock->PushCardArray({Cards[static_cast<std::size_t>(n)]}, false, leftoverStatus);
            }
        }
        for (const auto& [deck, pile] : piles)
        {
            for (std::size_t i = 0; i < pile.Cards.size(); ++i)
            {
                Kerrowan::Controller::Card* card = Cards[static_cast<std::size_t>(pile.Cards[i])];
                const bool faceDown = static_cast<int>(i) < pile.FaceDown;
                deck->PushCardArray({card}, !faceDown, faceDown ? 0 : 1);
            }
        }
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            deck->UpdateCardsPosition(false);
            deck->UpdateDraggableStatus();
        }
        Hints->UpdateAvailableForDragCards(false);
    }

    TDeck* MakeDeck(Platform::GameObject* parent, const std::string& name, Platform::Vector2 position)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->Transform().Place({0, 0}, {0.5f, 0.5f}, position, {TFixture::CARD_WIDTH, TFixture::CARD_HEIGHT});
        auto* image = object->AddComponent<Platform::Image>();
        auto* deck = object->AddComponent<TDeck>();
        deck->SetBackgroundImage(image);
        return deck;
    }

private:
    void Build()
    {
        using namespace Kerrowan::Controller;
        TFixture& variant = static_cast<TFixture&>(*this);
        Platform::GameObject* table = Platform::GameObject::Create("Table");
        table->Transform().Stretch();
        variant.MakePiles(table);

        CardLayer = Platform::GameObject::Create("CardLayer", table);
        CardLayer->Transform().Stretch();
        Logic = CardLayer->AddComponent<TLogic>();
        for (int i = 0; i < TFixture::CARD_COUNT; ++i)
        {
            Platform::GameObject* object = Platform::GameObject::Create("Card " + std::to_string(i), CardLayer);
            object->Transform().Place({0, 0}, {0.5f, 0.5f}, TFixture::CARD_START,
                                      {TFixture::CARD_WIDTH, TFixture::CARD_HEIGHT});
            auto* image = object->AddComponent<Platform::Image>();
            auto* card = object->AddComponent<TCard>();
            card->BackgroundImage = image;
            card->CardRect = &object->Transform();
            card->CardLogicComponent = Logic;
            Cards.push_back(card);
            Logic->CardsArray.push_back(card);
        }
        Stars = Platform::GameObject::Create("ParticleStars", CardLayer)->AddComponent<Platform::ParticleSystem>();

        Game = Platform::GameObject::Create("GameManager", table)->AddComponent<TGame>();
        Hints = Platform::GameObject::Create("HintManager", table)->AddComponent<THints>();
        AutoComplete = Platform::GameObject::Create("AutoCompleteManager", table)->AddComponent<AutoCompleteManager>();
        Audio = Platform::GameObject::Create("AudioController", table)->AddComponent<AudioController>();
        Shirt = Platform::GameObject::Create("CardShirtManager", table)->AddComponent<CardShirtManager>();
        HintButton = Platform::GameObject::Create("HintButton", table)->AddComponent<Platform::Button>();
        AutoCompleteButton = Platform::GameObject::Create("AutoCompleteHintButtonObj", table);

        Platform::GameObject* undoObject = Platform::GameObject::Create("UndoButton", table);
        UndoButton = undoObject->AddComponent<Platform::Button>();
        UndoAnimator = undoObject->AddComponent<Platform::Animator>();
        UndoAnimator->SetController(Platform::AnimatorController::Pulse());
        UndoCountText = Platform::GameObject::Create("UndoCount", undoObject)->AddComponent<Platform::Text>();
        Undo = Platform::GameObject::Create("UndoPerformer", table)->AddComponent<TUndo>();
        Undo->SetReferences(Logic, Game, Hints);
        Undo->SetUndoButton(UndoButton, UndoAnimator, UndoCountText);

        variant.MakeSettings(table);

        LinkPiles(Logic, Foundations, Columns, Stock, Game);
        Logic->CorrectlyDeck = &Foundations.front()->Transform();
        Logic->GameManagerComponent = Game;
        Logic->UndoPerformerComponent = Undo;
        Logic->AudioCtrl = Audio;
        Logic->CardTheme = Shirt;
        Logic->ParticleStars = Stars;
        LinkHints(Logic, Hints, AutoComplete, HintButton, AutoCompleteButton);
        variant.Link();
    }
};

} // namespace TableTestSupport
