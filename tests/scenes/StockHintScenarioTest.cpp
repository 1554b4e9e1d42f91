#include "ScenarioFixture.h"
#include "hints/HintManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/CaseName.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Kerrowan::Controller::HintManager;

constexpr int SPADES = 0;
constexpr int CLUBS = 2;

struct StockCase
{
    const char* Name;
    const char* LeftOnStock; // "stock", "waste" or "none": where the cards off the columns lie
    bool StockHint;
};

// The case lists print their names, not their bytes.
void PrintTo(const StockCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

const StockCase CASES[] = {
    {"the stock deals", "stock", true},
    {"the empty stock turns the waste over", "waste", true},
    {"nothing left to deal", "none", false},
};

class StockHintScenario : public ScenarioTest, public ::testing::WithParamInterface<StockCase>
{
protected:
    // Seven black cards face up, none of which can go anywhere (no red card to build on, no ace, no king); the
    // other 45 cards lie face down on the stock, face up on the waste, or face down under the columns' cards.
    void ArrangeNoCardMove(const std::string& leftOn)
    {
        const int tops[] = {CardNumber(SPADES, 2), CardNumber(SPADES, 4),  CardNumber(SPADES, 6),
                            CardNumber(SPADES, 8), CardNumber(SPADES, 10), CardNumber(SPADES, 12),
                            CardNumber(CLUBS, 2)};
        std::map<std::string, std::vector<int>> piles;
        std::vector<int> rest;
        for (int number = 0; number < 52; ++number)
        {
            if (std::find(std::begin(tops), std::end(tops), number) == std::end(tops))
            {
                rest.push_back(number);
            }
        }
        for (int column = 0; column < 7; ++column)
        {
            auto& cards = piles["Column " + std::to_string(column)];
            if (leftOn == "none")
            {
                for (size_t i = column; i < rest.size(); i += 7)
                {
                    cards.push_back(~rest[i]);
                }
            }
            cards.push_back(tops[column]);
        }
        if (leftOn == "waste")
        {
            // Only the waste's top card can move: a red one that fits nowhere either (no black card one higher).
            std::erase(rest, CardNumber(1, 13));
            rest.push_back(CardNumber(1, 13));
            piles["Waste"] = rest;
        }
        Arrange(*StateDump::FindCardLogic(), piles);
    }
};

TEST_P(StockHintScenario, WithNoCardMoveTheHintShowsTheStockWhileItCanBeUsed)
{
    const StockCase& c = GetParam();
    Launch("Klondike");
    ArrangeNoCardMove(c.LeftOnStock);
    Run("frames 2");
    nlohmann::json dump = Dump();
    ASSERT_TRUE(dump["hints"].empty()) << dump["hints"];
    EXPECT_EQ(dump["stockHint"], c.StockHint);
    auto* hints = dynamic_cast<HintManager*>(StateDump::FindCardLogic()->HintManagerComponent.Get());
    ASSERT_NE(hints, nullptr);
    Platform::GameObject* hintButton = Platform::GameObject::Find("HintButton");
    ASSERT_NE(hintButton, nullptr);
    EXPECT_EQ(hintButton->GetComponent<Platform::Button>()->Interactable(), c.StockHint);

    Run("tap HintButton\nwait 0.2");
    const Platform::GameObject* stock = StateDump::FindCardLogic()->PackDeck->Owner();
    EXPECT_EQ(hints->IsStockPulsing(), c.StockHint);
    EXPECT_EQ(stock->Transform().LocalScale().x > 1.01f, c.StockHint) << "at the first beat, the stock is grown";
    Run("wait 0.8");
    EXPECT_FALSE(hints->IsStockPulsing());
    EXPECT_FLOAT_EQ(stock->Transform().LocalScale().x, 1.0f) << "the pulse leaves the stock as it was";
    const nlohmann::json afterHint = Dump();
    EXPECT_EQ(Played(afterHint, "Hint"), c.StockHint) << afterHint["sounds"];
    if (!c.StockHint)
    {
        return;
    }
    // A scripted player follows the hint by tapping the stock.
    const auto before = Table(Dump());
    Run("playhint");
    EXPECT_NE(Table(Dump()), before);
}

INSTANTIATE_TEST_SUITE_P(Klondike, StockHintScenario, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.param.Name); });

} // namespace
