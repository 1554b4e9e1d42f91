#pragma once

#include "platform/core/Object.h"
#include "table/CardLogic.h"
#include "variants/spider/SpiderSuitsType.h"

namespace Platform
{
class Toggle;
}

namespace Kerrowan::Controller
{

class SpiderDeck;

// Spider with two decks: 10 columns, 8 places for completed runs and a stock of five deals of ten.
// Pile numbers (saved in games): foundations 0..7, columns 8..17, stock 18.
class SpiderCardLogic : public CardLogic
{
public:
    // The suit count of the game on the table; its starting value is set in the scene.
    Kerrowan::Model::Enum::SpiderSuitsType CurrentSpiderSuitsType = Kerrowan::Model::Enum::SpiderSuitsType::OneSuit;

    SpiderCardLogic();

    // The suit count chosen in the toggles; applied at the next new game.
    Kerrowan::Model::Enum::SpiderSuitsType TempSuitsType() const { return _tempSuitsType; }
    void SetTempSuitsType(Kerrowan::Model::Enum::SpiderSuitsType type) { _tempSuitsType = type; }

protected:
    int CardNums() const override;

public:
    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;

protected:
    void InitDeckCards() override;

public:
    void OnDragEnd(Card* card) override;
    // Deals one card onto every column, only when no column is empty.
    void OnClickPack() override;
    bool CanTapStock() const override;

    // The toggles show CurrentSpiderSuitsType (without firing their handlers).
    void InitSuitsToggles();
    // Both the pending and the current suit count; used when a saved game is restored.
    void SetSuitsImmediately(Kerrowan::Model::Enum::SpiderSuitsType type);

    // Scene wiring.
    void SetSuitsToggles(Platform::Toggle* oneSuitToggle, Platform::Toggle* twoSuitsToggle,
                         Platform::Toggle* fourSuitsToggle);

private:
    void ChangeSuitsTypeByToggle(Kerrowan::Model::Enum::SpiderSuitsType type);
    // A finished ace-to-king run on top of the column moves to the first empty foundation.
    void TryCompleteDeck(SpiderDeck* srcDeck);

    Kerrowan::Model::Enum::SpiderSuitsType _tempSuitsType = Kerrowan::Model::Enum::SpiderSuitsType::OneSuit;
    Platform::Ref<Platform::Toggle> _oneSuitToggle;
    Platform::Ref<Platform::Toggle> _twoSuitsToggle;
    Platform::Ref<Platform::Toggle> _fourSuitsToggle;
};

} // namespace Kerrowan::Controller
