#pragma once

// A Spider game scene without windows: the two decks' 104 cards, the 19 piles and the suit-count toggles on the
// common table. The cards carry the numbers 0..103; the suit count decides their suits.

#include "game/SpiderGameManager.h"
#include "hints/SpiderHintManager.h"
#include "support/TableFixture.h"
#include "undo/SpiderUndoPerformer.h"
#include "variants/spider/SpiderCard.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderDeck.h"

#include <string>

namespace TableTestSupport
{

using SpiderFixtureGameManager = FixtureGameManagerOf<Kerrowan::Controller::SpiderGameManager>;

class SpiderTableFixture
    : public TableFixture<SpiderTableFixture, Kerrowan::Controller::SpiderCardLogic, Kerrowan::Controller::SpiderDeck,
                          Kerrowan::Controller::SpiderCard, SpiderFixtureGameManager,
                          Kerrowan::Controller::SpiderHintManager, Kerrowan::Controller::SpiderUndoPerformer>
{
public:
    static constexpr int CARD_COUNT = 104;
    static constexpr float CARD_WIDTH = 100;
    static constexpr float CARD_HEIGHT = 140;
    static constexpr Platform::Vector2 CARD_START{540, 960};
    static constexpr float PITCH = 106;
    static constexpr float FOUNDATION_Y = 1750;
    static constexpr float COLUMN_Y = 1560;

    Platform::Toggle* OneSuitToggle = nullptr;
    Platform::Toggle* TwoSuitsToggle = nullptr;
    Platform::Toggle* FourSuitsToggle = nullptr;

    explicit SpiderTableFixture(
        Kerrowan::Model::Enum::SpiderSuitsType suits = Kerrowan::Model::Enum::SpiderSuitsType::FourSuits)
        : _suits(suits)
    {
        Open("SpiderTableTest");
    }

    // Without card identity (a restore fills piles with whichever objects come off the stock).
    static int CardKey(const Kerrowan::Controller::Card& card) { return card.CardNumber * 4 + card.CardType; }

private:
    friend TableFixture;

    void MakePiles(Platform::GameObject* table)
    {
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
    }

    void MakeSettings(Platform::GameObject* table)
    {
        OneSuitToggle = Platform::GameObject::Create("OneSuitToggle", table)->AddComponent<Platform::Toggle>();
        TwoSuitsToggle = Platform::GameObject::Create("TwoSuitsToggle", table)->AddComponent<Platform::Toggle>();
        FourSuitsToggle = Platform::GameObject::Create("FourSuitsToggle", table)->AddComponent<Platform::Toggle>();
        Logic->SetSuitsToggles(OneSuitToggle, TwoSuitsToggle, FourSuitsToggle);
    }

    void Link()
    {
        Logic->CurrentSpiderSuitsType = _suits;
        Logic->NondraggableColor = Platform::Color::Hex(0xD9D9D9);
    }

    Kerrowan::Model::Enum::SpiderSuitsType _suits;
};

} // namespace TableTestSupport
