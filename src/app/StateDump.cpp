/*
 * Builds one JSON snapshot of the running program by reading live scene objects, and turns pile
 * and card names from a script back into pointers to those objects. Capture looks through the
 * loaded scenes for the card logic and reads piles, hints, counters and rule settings from it;
 * with no card logic the lists stay empty and the other game keys are absent. PileName makes the
 * names and FindPile searches by calling it, so a name read from a dump also works for lookup.
 * Taking a snapshot uses up state: sounds, log problems and requests already reported do not
 * appear in the next one.
 */
#include "app/StateDump.h"

#include "game/DealSettings.h"
#include "game/GameManager.h"
#include "game/WinnableMark.h"
#include "game/WinnableWatcher.h"
#include "hints/AutoCompleteManager.h"
#include "hints/HintManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdSdk.h"
#include "platform/services/Services.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioController.h"
#include "services/AdsManager.h"
#include "table/Card.h"
#include "table/CardLogic.h"
#include "table/Deck.h"
#include "undo/UndoData.h"
#include "undo/UndoPerformer.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/tripeaks/TripeaksCard.h"
#include "variants/tripeaks/TripeaksCardLogic.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

using Kerrowan::Controller::Card;
using Kerrowan::Controller::CardLogic;
using Kerrowan::Controller::Deck;
using Kerrowan::Model::Enum::DeckType;

namespace
{
// Returns the first match in scene order, then root order, or null when no loaded scene has one.
// The pointer is borrowed from the scene, so it must not be deleted or kept across a scene change.
template <class T> T* FindComponent()
{
    for (Platform::Scene* scene : Platform::Engine::Scenes())
    {
        for (const auto& root : scene->Roots())
        {
            if (T* found = root->GetComponentInChildren<T>())
            {
                return found;
            }
        }
    }
    return nullptr;
}

// These words are what scripts type, so changing one breaks lookups by name. An empty type, or a
// value outside the enum, comes out as "Pile".
std::string_view KindName(DeckType type)
{
    switch (type)
    {
    case DeckType::DECK_TYPE_ACE:
        return "Foundation";
    case DeckType::DECK_TYPE_BOTTOM:
        return "Column";
    case DeckType::DECK_TYPE_WASTE:
        return "Waste";
    case DeckType::DECK_TYPE_PACK:
        return "Stock";
    case DeckType::DECK_TYPE_FREECELL:
        return "FreeCell";
    case DeckType::DECK_TYPE_TRIPEAKS:
        return "Layout";
    case DeckType::DECK_TYPE_EMPTY:
        break;
    }
    return "Pile";
}

// Piles of these types are named without a number. Two of them in one table would share a name,
// and FindPile would return the first.
bool IsSingleton(DeckType type)
{
    return type == DeckType::DECK_TYPE_WASTE || type == DeckType::DECK_TYPE_PACK ||
           type == DeckType::DECK_TYPE_TRIPEAKS;
}

// Window layers are the objects named "...Layer" (and the TriPeaks layouts window), outermost first.
void CollectLayers(const Platform::GameObject& node, nlohmann::json& out)
{
    // Returning here skips the whole subtree: a child may be active in its own right and still be
    // hidden by this parent.
    if (!node.ActiveSelf())
    {
        return;
    }
    const std::string& name = node.Name();
    // The length test leaves out an object named just "Layer", which has exactly five characters.
    if ((name.size() > 5 && name.ends_with("Layer")) || name == "LayoutsSettings")
    {
        out.push_back(name);
    }
    for (const auto& child : node.Children())
    {
        CollectLayers(*child, out);
    }
}

// The position in NAMES is the numeric value of the sound kind that Capture casts, so the order
// must follow that enum: 0 gives "ButtonClick" and 9 gives "WindowOpen". A value outside the
// table, such as 10, is written as its number.
std::string SoundName(int kind)
{
    static const char* const NAMES[] = {"ButtonClick", "Error", "Move", "MoveToWaste", "MoveToPack",
                                        "MoveToAce",   "Win",   "Hint", "WindowClose", "WindowOpen"};
    if (kind < 0 || kind >= static_cast<int>(std::size(NAMES)))
    {
        return std::to_string(kind);
    }
    return NAMES[kind];
}

// Keeps two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35. The result is a double
// because a float 12.35 widened for JSON would print with a tail of stray digits.
double Rounded(float pixels)
{
    return std::round(static_cast<double>(pixels) * 100) / 100;
}

// Where an object shows on the screen: [x, y, width, height] in window pixels, y down from the top-left corner.
nlohmann::json ScreenRect(const Platform::GameObject& object)
{
    // Taking the extremes over the projected corners gives an upright bounding box, even for a
    // rotated or mirrored object, and keeps width and height from going negative.
    const auto corners = object.Transform().GetWorldCorners();
    Platform::Vector2 low = Platform::Canvas::WorldToScreen({corners[0].x, corners[0].y});
    Platform::Vector2 high = low;
    for (const Platform::Vector3& corner : corners)
    {
        const Platform::Vector2 screen = Platform::Canvas::WorldToScreen({corner.x, corner.y});
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    // Screen y grows upwards here, so the highest y is the top edge. In a window 600 high, a
    // high.y of 550 gives a top of 50.
    const auto top = static_cast<float>(Platform::Canvas::ScreenHeight()) - high.y;
    return {Rounded(low.x), Rounded(top), Rounded(high.x - low.x), Rounded(high.y - low.y)};
}

// The card must have an owner, which is dereferenced for both the active flag and the rectangle.
// Any status other than 1 counts as not face up.
nlohmann::json CardJson(const Card& card)
{
    return {{"suit", card.CardType},           {"rank", card.Number},
            {"number", card.CardNumber},       {"faceUp", card.CardStatus == 1},
            {"draggable", card.IsDraggable},   {"active", card.Owner()->ActiveSelf()},
            {"slot", StateDump::SlotOf(card)}, {"rect", ScreenRect(*card.Owner())}};
}
} // namespace

// The card's own type decides, so no card logic is needed to ask for a slot.
int StateDump::SlotOf(const Card& card)
{
    const auto* tripeaks = dynamic_cast<const Kerrowan::Controller::TripeaksCard*>(&card);
    return tripeaks != nullptr ? tripeaks->Info.Id : 0;
}

namespace
{
// The rule settings of the variant on the table, under the names the automation interface gives them.
void AddRules(const CardLogic& logic, nlohmann::json& dump)
{
    using namespace Kerrowan::Controller;
    // At most one branch runs, and the keys differ by variant, so a reader of the dump must test
    // which are present. Enum settings are written as their numeric values.
    if (const auto* klondike = dynamic_cast<const KlondikeCardLogic*>(&logic))
    {
        dump["rule"] = static_cast<int>(klondike->CurrentRule);
    }
    else if (const auto* spider = dynamic_cast<const SpiderCardLogic*>(&logic))
    {
        dump["suits"] = static_cast<int>(spider->CurrentSpiderSuitsType);
    }
    else if (const auto* freecell = dynamic_cast<const FreecellCardLogic*>(&logic))
    {
        dump["freeCells"] = static_cast<int>(freecell->CurrentFreecellAmountType);
        dump["difficulty"] = static_cast<int>(freecell->CurrentDifficultyType);
    }
    else if (const auto* tripeaks = dynamic_cast<const TripeaksCardLogic*>(&logic))
    {
        // A missing container and a container with no current layout both give 0, so the key is
        // present for every TriPeaks table.
        const auto* container = tripeaks->LayoutContainer.get();
        const auto* layout = container != nullptr ? container->CurrentLayout : nullptr;
        dump["layoutId"] = layout != nullptr ? layout->LayoutId : 0;
    }
}
} // namespace

// Nothing is cached: each call searches the loaded scenes again, so the result follows scene
// changes.
CardLogic* StateDump::FindCardLogic()
{
    return FindComponent<CardLogic>();
}

std::string StateDump::PileName(const CardLogic& logic, const Deck& deck)
{
    if (IsSingleton(deck.Type))
    {
        return std::string(KindName(deck.Type));
    }
    // Counts the decks of the same type that come before this one, compared by address. With two
    // foundations in the list, the second has one before it and is "Foundation 1". The deck should
    // be in the list; otherwise its number is the total of its type.
    int ordinal = 0;
    for (const Deck* other : logic.AllDeckArray)
    {
        if (other == &deck)
        {
            break;
        }
        if (other->Type == deck.Type)
        {
            ++ordinal;
        }
    }
    return std::string(KindName(deck.Type)) + " " + std::to_string(ordinal);
}

// The match is exact, including case and the space before the number. The names are worked out
// afresh on each call, so they follow the current order of AllDeckArray.
Deck* StateDump::FindPile(const CardLogic& logic, const std::string& name)
{
    for (Deck* deck : logic.AllDeckArray)
    {
        if (PileName(logic, *deck) == name)
        {
            return deck;
        }
    }
    // FreeCell's stock is not among the numbered piles.
    if (name == "Stock" && logic.PackDeck)
    {
        return logic.PackDeck.Get();
    }
    return nullptr;
}

Card* StateDump::FindCard(const CardLogic& logic, const std::string& pile, const std::string& index)
{
    Deck* deck = FindPile(logic, pile);
    if (deck == nullptr || deck->CardsArray.empty())
    {
        return nullptr;
    }
    // Slot ids are not positions in the pile, so this form searches the cards and returns null on
    // a miss instead of trying the number as an index.
    if (!index.empty() && index[0] == '#')
    {
        const int slot = std::atoi(index.c_str() + 1);
        for (Card* card : deck->CardsArray)
        {
            if (SlotOf(*card) == slot)
            {
                return card;
            }
        }
        return nullptr;
    }
    // In a pile of 7 cards, "-1" becomes 6, the top card, while "-8" becomes -1 and is refused by
    // the range check below. Text with no leading number reads as 0, the bottom card.
    int position = std::atoi(index.c_str());
    const int count = deck->CardsCount();
    if (position < 0)
    {
        position += count;
    }
    if (position < 0 || position >= count)
    {
        return nullptr;
    }
    return deck->CardsArray[static_cast<size_t>(position)];
}

// Reading takes the records away, so a separate call here leaves fewer for the next Capture.
nlohmann::json StateDump::Requests()
{
    nlohmann::json requests = nlohmann::json::array();
    for (const Platform::HttpRequestRecord& record : Platform::Services::TakeRecentRequests())
    {
        // Both arms are wrapped as JSON because the status is text while pending and a number
        // afterwards, and the conditional needs one common type.
        nlohmann::json status = record.Pending ? nlohmann::json("pending") : nlohmann::json(record.Status);
        requests.push_back({{"url", record.Url}, {"status", status}, {"ok", record.Success}});
    }
    return requests;
}

nlohmann::json StateDump::Ads()
{
    const AdsManager* ads = AdsManager::instance.Get();
    const Platform::AdSdk* sdk = Platform::Services::AdsIfMade();
    // Every key gets a default first, so the object has the same shape whether or not the adverts
    // exist.
    nlohmann::json state = {{"bannerShown", false},
                            {"interstitialLoaded", false},
                            {"rewardedLoaded", false},
                            {"interstitialWait", nullptr},
                            {"showing", nullptr}};
    if (ads == nullptr || sdk == nullptr)
    {
        return state;
    }
    state["bannerShown"] = sdk->IsBannerShown(ads->bannerAdUnitId);
    state["interstitialLoaded"] = sdk->IsInterstitialReady(ads->adUnitInterstitialId);
    state["rewardedLoaded"] = sdk->IsRewardedAdReady(ads->rewardedAdUnitId);
    // With no wait value the key keeps its null, which differs from a wait of 0.
    if (const auto wait = ads->InterstitialWait())
    {
        state["interstitialWait"] = *wait;
    }
    switch (sdk->Showing())
    {
    case Platform::AdSdk::FullScreenAd::Interstitial:
        state["showing"] = "interstitial";
        break;
    case Platform::AdSdk::FullScreenAd::Rewarded:
        state["showing"] = "rewarded";
        break;
    case Platform::AdSdk::FullScreenAd::None:
        break;
    }
    return state;
}

nlohmann::json StateDump::Capture()
{
    nlohmann::json dump;
    Platform::Scene* scene = Platform::SceneManager::GetActiveScene();
    dump["scene"] = scene != nullptr ? scene->Name() : "";
    dump["window"] = {Platform::Canvas::ScreenWidth(), Platform::Canvas::ScreenHeight()};

    nlohmann::json layers = nlohmann::json::array();
    // Layers are gathered from all loaded scenes, not just the active one named above.
    for (Platform::Scene* loaded : Platform::Engine::Scenes())
    {
        for (const auto& root : loaded->Roots())
        {
            CollectLayers(*root, layers);
        }
    }
    dump["activeLayers"] = layers;

    CardLogic* logic = FindCardLogic();
    nlohmann::json piles = nlohmann::json::array();
    nlohmann::json hints = nlohmann::json::array();
    if (logic != nullptr)
    {
        for (const Deck* deck : logic->AllDeckArray)
        {
            // Cards keep the order of CardsArray, so a position in this list is the index FindCard
            // accepts.
            nlohmann::json cards = nlohmann::json::array();
            for (const Card* card : deck->CardsArray)
            {
                cards.push_back(CardJson(*card));
            }
            piles.push_back({{"name", PileName(*logic, *deck)},
                             {"type", static_cast<int>(deck->Type)},
                             {"deckNum", deck->DeckNum},
                             {"rect", ScreenRect(*deck->Owner())},
                             {"cards", cards}});
        }
        // A dynamic_cast of a null pointer yields null, so a table without this component skips
        // the block and its keys. The component blocks below work the same way.
        if (auto* hintManager =
                dynamic_cast<const Kerrowan::Controller::HintManager*>(logic->HintManagerComponent.Get()))
        {
            for (const auto& hint : hintManager->Hints)
            {
                // PileName needs a real deck at both ends, so a hint whose card lies in no pile,
                // or that has no destination, is left out.
                const Deck* from = hint.HintCard->Deck();
                if (from == nullptr || hint.DestinationDeck == nullptr)
                {
                    continue;
                }
                // Three plain values in braces become a JSON array, for example ["Column 3", 5,
                // "Foundation 1"]: source pile, card index, target pile.
                hints.push_back(
                    {PileName(*logic, *from), from->IndexOf(hint.HintCard), PileName(*logic, *hint.DestinationDeck)});
            }
            dump["stockHint"] = hintManager->IsStockHint();
        }
        if (auto* autoComplete =
                dynamic_cast<const Kerrowan::Controller::AutoCompleteManager*>(logic->AutoCompleteComponent.Get()))
        {
            auto* button = autoComplete->AutoCompleteHintButtonObj.Get();
            dump["autoCompleteShown"] = button != nullptr && button->ActiveSelf();
        }
        if (auto* manager = dynamic_cast<const Kerrowan::Controller::GameManager*>(logic->GameManagerComponent.Get()))
        {
            dump["score"] = manager->ScoreCount();
            dump["moves"] = manager->StepCount();
            dump["time"] = manager->TimeCount();
            dump["switches"] = {{"sound", manager->SoundEnable()},
                                {"autoComplete", manager->AutoCompleteEnable()},
                                {"leftHand", logic->Orientation() == Kerrowan::Model::Enum::HandOrientation::LEFT},
                                {"highlightDraggable", logic->HighlightDraggable()},
                                {"winnableMark", manager->WinnableMarkShown()}};
            dump["searchingDeal"] = manager->IsSearchingDeal();
        }
        // A table without a deal number gives null, so it cannot be confused with deal 0.
        const std::optional<std::uint32_t> deal = logic->DealNumber();
        dump["deal"] = deal ? nlohmann::json(*deal) : nlohmann::json(nullptr);
        dump["winnableDealsOnly"] =
            Kerrowan::Controller::DealSettings::WinnableOnly(Kerrowan::Controller::DealSettings::GameName(*logic));
        // The watcher is found by searching the scenes, not through the card logic. For its line
        // only the length is written, not the moves.
        if (const auto* watcher = FindComponent<Kerrowan::Controller::WinnableWatcher>())
        {
            dump["winnable"] = {{"mark", Kerrowan::Controller::WinnableMark::Name(watcher->State())},
                                {"line", watcher->Line().size()},
                                {"checking", watcher->IsChecking()}};
        }
        if (auto* undo = dynamic_cast<Kerrowan::Controller::UndoPerformer*>(logic->UndoPerformerComponent.Get()))
        {
            // The button is looked up by object name, so renaming it in the scene makes
            // buttonInteractable false here.
            const Platform::GameObject* undoButton = Platform::GameObject::Find("UndoButton");
            const auto* button = undoButton != nullptr ? undoButton->GetComponent<Platform::Button>() : nullptr;
            dump["undo"] = {{"count", undo->AvailableUndoCounts},
                            {"states", undo->StatesData().States.size()},
                            {"buttonInteractable", button != nullptr && button->Interactable()}};
        }
        AddRules(*logic, dump);
    }
    // Set outside the block above, so both keys exist as empty arrays when there is no card logic.
    dump["piles"] = piles;
    dump["hints"] = hints;

    nlohmann::json sounds = nlohmann::json::array();
    if (auto* audio = Kerrowan::Controller::AudioController::Instance.Get())
    {
        for (auto kind : audio->PlayedKinds())
        {
            sounds.push_back(SoundName(static_cast<int>(kind)));
        }
        // Clearing must follow the loop; it keeps a sound from being reported again in the next
        // dump.
        audio->ClearPlayedKinds();
    }
    dump["sounds"] = sounds;
    dump["log"] = Platform::Debug::TakeRecentProblems();
    dump["ads"] = Ads();
    dump["requests"] = Requests();
    return dump;
}
