#pragma once

// A Spider game scene without windows: a card layer holding the 104 cards and the rules engine, the 19 piles, the
// undo stack, the hint engine, auto-complete, the sound player and a game controller that keeps score and moves but
// does not start games by itself. Built through the scene manager, so Awake runs after the wiring, as in a real
// scene. The two decks' 104 cards carry the numbers 0..103; the suit count decides their suits.

#include "support/KlondikeTableFixture.h"

#include "game/SpiderGameManager.h"
#include "hints/SpiderHintManager.h"
#include "undo/SpiderUndoPerformer.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderDeck.h"

namespace TableTestSupport
{

class SpiderFixtureGameManager : public Kerrowan::Controller::SpiderGameManager
{
public:
    void Start() override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}
};

class SpiderTableFixture
{
public:
    static constexpr int CARD_COUNT = 104;
    static constexpr float CARD_WIDTH = 100;
    static constexpr float CARD_HEIGHT = 140;
    static constexpr float PITCH = 106;
    static constexpr float FOUNDATION_Y = 1750;
    static constexpr float COLUMN_Y = 1560;

    Kerrowan::Controller::SpiderCardLogic* Logic = nullptr;
    std::vector<Kerrowan::Controller::SpiderDeck*> Foundations;
    std::vector<Kerrowan::Controller::SpiderDeck*> Columns;
    Kerrowan::Controller::SpiderDeck* Stock = nullptr;
    std::vector<Kerrowan::Controller::SpiderCard*> Cards;
    Kerrowan::Controller::SpiderUndoPerformer* Undo = nullptr;
    SpiderFixtureGameManager* Game = nullptr;
    Kerrowan::Controller::SpiderHintManager* Hints = nullptr;
    Kerrowan::Controller::AutoCompleteManager* AutoComplete = nullptr;
    Kerrowan::Controller::AudioController* Audio = nullptr;
    Platform::Toggle* OneSuitToggle = nullptr;
    Platform::Toggle* TwoSuitsToggle = nullptr;
    Platform::Toggle* FourSuitsToggle = nullptr;
    Platform::GameObject* CardLayer = nullptr;

    explicit SpiderTableFixture(
        Kerrowan::Model::Enum::SpiderSuitsType suits = Kerrowan::Model::Enum::SpiderSuitsType::FourSuits)
        : _suits(suits)
    {
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);
#ifdef SOLITAIRE_ASSETS_DIR
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
#endif
        Platform::SceneManager::RegisterScene("SpiderTableTest", [this](Platform::Scene&) { Build(); });
        Platform::SceneManager::LoadScene("SpiderTableTest");
        Platform::Engine::Frame(1.0f / 60.0f);
        Logic->SubscribeEvents();
        Logic->InitCardLogic();
    }

    ~SpiderTableFixture()
    {
        Platform::Engine::Reset();
    }
    SpiderTableFixture(const SpiderTableFixture&) = delete;
    SpiderTableFixture& operator=(const SpiderTableFixture&) = delete;

    void Deal(unsigned seed)
    {
        Platform::Random::InitState(seed);
        Logic->Shuffle(false);
        Logic->OnNewGameStart();
    }

    // Puts the given cards on the piles, bottom to top (every other card face down on the stock), lays every pile
    // out and refreshes the hints, as after a move. Card object n carries card number n (0..103).
    void Lay(const std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>>& piles)
    {
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            deck->Clear();
        }
        std::vector<bool> used(CARD_COUNT, false);
        for (const auto& [deck, pile] : piles)
        {
            for (int n : pile.Cards)
            {
                used[static_cast<std::size_t>(n)] = true;
            }
        }
        for (int n = 0; n < CARD_COUNT; ++n)
        {
            Cards[static_cast<std::size_t>(n)]->InitWithNumber(n);
            if (!used[static_cast<std::size_t>(n)])
            {
                Stock->PushCardArray({Cards[static_cast<std::size_t>(n)]}, false, 0);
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

    Kerrowan::Controller::Card* CardOf(int cardNumber) const
    {
        for (Kerrowan::Controller::SpiderCard* card : Cards)
        {
            if (card->CardNumber == cardNumber)
            {
                return card;
            }
        }
        return nullptr;
    }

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

    std::vector<int> Numbers(const Kerrowan::Controller::Deck* deck) const
    {
        std::vector<int> numbers;
        for (const Kerrowan::Controller::Card* card : deck->CardsArray)
        {
            numbers.push_back(card->CardNumber);
        }
        return numbers;
    }

    // Without card identity (a restore fills piles with whichever objects come off the stock).
    TableSignature Signature() const
    {
        TableSignature signature;
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            PileSignature pile;
            for (const Kerrowan::Controller::Card* card : deck->CardsArray)
            {
                pile.emplace_back(card->CardNumber * 4 + card->CardType, card->CardStatus);
            }
            signature.push_back(std::move(pile));
        }
        return signature;
    }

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

    // Empty when every card object lies in exactly one pile that its Deck() names and each number 0..103 is there
    // once; otherwise the first fault found.
    std::string TableFault() const
    {
        std::vector<int> seenObject(Cards.size(), 0);
        std::vector<int> seenNumber(CARD_COUNT, 0);
        for (const Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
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
                if (card->CardNumber < 0 || card->CardNumber >= CARD_COUNT)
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
    Kerrowan::Controller::SpiderDeck* MakeDeck(Platform::GameObject* parent, const std::string& name,
                                               Platform::Vector2 position)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->Transform().Place({0, 0}, {0.5f, 0.5f}, position, {CARD_WIDTH, CARD_HEIGHT});
        auto* image = object->AddComponent<Platform::Image>();
        auto* deck = object->AddComponent<Kerrowan::Controller::SpiderDeck>();
        deck->SetBackgroundImage(image);
        return deck;
    }

    void Build()
    {
        using namespace Kerrowan::Controller;
        Platform::GameObject* table = Platform::GameObject::Create("Table");
        table->Transform().Stretch();

        for (int i = 0; i < 8; ++i)
        {
            Foundations.push_back(
                MakeDeck(table, "Foundation " + std::to_string(i), {60.0f + PITCH * i, FOUNDATION_Y}));
        }
        for (int i = 0; i < 10; ++i)
        {
            Columns.push_back(MakeDeck(table, "Column " + std::to_string(i), {60.0f + PITCH * i, COLUMN_Y}));
        }
        // The stock sits above the columns here, so no column makes room for it.
        Stock = MakeDeck(table, "Stock", {60.0f + PITCH * 9, FOUNDATION_Y});

        CardLayer = Platform::GameObject::Create("CardLayer", table);
        CardLayer->Transform().Stretch();
        Logic = CardLayer->AddComponent<SpiderCardLogic>();
        Logic->CurrentSpiderSuitsType = _suits;
        for (int i = 0; i < CARD_COUNT; ++i)
        {
            Platform::GameObject* object = Platform::GameObject::Create("Card " + std::to_string(i), CardLayer);
            object->Transform().Place({0, 0}, {0.5f, 0.5f}, {540, 960}, {CARD_WIDTH, CARD_HEIGHT});
            auto* image = object->AddComponent<Platform::Image>();
            auto* card = object->AddComponent<SpiderCard>();
            card->BackgroundImage = image;
            card->CardRect = &object->Transform();
            card->CardLogicComponent = Logic;
            Cards.push_back(card);
            Logic->CardsArray.push_back(card);
        }
        auto* stars =
            Platform::GameObject::Create("ParticleStars", CardLayer)->AddComponent<Platform::ParticleSystem>();

        Game = Platform::GameObject::Create("GameManager", table)->AddComponent<SpiderFixtureGameManager>();
        Hints = Platform::GameObject::Create("HintManager", table)->AddComponent<SpiderHintManager>();
        AutoComplete = Platform::GameObject::Create("AutoCompleteManager", table)->AddComponent<AutoCompleteManager>();
        Audio = Platform::GameObject::Create("AudioController", table)->AddComponent<AudioController>();
        Platform::GameObject::Create("CardShirtManager", table)->AddComponent<CardShirtManager>();
        auto* hintButton = Platform::GameObject::Create("HintButton", table)->AddComponent<Platform::Button>();
        Platform::GameObject* autoCompleteButton = Platform::GameObject::Create("AutoCompleteHintButtonObj", table);

        Platform::GameObject* undoObject = Platform::GameObject::Create("UndoButton", table);
        auto* undoButton = undoObject->AddComponent<Platform::Button>();
        auto* undoAnimator = undoObject->AddComponent<Platform::Animator>();
        undoAnimator->SetController(Platform::AnimatorController::Pulse());
        auto* undoCount = Platform::GameObject::Create("UndoCount", undoObject)->AddComponent<Platform::Text>();
        Undo = Platform::GameObject::Create("UndoPerformer", table)->AddComponent<SpiderUndoPerformer>();
        Undo->SetReferences(Logic, Game, Hints);
        Undo->SetUndoButton(undoButton, undoAnimator, undoCount);

        OneSuitToggle = Platform::GameObject::Create("OneSuitToggle", table)->AddComponent<Platform::Toggle>();
        TwoSuitsToggle = Platform::GameObject::Create("TwoSuitsToggle", table)->AddComponent<Platform::Toggle>();
        FourSuitsToggle = Platform::GameObject::Create("FourSuitsToggle", table)->AddComponent<Platform::Toggle>();
        Logic->SetSuitsToggles(OneSuitToggle, TwoSuitsToggle, FourSuitsToggle);

        for (SpiderDeck* deck : Foundations)
        {
            deck->CardLogicComponent = Logic;
            deck->SetGameManager(Game);
        }
        for (SpiderDeck* deck : Columns)
        {
            deck->CardLogicComponent = Logic;
            deck->SetGameManager(Game);
        }
        Stock->CardLogicComponent = Logic;
        Logic->CorrectlyDeck = &Foundations.front()->Transform();
        Logic->AceDeckArray.assign(Foundations.begin(), Foundations.end());
        Logic->BottomDeckArray.assign(Columns.begin(), Columns.end());
        Logic->PackDeck = Stock;
        Logic->GameManagerComponent = Game;
        Logic->HintManagerComponent = Hints;
        Logic->AutoCompleteComponent = AutoComplete;
        Logic->UndoPerformerComponent = Undo;
        Logic->ParticleStars = stars;
        Logic->NondraggableColor = Platform::Color::Hex(0xD9D9D9);
        Hints->SetReferences(Logic, AutoComplete, hintButton);
        AutoComplete->HintComponent = Hints;
        AutoComplete->CardLogicComponent = Logic;
        AutoComplete->AutoCompleteHintButtonObj = autoCompleteButton;
    }

    Kerrowan::Model::Enum::SpiderSuitsType _suits;
};

} // namespace TableTestSupport
