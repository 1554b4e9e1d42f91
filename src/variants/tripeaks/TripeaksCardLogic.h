#pragma once

#include "platform/core/Object.h"
#include "table/CardLogic.h"

#include <memory>
#include <set>

namespace Kerrowan::Controller
{

class TripeaksCard;
class TripeaksLayoutContainer;

// TriPeaks: one deck dealt onto a layout of slots, one card face up on the waste, the rest in the stock. An
// uncovered layout card one rank above or below the waste's top (king and ace are neighbours) goes to the waste;
// a stock tap turns the next card. Won when the layout is empty, whatever the stock still holds.
// Pile numbers (saved in games): the foundations of AceDeckArray if any, then the layout, the waste, the stock.
class TripeaksCardLogic : public CardLogic
{
public:
    std::shared_ptr<TripeaksLayoutContainer> LayoutContainer; // set in the scene; shared with undo and controller
    Platform::Ref<Deck> TripeaksDeck;                         // the layout pile; set in the scene
    std::set<int> IdsInWaste;                                 // slot ids of the layout cards now in the waste

    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;
    void OnDragEnd(Card* card) override;
    void OnClickPack() override;
    // A new deal takes the default layout the first time in a scene, then a random active one; a replay keeps it.
    void Shuffle(bool bReplay) override;
    // The default layout the first time in a scene (and whenever `standard`), else a random active one.
    void PrepareNewDeal(bool standard) override;

    void InitCurrentLayout();
    bool CheckTripeaksOverlaping(const TripeaksCard& card) const;
    // IdsInWaste again from the waste's cards, after the table was restored from a snapshot.
    void UpdateIdsInWasteDeck();
    bool IsFirstGeneration() const { return _isFirstGeneration; }

protected:
    int CardNums() const override;
    void InitDeckCards() override;
    void InitAllDeckArray() override;
    void CheckWinGame() override;
    // The stock is never dealt again, so an empty stock shows the empty mark, not the recycle one.
    void SetPackDeckBg() override;

private:
    bool _isFirstGeneration = true;
};

} // namespace Kerrowan::Controller
