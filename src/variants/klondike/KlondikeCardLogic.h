#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "table/CardLogic.h"
#include "variants/klondike/DeckRule.h"
#include "variants/klondike/KlondikeDifficultyType.h"

namespace Platform
{
class Toggle;
}

namespace Kerrowan::Controller
{

// Klondike: 7 columns, 4 foundations, a waste and a stock; draw one or three, unlimited recycling, optional easy deal.
// Pile numbers (saved in games): foundations 0..3, columns 4..10, waste 11, stock 12.
class KlondikeCardLogic : public CardLogic
{
public:
    Kerrowan::Model::Enum::DeckRule CurrentRule = Kerrowan::Model::Enum::DeckRule::ONE_RULE;
    Kerrowan::Model::Enum::KlondikeDifficultyType CurrentDifficultyType =
        Kerrowan::Model::Enum::KlondikeDifficultyType::Random; // set in the scene
    int DifficultyReplaceAmount = 16;                          // budget of the easy deal

    // --- Events for the game layer
    // A new game's rule became current (the statistics follow the rule that is played).
    Platform::Event<Kerrowan::Model::Enum::DeckRule> RuleBecameCurrent;
    // A card reached a foundation for the first time in this game, however often it comes back there later.
    Platform::Event<Card*> FirstArrivalOnFoundation;

    // The rule chosen in the toggles; applied at the next new game.
    Kerrowan::Model::Enum::DeckRule TempRule() const { return _tempRule; }
    void SetTempRule(Kerrowan::Model::Enum::DeckRule rule) { _tempRule = rule; }

    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;
    void OnDragEnd(Card* card) override;
    void OnClickPack() override;
    // The stock deals while it has cards, and turns the waste over once it is empty.
    bool CanTapStock() const override;
    // The seeded deal, with the easy deal's exchanges when the easy deal is current.
    std::vector<int> NumberedCardNums(std::uint32_t dealNumber) const override;

    // The toggles show CurrentRule (without firing their handlers).
    void InitRuleToggles();
    // Both the pending and the current rule; used when a saved game is restored.
    void SetRuleImmediately(Kerrowan::Model::Enum::DeckRule rule);

    // Scene wiring.
    void SetRuleToggles(Platform::Toggle* oneDrawRuleToggle, Platform::Toggle* threeDrawRuleToggle);

protected:
    int CardNums() const override;
    void GenerateRandomCardNums() override;
    void InitDeckCards() override;

private:
    // The easy deal: high column cards change places with low stock cards, within DifficultyReplaceAmount.
    void ApplyEasyExchanges(std::vector<int>& numbers) const;
    void ChangeRuleTypeByToggle(Kerrowan::Model::Enum::DeckRule rule);
    void MoveOneCardToWaste();

    Kerrowan::Model::Enum::DeckRule _tempRule = Kerrowan::Model::Enum::DeckRule::ONE_RULE;
    Platform::Ref<Platform::Toggle> _oneDrawRuleToggle;
    Platform::Ref<Platform::Toggle> _threeDrawRuleToggle;
};

} // namespace Kerrowan::Controller
