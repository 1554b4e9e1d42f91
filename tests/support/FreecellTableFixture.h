#pragma once

// A FreeCell game scene without windows: the 52 cards, 4 foundations, 8 columns, 4 free-cell slots and the dealing
// stock, and the five settings toggles in two groups on the common table.

#include "game/FreecellGameManager.h"
#include "hints/FreecellHintManager.h"
#include "platform/ui/ToggleGroup.h"
#include "support/TableFixture.h"
#include "undo/FreecellUndoPerformer.h"
#include "variants/freecell/FreecellCard.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellDeck.h"

#include <string>
#include <utility>
#include <vector>

namespace TableTestSupport
{

class FreecellFixtureGameManager : public FixtureGameManagerOf<Kerrowan::Controller::FreecellGameManager>
{
public:
    void UseCardLogic(Kerrowan::Controller::CardLogic* logic)
    {
        Kerrowan::Controller::GameManagerRefs refs;
        refs.CardLogic = logic;
        SetReferences(refs);
    }
    // What the controller does before the new-game window opens.
    void OpenNewGameWindowToggles() { InitCardLogic(); }
};

class FreecellTableFixture : public TableFixture<FreecellTableFixture, Kerrowan::Controller::FreecellCardLogic,
                                                 Kerrowan::Controller::FreecellDeck, Kerrowan::Controller::FreecellCard,
                                                 FreecellFixtureGameManager, Kerrowan::Controller::FreecellHintManager,
                                                 Kerrowan::Controller::FreecellUndoPerformer>
{
public:
    static constexpr int CARD_COUNT = 52;
    static constexpr float CARD_WIDTH = 120;
    static constexpr float CARD_HEIGHT = 168;
    static constexpr Platform::Vector2 CARD_START{540, 200};
    static constexpr float STEP = 130;
    static constexpr float TOP_ROW_Y = 1700;
    static constexpr float COLUMN_Y = 1400;

    std::vector<Kerrowan::Controller::FreecellDeck*> Cells; // all four slots, in play or not
    Platform::Toggle* OneToggle = nullptr;
    Platform::Toggle* TwoToggle = nullptr;
    Platform::Toggle* FourToggle = nullptr;
    Platform::Toggle* RandomToggle = nullptr;
    Platform::Toggle* EasyToggle = nullptr;

    // Builds the scene with the given current settings.
    explicit FreecellTableFixture(
        Kerrowan::Model::Enum::FreecellAmountType amount = Kerrowan::Model::Enum::FreecellAmountType::FourFreeCell,
        Kerrowan::Model::Enum::FreecellDifficultyType difficulty =
            Kerrowan::Model::Enum::FreecellDifficultyType::Random)
        : _amount(amount), _difficulty(difficulty)
    {
        Open("FreecellTableTest");
    }

    // Puts the given cards face up on the piles (every other card on the stock), lays every pile out and
    // refreshes the hints, as after a move. Card object n carries card number n.
    void Lay(const std::vector<std::pair<Kerrowan::Controller::Deck*, std::vector<int>>>& piles)
    {
        std::vector<std::pair<Kerrowan::Controller::Deck*, Pile>> faceUp;
        for (const auto& [deck, cards] : piles)
        {
            faceUp.emplace_back(deck, Pile{cards, 0});
        }
        LayCards(faceUp, 1);
    }

private:
    friend TableFixture;

    Platform::Toggle* MakeToggle(Platform::GameObject* parent, const std::string& name, Platform::ToggleGroup* group)
    {
        auto* toggle = Platform::GameObject::Create(name, parent)->AddComponent<Platform::Toggle>();
        toggle->SetGroup(group);
        return toggle;
    }

    void MakePiles(Platform::GameObject* table)
    {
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
        Stock = MakeDeck(table, "Stock", CARD_START);
    }

    void MakeSettings(Platform::GameObject* table)
    {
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
    }

    void Link()
    {
        Logic->CurrentFreecellAmountType = _amount;
        Logic->CurrentDifficultyType = _difficulty;
        Logic->DraggableColor = Platform::Color::White();
        Logic->NondraggableColor = Platform::Color::Hex(0xD9D9D9);
        AutoComplete->Mode = Kerrowan::Model::Enum::AutoCompleteMode::OnlyWhenAllDecksClear;
        for (Kerrowan::Controller::FreecellDeck* cell : Cells)
        {
            cell->CardLogicComponent = Logic;
            cell->SetGameManager(Game);
        }
        Stock->SetGameManager(Game);
        Logic->FreecellDeckArray.assign(Cells.begin(), Cells.end());
        Game->UseCardLogic(Logic);
    }

    Kerrowan::Model::Enum::FreecellAmountType _amount;
    Kerrowan::Model::Enum::FreecellDifficultyType _difficulty;
};

} // namespace TableTestSupport
