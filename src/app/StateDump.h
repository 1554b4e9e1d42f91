#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Kerrowan::Controller
{
class CardLogic;
class Card;
class Deck;
} // namespace Kerrowan::Controller

// The automation interface's view of a running game scene: piles, counters, layers, hints, undo, rules,
// the sounds and log problems since the last dump, the adverts, and the outside requests since the last dump.
class StateDump
{
public:
    static nlohmann::json Capture();
    // Outside requests since the last dump ({url, status, ok}; status "pending" while in flight, 0 without answer).
    static nlohmann::json Requests();
    // The adverts: {bannerShown, interstitialLoaded, rewardedLoaded, interstitialWait, showing}.
    static nlohmann::json Ads();

    // Finds the scene's rules engine (null outside a game scene).
    static Kerrowan::Controller::CardLogic* FindCardLogic();
    // "Foundation 2", "Column 0", "Waste", "Stock", "FreeCell 1", "Layout": numbered within each kind in pile order.
    static std::string PileName(const Kerrowan::Controller::CardLogic& logic, const Kerrowan::Controller::Deck& deck);
    static Kerrowan::Controller::Deck* FindPile(const Kerrowan::Controller::CardLogic& logic, const std::string& name);
    // A card by pile name and index from the bottom (negative from the top); "#ID" names a TriPeaks slot.
    static Kerrowan::Controller::Card* FindCard(const Kerrowan::Controller::CardLogic& logic, const std::string& pile,
                                                const std::string& index);

    // The TriPeaks slot a card lies in (0 for none).
    static int SlotOf(const Kerrowan::Controller::Card& card);
};
