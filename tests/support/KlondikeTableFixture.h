/*
 * Builds the Klondike table that tests play on, by filling in the variant's part of a shared
 * fixture. The constructor stores the difficulty and opens the scene; the private hooks then
 * create the piles, create the toggles and connect them to the rules engine. The piles must exist
 * before the linking step, which dereferences the waste.
 */
#pragma once

// A Klondike game scene without windows: the 52 cards, the 13 piles and the draw-rule toggles on the common table.

#include "game/KlondikeGameManager.h"
#include "hints/KlondikeHintManager.h"
#include "support/TableFixture.h"
#include "undo/KlondikeUndoPerformer.h"
#include "variants/klondike/KlondikeCard.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeDeck.h"

#include <string>

namespace TableTestSupport
{

using FixtureGameManager = FixtureGameManagerOf<Kerrowan::Controller::KlondikeGameManager>;

class KlondikeTableFixture
    : public TableFixture<KlondikeTableFixture, Kerrowan::Controller::KlondikeCardLogic,
                          Kerrowan::Controller::KlondikeDeck, Kerrowan::Controller::KlondikeCard, FixtureGameManager,
                          Kerrowan::Controller::KlondikeHintManager, Kerrowan::Controller::KlondikeUndoPerformer>
{
public:
    static constexpr int CARD_COUNT = 52;
    static constexpr float CARD_WIDTH = 150;
    static constexpr float CARD_HEIGHT = 210;
    static constexpr Platform::Vector2 CARD_START{540, 960};
    // The foundations, waste and stock share this row; it lies 300 from the columns, more than a
    // card's height of 210.
    static constexpr float FOUNDATION_Y = 1700;
    static constexpr float COLUMN_Y = 1400;

    Kerrowan::Controller::KlondikeDeck* Waste = nullptr;
    Platform::Toggle* OneDrawToggle = nullptr;
    Platform::Toggle* ThreeDrawToggle = nullptr;

    explicit KlondikeTableFixture(Kerrowan::Model::Enum::KlondikeDifficultyType difficulty =
                                      Kerrowan::Model::Enum::KlondikeDifficultyType::Random)
        : _difficulty(difficulty)
    {
        // Opening here, not in the base constructor, means the difficulty and the null pointers
        // above are already initialised and cannot overwrite what the hooks store.
        Open("KlondikeTableTest");
    }

private:
    // Lets the base template call the private hooks below.
    friend TableFixture;

    void MakePiles(Platform::GameObject* table)
    {
        for (int i = 0; i < 4; ++i)
        {
            Foundations.push_back(MakeDeck(table, "Foundation " + std::to_string(i), {100.0f + 150 * i, FOUNDATION_Y}));
        }
        for (int i = 0; i < 7; ++i)
        {
            // The step equals the card width, so columns run from x = 100 to 1000 with neighbours
            // edge to edge.
            Columns.push_back(MakeDeck(table, "Column " + std::to_string(i), {100.0f + 150 * i, COLUMN_Y}));
        }
        // One step right of the last foundation, which is at x = 550.
        Waste = MakeDeck(table, "Waste", {700, FOUNDATION_Y});
        Stock = MakeDeck(table, "Stock", {980, FOUNDATION_Y});
    }

    void MakeSettings(Platform::GameObject* table)
    {
        OneDrawToggle = Platform::GameObject::Create("OneDrawRuleToggle", table)->AddComponent<Platform::Toggle>();
        ThreeDrawToggle = Platform::GameObject::Create("ThreeDrawRuleToggle", table)->AddComponent<Platform::Toggle>();
        Logic->SetRuleToggles(OneDrawToggle, ThreeDrawToggle);
    }

    void Link()
    {
        Logic->CurrentDifficultyType = _difficulty;
        Waste->CardLogicComponent = Logic;
        Logic->WasteDeck = Waste;
    }

    Kerrowan::Model::Enum::KlondikeDifficultyType _difficulty;
};

} // namespace TableTestSupport
