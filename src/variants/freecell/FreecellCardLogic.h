#pragma once

#include "platform/core/Object.h"
#include "table/CardLogic.h"
#include "variants/freecell/FreecellAmountType.h"
#include "variants/freecell/FreecellDifficultyType.h"

#include <vector>

namespace Platform
{
class Toggle;
}

namespace Kerrowan::Controller
{

// FreeCell: 8 columns dealt face up, 4 foundations and 1, 2 or 4 free cells; the stock only holds the shuffled
// cards while they are dealt. Pile numbers (saved in games): foundations 0..3, columns 4..11, then the free cells
// in play from 12. The number of cells and the kind of deal chosen in the toggles apply from the next new game.
class FreecellCardLogic : public CardLogic
{
public:
    static constexpr int FREECELL_SLOTS = 4;

    std::vector<Deck*> FreecellDeckArray = std::vector<Deck*>(FREECELL_SLOTS, nullptr); // set in the scene
    Kerrowan::Model::Enum::FreecellAmountType CurrentFreecellAmountType =
        Kerrowan::Model::Enum::FreecellAmountType::FourFreeCell;
    Kerrowan::Model::Enum::FreecellDifficultyType CurrentDifficultyType =
        Kerrowan::Model::Enum::FreecellDifficultyType::Random;
    int DifficultyReplaceAmount = 25; // budget of the easy deal

    // The choice in the toggles for the next new game.
    Kerrowan::Model::Enum::FreecellAmountType TempFreecellAmountType() const { return _tempFreecellAmountType; }
    Kerrowan::Model::Enum::FreecellDifficultyType TempFreecellDifficulty() const { return _tempFreecellDifficulty; }

    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;
    void OnDragEnd(Card* card) override;
    // Nothing to tap: the stock is only the dealer's hand.
    void OnClickPack() override;
    // The classic numbered deal, with the easy deal's exchanges when the easy deal is current.
    std::vector<int> NumberedCardNums(std::uint32_t dealNumber) const override;

    // The current values become the chosen ones and the toggles show them (without firing their handlers); the
    // cell count is locked while the easy deal is current.
    void InitFreecellToggles();
    // Both the chosen and the current value, for a restored game. The pile list is rebuilt at once, so a restore
    // finds every free cell the saved game used.
    void SetFreecellAmountImmediately(Kerrowan::Model::Enum::FreecellAmountType type);
    void SetFreecellDifficultyImmediately(Kerrowan::Model::Enum::FreecellDifficultyType type);
    // How many cards may move onto `destination` at once, as many as could be carried one card at a time through
    // the empty free cells and the other empty columns: (empty free cells + 1) x 2^(empty columns besides the
    // destination). Onto a column with cards that is (F + 1) x 2^E, into an empty one (F + 1) x 2^(E - 1).
    int GetSuperMovesAmount(const Deck& destination) const;

    // Scene wiring.
    void SetFreecellToggles(Platform::Toggle* oneFreecellToggle, Platform::Toggle* twoFreecellToggle,
                            Platform::Toggle* fourFreecellToggle, Platform::Toggle* randomToggle,
                            Platform::Toggle* easyToggle);

protected:
    int CardNums() const override;
    void GenerateRandomCardNums() override;
    void InitDeckCards() override;
    void InitAllDeckArray() override;
    void SetPackDeckBg() override;

private:
    // The easy deal: low cards dealt to the column bottoms change places with high ones, within
    // DifficultyReplaceAmount.
    void ApplyEasyExchanges(std::vector<int>& numbers) const;
    void ChangeFreecellAmountTypeByToggle(Kerrowan::Model::Enum::FreecellAmountType type);
    void ChangeFreecellDifficultyTypeByToggle(Kerrowan::Model::Enum::FreecellDifficultyType type);
    void SetAmountTogglesInteractable(bool interactable);

    Kerrowan::Model::Enum::FreecellAmountType _tempFreecellAmountType =
        Kerrowan::Model::Enum::FreecellAmountType::FourFreeCell;
    Kerrowan::Model::Enum::FreecellDifficultyType _tempFreecellDifficulty =
        Kerrowan::Model::Enum::FreecellDifficultyType::Random;
    Platform::Ref<Platform::Toggle> _oneFreecellToggle;
    Platform::Ref<Platform::Toggle> _twoFreecellToggle;
    Platform::Ref<Platform::Toggle> _fourFreecellToggle;
    Platform::Ref<Platform::Toggle> _randomToggle;
    Platform::Ref<Platform::Toggle> _easyToggle;
};

} // namespace Kerrowan::Controller
