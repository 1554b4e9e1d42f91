#pragma once

// A FreeCell game scene without windows: a card layer holding the 52 cards and the rules engine, 4 foundations,
// 8 columns, 4 free-cell slots and the dealing stock, the undo stack, the hint engine, auto-complete, the sound
// player, the five settings toggles in two groups and a game controller that keeps score and moves but does not
// start games by itself. Built through the scene manager, so Awake runs after the wiring, as in a real scene.

#include "game/FreecellGameManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/FreecellHintManager.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/PointerEvents.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "support/KlondikeTableFixture.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "undo/FreecellUndoPerformer.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellDeck.h"

#include <string>
#include <utility>
#include <vector>

namespace TableTestSupport
{

class FreecellFixtureGameManager : public Kerrowan::Controller::FreecellGameManager
{
public:
    void Start() override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}
    void UseCardLogic(Kerrowan::Controller::CardLogic* logic) { _cardLogic = logic; }
    // What the controller does before the new-game window opens.
    void OpenNewGameWindowToggles() { InitCardLogic(); }
};

class FreecellTableFixture
{
public:
    static constexpr float CARD_WIDTH = 120;
    static constexpr float CARD_HEIGHT = 168;
    static constexpr float STEP = 130;
    static constexpr float TOP_ROW_Y = 1700;
    static constexpr float COLUMN_Y = 1400;

    Kerrowan::Controller::FreecellCardLogic* Logic = nullptr;
    std::vector<Kerrowan::Controller::FreecellDeck*> Foundations;
    std::vector<Kerrowan::Controller::FreecellDeck*> Columns;
    std::vector<Kerrowan::Controller::FreecellDeck*> Cells; // all four slots, in play or not
    Kerrowan::Controller::FreecellDeck* Stock = nullptr;
    std::vector<Kerrowan::Controller::FreecellCard*> Cards;
    Kerrowan::Controller::FreecellUndoPerformer* Undo = nullptr;
    FreecellFixtureGameManager* Game = nullptr;
    Kerrowan::Controller::FreecellHintManager* Hints = nullptr;
    Kerrowan::Controller::AutoCompleteManager* AutoComplete = nullptr;
    Kerrowan::Controller::AudioController* Audio = nullptr;
    Platform::GameObject* AutoCompleteButton = nullptr;
    Platform::Toggle* OneToggle = nullptr;
    Platform::Toggle* TwoToggle = nullptr;
    Platform::Toggle* FourToggle = nullptr;
    Platform::Toggle* RandomToggle = nullptr;
    Platform::Toggle* EasyToggle = nullptr;

    // Builds the scene with the given current settings and runs its first frame; the table is empty until Deal()
    // or a restore.
    explicit FreecellTableFixture(
        Kerrowan::Model::Enum::FreecellAmountType amount = Kerrowan::Model::Enum::FreecellAmountType::FourFreeCell,
        Kerrowan::Model::Enum::FreecellDifficultyType difficulty =
            Kerrowan::Model::Enum::FreecellDifficultyType::Random)
        : _amount(amount), _difficulty(difficulty)
    {
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);
#ifdef SOLITAIRE_ASSETS_DIR
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
#endif
        Platform::SceneManager::RegisterScene("FreecellTableTest", [this](Platform::Scene&) { Build(); });
        Platform::SceneManager::LoadScene("FreecellTableTest");
        Platform::Engine::Frame(1.0f / 60.0f);
        Logic->SubscribeEvents();
        Logic->InitCardLogic();
    }

    ~FreecellTableFixture()
    {
        Platform::Engine::Reset();
    }
    FreecellTableFixture(const FreecellTableFixture&) = delete;
    FreecellTableFixture& operator=(const FreecellTableFixture&) = delete;

    // A new random deal, as the game controller's start does.
    void Deal(unsigned seed)
    {
        Platform::Random::InitState(seed);
        Logic->Shuffle(false);
        Logic->OnNewGameStart();
    }

    // Puts the given cards face up on the piles (every other card on the stock), lays every pile out and
    // refreshes the hints, as after a move. Card object n carries card number n.
    void Lay(const std::vector<std::pair<Kerrowan::Controller::Deck*, std::vector<int>>>& piles)
    {
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            deck->Clear();
        }
        Stock->Clear();
        std::vector<bool> used(52, false);
        for (const auto& [deck, cards] : piles)
        {
            for (int n : cards)
            {
                used[static_cast<std::size_t>(n)] = true;
            }
        }
        for (int n = 0; n < 52; ++n)
        {
            Cards[static_cast<std::size_t>(n)]->InitWithNumber(n);
            if (!used[static_cast<std::size_t>(n)])
            {
                Stock->PushCardArray({Cards[static_cast<std::size_t>(n)]}, false, 1);
            }
        }
        for (const auto& [deck, cards] : piles)
        {
            for (int n : cards)
            {
                deck->PushCardArray({Cards[static_cast<std::size_t>(n)]}, true, 1);
            }
        }
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            deck->UpdateCardsPosition(false);
            deck->UpdateDraggableStatus();
        }
        Hints->UpdateAvailableForDragCards(false);
    }

    Kerrowan::Controller::FreecellCard* CardOf(int cardNumber) const
    {
        for (Kerrowan::Controller::FreecellCard* card : Cards)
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

    // The pile list plus the stock: every card object the table owns.
    std::vector<Kerrowan::Controller::Deck*> EveryPile() const
    {
        std::vector<Kerrowan::Controller::Deck*> piles = Logic->AllDeckArray;
        piles.push_back(Stock);
        return piles;
    }

    TableSignature Signature() const
    {
        TableSignature signature;
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            PileSignature pile;
            for (const Kerrowan::Controller::Card* card : deck->CardsArray)
            {
                pile.emplace_back(card->CardNumber, card->CardStatus);
            }
            signature.push_back(std::move(pile));
        }
        return signature;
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

    // Empty when every card lies in exactly one pile (the stock included) that its Deck() names and the numbers
    // are 0..51 once each; otherwise the first fault found.
    std::string TableFault() const
    {
        std::vector<int> seenObject(Cards.size(), 0);
        std::vector<int> seenNumber(52, 0);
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
                if (card->CardNumber < 0 || card->CardNumber >= 52)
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

    const std::vector<Kerrowan::Controller::AudioController::AudioType>& Sounds() const
    {
        return Audio->PlayedKinds();
    }

private:
    Kerrowan::Controller::FreecellDeck* MakeDeck(Platform::GameObject* parent, const std::string& name,
                                                 Platform::Vector2 position)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->Transform().Place({0, 0}, {0.5f, 0.5f}, position, {CARD_WIDTH, CARD_HEIGHT});
        auto* image = object->AddComponent<Platform::Image>();
        auto* deck = object->AddComponent<Kerrowan::Controller::FreecellDeck>();
        deck->SetBackgroundImage(image);
        return deck;
    }

    Platform::Toggle* MakeToggle(Platform::GameObject* parent, const std::string& name, Platform::ToggleGroup* group)
    {
        auto* toggle = Platform::GameObject::Create(name, parent)->AddComponent<Platform::Toggle>();
        toggle->SetGroup(group);
        return toggle;
    }

    void Build()
    {
        using namespace Kerrowan::Controller;
        Platform::GameObject* table = Platform::GameObject::Create("Table");
        table->Transform().Stretch();

        for (int i = 0; i < 4; ++i)
        {
            Cells.push_back(MakeDeck(table, "FreeCell " + std::to_string(i), {80.0f + STEP * i, TOP_ROW_Y}));
        }
        for (int i = 0; i < 4; ++i)
        {
            Foundations.push_back(MakeDeck(table, "Foundation " + std::to_string(i), {600.0f + STEP * i, TOP_ROW_Y}));
        }
        for (int i = 0; i < 8; ++i)
        {
            Columns.push_back(MakeDeck(table, "Column " + std::to_string(i), {80.0f + STEP * i, COLUMN_Y}));
        }
        Stock = MakeDeck(table, "Stock", {540, 200});

        Platform::GameObject* cardLayer = Platform::GameObject::Create("CardLayer", table);
        cardLayer->Transform().Stretch();
        Logic = cardLayer->AddComponent<FreecellCardLogic>();
        Logic->CurrentFreecellAmountType = _amount;
        Logic->CurrentDifficultyType = _difficulty;
        Logic->DraggableColor = Platform::Color::White();
        Logic->NondraggableColor = Platform::Color::Hex(0xD9D9D9);
        for (int i = 0; i < 52; ++i)
        {
            Platform::GameObject* object = Platform::GameObject::Create("Card " + std::to_string(i), cardLayer);
            object->Transform().Place({0, 0}, {0.5f, 0.5f}, {540, 200}, {CARD_WIDTH, CARD_HEIGHT});
            auto* image = object->AddComponent<Platform::Image>();
            auto* card = object->AddComponent<FreecellCard>();
            card->BackgroundImage = image;
            card->CardRect = &object->Transform();
            card->CardLogicComponent = Logic;
            Cards.push_back(card);
            Logic->CardsArray.push_back(card);
        }
        auto* stars =
            Platform::GameObject::Create("ParticleStars", cardLayer)->AddComponent<Platform::ParticleSystem>();

        Game = Platform::GameObject::Create("GameManager", table)->AddComponent<FreecellFixtureGameManager>();
        Hints = Platform::GameObject::Create("HintManager", table)->AddComponent<FreecellHintManager>();
        AutoComplete = Platform::GameObject::Create("AutoCompleteManager", table)->AddComponent<AutoCompleteManager>();
        AutoComplete->Mode = Kerrowan::Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear;
        Audio = Platform::GameObject::Create("AudioController", table)->AddComponent<AudioController>();
        Platform::GameObject::Create("CardShirtManager", table)->AddComponent<CardShirtManager>();
        auto* hintButton = Platform::GameObject::Create("HintButton", table)->AddComponent<Platform::Button>();
        AutoCompleteButton = Platform::GameObject::Create("AutoCompleteHintButtonObj", table);

        Platform::GameObject* undoObject = Platform::GameObject::Create("UndoButton", table);
        auto* undoButton = undoObject->AddComponent<Platform::Button>();
        auto* undoAnimator = undoObject->AddComponent<Platform::Animator>();
        undoAnimator->SetController(Platform::AnimatorController::Pulse());
        auto* undoCount = Platform::GameObject::Create("UndoCount", undoObject)->AddComponent<Platform::Text>();
        Undo = Platform::GameObject::Create("UndoPerformer", table)->AddComponent<FreecellUndoPerformer>();
        Undo->SetReferences(Logic, Game, Hints);
        Undo->SetUndoButton(undoButton, undoAnimator, undoCount);

        // Each group sits on the parent of its toggles, which go before it when the scene is torn down.
        Platform::GameObject* amountObject = Platform::GameObject::Create("AmountToggles", table);
        auto* amountGroup = amountObject->AddComponent<Platform::ToggleGroup>();
        Platform::GameObject* difficultyObject = Platform::GameObject::Create("DifficultyToggles", table);
        auto* difficultyGroup = difficultyObject->AddComponent<Platform::ToggleGroup>();
        OneToggle = MakeToggle(amountObject, "OneFreecellToggle", amountGroup);
        TwoToggle = MakeToggle(amountObject, "TwoFreecellToggle", amountGroup);
        FourToggle = MakeToggle(amountObject, "FourFreecellToggle", amountGroup);
        RandomToggle = MakeToggle(difficultyObject, "RandomToggle", difficultyGroup);
        EasyToggle = MakeToggle(difficultyObject, "EasyToggle", difficultyGroup);
        Logic->SetFreecellToggles(OneToggle, TwoToggle, FourToggle, RandomToggle, EasyToggle);

        std::vector<FreecellDeck*> all = Foundations;
        all.insert(all.end(), Columns.begin(), Columns.end());
        all.insert(all.end(), Cells.begin(), Cells.end());
        all.push_back(Stock);
        for (FreecellDeck* deck : all)
        {
            deck->CardLogicComponent = Logic;
            deck->SetGameManager(Game);
        }
        Logic->CorrectlyDeck = &Foundations.front()->Transform();
        Logic->AceDeckArray.assign(Foundations.begin(), Foundations.end());
        Logic->BottomDeckArray.assign(Columns.begin(), Columns.end());
        Logic->FreecellDeckArray.assign(Cells.begin(), Cells.end());
        Logic->PackDeck = Stock;
        Logic->GameManagerComponent = Game;
        Game->UseCardLogic(Logic);
        Logic->HintManagerComponent = Hints;
        Logic->AutoCompleteComponent = AutoComplete;
        Logic->UndoPerformerComponent = Undo;
        Logic->ParticleStars = stars;
        Hints->SetReferences(Logic, AutoComplete, hintButton);
        AutoComplete->HintComponent = Hints;
        AutoComplete->CardLogicComponent = Logic;
        AutoComplete->AutoCompleteHintButtonObj = AutoCompleteButton;
    }

    Kerrowan::Model::Enum::FreecellAmountType _amount;
    Kerrowan::Model::Enum::FreecellDifficultyType _difficulty;
};

} // namespace TableTestSupport
