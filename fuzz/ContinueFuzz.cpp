// A stored game continued on a real table of its variant, as the game's start offers it and Continue restores it:
// a text that is offered must put every card of the deck on the table exactly once, and so must every undo back
// through its history.

#include "FuzzSupport.h"
#include "table/Card.h"
#include "table/Deck.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if defined(FUZZ_VARIANT_Klondike)
#include "support/KlondikeTableFixture.h"
using Table = TableTestSupport::KlondikeTableFixture;
constexpr const char* KEY = "KlondikeLastGame";
constexpr int CARDS = 52;
std::unique_ptr<Table> MakeTable()
{
    return std::make_unique<Table>();
}
#elif defined(FUZZ_VARIANT_Spider)
#include "support/SpiderTableFixture.h"
using Table = TableTestSupport::SpiderTableFixture;
constexpr const char* KEY = "SpiderLastGame";
constexpr int CARDS = 104;
std::unique_ptr<Table> MakeTable()
{
    return std::make_unique<Table>();
}
#elif defined(FUZZ_VARIANT_Freecell)
#include "support/FreecellTableFixture.h"
using Table = TableTestSupport::FreecellTableFixture;
constexpr const char* KEY = "FreecellLastGame";
constexpr int CARDS = 52;
std::unique_ptr<Table> MakeTable()
{
    return std::make_unique<Table>();
}
#elif defined(FUZZ_VARIANT_Tripeaks)
#include "support/TripeaksTableFixture.h"
using Table = TableTestSupport::TripeaksTableFixture;
constexpr const char* KEY = "TripeaksLastGame";
constexpr int CARDS = 52;
std::unique_ptr<Table> MakeTable()
{
    return std::make_unique<Table>(
        std::filesystem::path(SOLITAIRE_SOURCE_DIR "/assets/Tripeaks/TripeaksLayoutContainer.json"));
}
#else
#error "ContinueFuzz.cpp needs FUZZ_VARIANT_<name>"
#endif

namespace
{

// The piles the rules engine numbers, and the stock where it is not one of them.
std::vector<Kerrowan::Controller::Deck*> EveryPile(const Table& table)
{
    std::vector<Kerrowan::Controller::Deck*> piles = table.Logic->AllDeckArray;
    Kerrowan::Controller::Deck* stock = table.Logic->PackDeck.Get();
    if (stock != nullptr && std::find(piles.begin(), piles.end(), stock) == piles.end())
    {
        piles.push_back(stock);
    }
    return piles;
}

// Every card object of the table lies in exactly one pile, the one it names, and every card number is there once.
bool EveryCardOnce(const Table& table)
{
    const std::vector<Kerrowan::Controller::Deck*> piles = EveryPile(table);
    std::set<const Kerrowan::Controller::Card*> seen;
    std::vector<int> numbers(CARDS, 0);
    for (const Kerrowan::Controller::Deck* pile : piles)
    {
        for (const Kerrowan::Controller::Card* card : pile->CardsArray)
        {
            if (card->Deck() != pile || !seen.insert(card).second || card->CardNumber < 0 ||
                card->CardNumber >= CARDS || numbers[static_cast<std::size_t>(card->CardNumber)]++ > 0)
            {
                return false;
            }
        }
    }
    return static_cast<int>(seen.size()) == CARDS;
}

Table& TheTable()
{
    static std::unique_ptr<Table> table = MakeTable();
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartEngine();
    TheTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Table& table = TheTable();
    Platform::PlayerPrefs::SetString(KEY, std::string(FuzzSupport::Text(data, size)));
    // The table as a scene that has just started has it: no card on any pile yet.
    for (Kerrowan::Controller::Deck* pile : EveryPile(table))
    {
        pile->Clear();
    }
    table.Undo->ResetUndoStates();
    table.Logic->InitCardLogic();
    if (table.Undo->IsHasGame())
    {
        table.Undo->LoadGame();
        table.Logic->OnNewGameStart();
        FUZZ_REQUIRE(EveryCardOnce(table));
        table.Undo->IsCountable = false;
        for (std::size_t undos = table.Undo->StatesData().States.size(); undos > 0; --undos)
        {
            table.Undo->Undo(false);
            FUZZ_REQUIRE(EveryCardOnce(table));
        }
    }
    FuzzSupport::ForgetProblems();
    return 0;
}
