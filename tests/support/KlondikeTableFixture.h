#pragma once

// A Klondike game scene without windows: a card layer holding the 52 cards and the rules engine, the 13 piles, the
// undo stack, the hint engine, auto-complete, the sound player and a game controller that keeps score and moves
// but does not start games by itself. Built through the scene manager, so Awake runs after the wiring, as in a
// real scene.

#include "game/KlondikeGameManager.h"
#include "hints/AutoCompleteManager.h"
#include "hints/KlondikeHintManager.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/PointerEvents.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "undo/KlondikeUndoPerformer.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace TableTestSupport
{

// Suits 0 spades, 1 hearts, 2 clubs, 3 diamonds; ranks 1 (ace) .. 13 (king).
constexpr int CardNum(int suit, int rank)
{
    return suit * 13 + rank - 1;
}
constexpr int SPADES = 0;
constexpr int HEARTS = 1;
constexpr int CLUBS = 2;
constexpr int DIAMONDS = 3;

// The game controller without its start-up: counting, scoring and the advert offer stay real.
class FixtureGameManager : public Kerrowan::Controller::KlondikeGameManager
{
public:
    void Start() override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}
};

// An open preferences store in a fresh folder for as long as the object lives.
class PrefsScope
{
public:
    PrefsScope() { Platform::PlayerPrefs::Open(_folder / "prefs.db"); }
    ~PrefsScope() { Platform::PlayerPrefs::Close(); }
    PrefsScope(const PrefsScope&) = delete;
    PrefsScope& operator=(const PrefsScope&) = delete;

private:
    TempFolder _folder;
};

// What one pile holds, bottom to top: (card number, face up?).
using PileSignature = std::vector<std::pair<int, int>>;
using TableSignature = std::vector<PileSignature>;

// What a pile should hold for Lay(), bottom to top; the lowest `FaceDown` cards lie face down.
struct Pile
{
    std::vector<int> Cards;
    int FaceDown = 0;
};

class KlondikeTableFixture
{
public:
    static constexpr float CARD_WIDTH = 150;
    static constexpr float CARD_HEIGHT = 210;
    static constexpr float FOUNDATION_Y = 1700;
    static constexpr float COLUMN_Y = 1400;

    Kerrowan::Controller::KlondikeCardLogic* Logic = nullptr;
    std::vector<Kerrowan::Controller::KlondikeDeck*> Foundations;
    std::vector<Kerrowan::Controller::KlondikeDeck*> Columns;
    Kerrowan::Controller::KlondikeDeck* Waste = nullptr;
    Kerrowan::Controller::KlondikeDeck* Stock = nullptr;
    std::vector<Kerrowan::Controller::KlondikeCard*> Cards;
    Kerrowan::Controller::KlondikeUndoPerformer* Undo = nullptr;
    FixtureGameManager* Game = nullptr;
    Kerrowan::Controller::KlondikeHintManager* Hints = nullptr;
    Kerrowan::Controller::AutoCompleteManager* AutoComplete = nullptr;
    Kerrowan::Controller::AudioController* Audio = nullptr;
    Kerrowan::Controller::CardShirtManager* Shirt = nullptr;
    Platform::Button* UndoButton = nullptr;
    Platform::Animator* UndoAnimator = nullptr;
    Platform::Text* UndoCountText = nullptr;
    Platform::Toggle* OneDrawToggle = nullptr;
    Platform::Toggle* ThreeDrawToggle = nullptr;
    Platform::ParticleSystem* Stars = nullptr;
    Platform::GameObject* CardLayer = nullptr;

    // Builds the scene and runs its first frame; the table is empty until Deal() or a restore.
    explicit KlondikeTableFixture(Kerrowan::Model::Enum::KlondikeDifficultyType difficulty =
                                      Kerrowan::Model::Enum::KlondikeDifficultyType::Random)
        : _difficulty(difficulty)
    {
        Platform::Engine::Reset();
        Platform::SceneManager::ClearSceneLoadedListeners();
        Platform::Engine::SetScreenSize(1080, 1920);
#ifdef SOLITAIRE_ASSETS_DIR
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
#endif
        Platform::SceneManager::RegisterScene("KlondikeTableTest", [this](Platform::Scene&) { Build(); });
        Platform::SceneManager::LoadScene("KlondikeTableTest");
        Platform::Engine::Frame(1.0f / 60.0f);
        Logic->SubscribeEvents();
        Logic->InitCardLogic();
    }

    ~KlondikeTableFixture()
    {
        Platform::Engine::Reset();
    }
    KlondikeTableFixture(const KlondikeTableFixture&) = delete;
    KlondikeTableFixture& operator=(const KlondikeTableFixture&) = delete;

    // A new random deal, as the game controller's start does.
    void Deal(unsigned seed)
    {
        Platform::Random::InitState(seed);
        Logic->Shuffle(false);
        Logic->OnNewGameStart();
    }

    // Puts the given cards on the piles (every other card face down on the stock, under the named stock cards),
    // lays every pile out and refreshes the hints, as after a move. Card object n carries card number n.
    void Lay(const std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>>& piles)
    {
        for (Kerrowan::Controller::Deck* deck : Logic->AllDeckArray)
        {
            deck->Clear();
        }
        std::vector<bool> used(52, false);
        for (const auto& [deck, pile] : piles)
        {
            for (int n : pile.Cards)
            {
                used[static_cast<std::size_t>(n)] = true;
            }
        }
        for (int n = 0; n < 52; ++n)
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

    Kerrowan::Controller::KlondikeCard* CardOf(int cardNumber) const
    {
        for (Kerrowan::Controller::KlondikeCard* card : Cards)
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

    // Empty when every card lies in exactly one pile that its Deck() names and the numbers are 0..51 once each;
    // otherwise the first fault found.
    std::string TableFault() const
    {
        std::vector<int> seenObject(Cards.size(), 0);
        std::vector<int> seenNumber(52, 0);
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
    Kerrowan::Controller::KlondikeDeck* MakeDeck(Platform::GameObject* parent, const std::string& name,
                                                 Platform::Vector2 position)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->Transform().Place({0, 0}, {0.5f, 0.5f}, position, {CARD_WIDTH, CARD_HEIGHT});
        auto* image = object->AddComponent<Platform::Image>();
        auto* deck = object->AddComponent<Kerrowan::Controller::KlondikeDeck>();
        deck->SetBackgroundImage(image);
        return deck;
    }

    void Build()
    {
        using namespace Kerrowan::Controller;
        Platform::GameObject* table = Platform::GameObject::Create("Table");
        table->Transform().Stretch();

        for (int i = 0; i < 4; ++i)
        {
            Foundations.push_back(MakeDeck(table, "Foundation " + std::to_string(i), {100.0f + 150 * i, FOUNDATION_Y}));
        }
        for (int i = 0; i < 7; ++i)
        {
            Columns.push_back(MakeDeck(table, "Column " + std::to_string(i), {100.0f + 150 * i, COLUMN_Y}));
        }
        Waste = MakeDeck(table, "Waste", {700, FOUNDATION_Y});
        Stock = MakeDeck(table, "Stock", {980, FOUNDATION_Y});

        CardLayer = Platform::GameObject::Create("CardLayer", table);
        CardLayer->Transform().Stretch();
        Logic = CardLayer->AddComponent<KlondikeCardLogic>();
        Logic->CurrentDifficultyType = _difficulty;
        for (int i = 0; i < 52; ++i)
        {
            Platform::GameObject* object = Platform::GameObject::Create("Card " + std::to_string(i), CardLayer);
            object->Transform().Place({0, 0}, {0.5f, 0.5f}, {540, 960}, {CARD_WIDTH, CARD_HEIGHT});
            auto* image = object->AddComponent<Platform::Image>();
            auto* card = object->AddComponent<KlondikeCard>();
            card->BackgroundImage = image;
            card->CardRect = &object->Transform();
            card->CardLogicComponent = Logic;
            Cards.push_back(card);
            Logic->CardsArray.push_back(card);
        }
        Platform::GameObject* stars = Platform::GameObject::Create("ParticleStars", CardLayer);
        Stars = stars->AddComponent<Platform::ParticleSystem>();

        Game = Platform::GameObject::Create("GameManager", table)->AddComponent<FixtureGameManager>();
        Hints = Platform::GameObject::Create("HintManager", table)->AddComponent<KlondikeHintManager>();
        AutoComplete = Platform::GameObject::Create("AutoCompleteManager", table)->AddComponent<AutoCompleteManager>();
        Audio = Platform::GameObject::Create("AudioController", table)->AddComponent<AudioController>();
        Shirt = Platform::GameObject::Create("CardShirtManager", table)->AddComponent<CardShirtManager>();
        auto* hintButton = Platform::GameObject::Create("HintButton", table)->AddComponent<Platform::Button>();
        Platform::GameObject* autoCompleteButton = Platform::GameObject::Create("AutoCompleteHintButtonObj", table);

        Platform::GameObject* undoObject = Platform::GameObject::Create("UndoButton", table);
        UndoButton = undoObject->AddComponent<Platform::Button>();
        UndoAnimator = undoObject->AddComponent<Platform::Animator>();
        UndoAnimator->SetController(Platform::AnimatorController::Pulse());
        UndoCountText = Platform::GameObject::Create("UndoCount", undoObject)->AddComponent<Platform::Text>();
        Undo = Platform::GameObject::Create("UndoPerformer", table)->AddComponent<KlondikeUndoPerformer>();
        Undo->SetReferences(Logic, Game, Hints);
        Undo->SetUndoButton(UndoButton, UndoAnimator, UndoCountText);

        OneDrawToggle = Platform::GameObject::Create("OneDrawRuleToggle", table)->AddComponent<Platform::Toggle>();
        ThreeDrawToggle = Platform::GameObject::Create("ThreeDrawRuleToggle", table)->AddComponent<Platform::Toggle>();
        Logic->SetRuleToggles(OneDrawToggle, ThreeDrawToggle);

        for (KlondikeDeck* deck : Foundations)
        {
            deck->CardLogicComponent = Logic;
            deck->SetGameManager(Game);
        }
        for (KlondikeDeck* deck : Columns)
        {
            deck->CardLogicComponent = Logic;
            deck->SetGameManager(Game);
        }
        Waste->CardLogicComponent = Logic;
        Stock->CardLogicComponent = Logic;
        Logic->CorrectlyDeck = &Foundations.front()->Transform();
        Logic->AceDeckArray.assign(Foundations.begin(), Foundations.end());
        Logic->BottomDeckArray.assign(Columns.begin(), Columns.end());
        Logic->WasteDeck = Waste;
        Logic->PackDeck = Stock;
        Logic->GameManagerComponent = Game;
        Logic->HintManagerComponent = Hints;
        Logic->AutoCompleteComponent = AutoComplete;
        Logic->UndoPerformerComponent = Undo;
        Logic->ParticleStars = Stars;
        Hints->SetReferences(Logic, AutoComplete, hintButton);
        AutoComplete->HintComponent = Hints;
        AutoComplete->CardLogicComponent = Logic;
        AutoComplete->AutoCompleteHintButtonObj = autoCompleteButton;
    }

    Kerrowan::Model::Enum::KlondikeDifficultyType _difficulty;
};

} // namespace TableTestSupport
