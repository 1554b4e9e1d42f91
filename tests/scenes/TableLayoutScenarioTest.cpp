#include "ScenarioFixture.h"
#include "support/CaseName.h"

#include "platform/core/GameObject.h"
#include "platform/render/HeadlessDriver.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

struct Box
{
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

Box BoxOf(const nlohmann::json& rect)
{
    const float x = rect[0].get<float>();
    const float y = rect[1].get<float>();
    return {x, y, x + rect[2].get<float>(), y + rect[3].get<float>()};
}

bool Overlap(const Box& a, const Box& b)
{
    constexpr float TOUCH = 0.5f; // piles that only touch do not overlap
    return a.Left < b.Right - TOUCH && b.Left < a.Right - TOUCH && a.Top < b.Bottom - TOUCH && b.Top < a.Bottom - TOUCH;
}

// Every card's rectangle, in pile order.
std::vector<std::vector<float>> Rects(const nlohmann::json& dump)
{
    std::vector<std::vector<float>> rects;
    for (const auto& pile : dump["piles"])
    {
        for (const auto& card : pile["cards"])
        {
            rects.push_back(card["rect"].get<std::vector<float>>());
        }
    }
    return rects;
}

// The table is laid out for the window it is in: every card inside the window, and no two piles' cards over each
// other.
void ExpectLaidOut(const nlohmann::json& dump)
{
    const float width = dump["window"][0].get<float>();
    const float height = dump["window"][1].get<float>();
    std::vector<std::pair<std::string, Box>> piles;
    for (const auto& pile : dump["piles"])
    {
        if (pile["cards"].empty())
        {
            continue;
        }
        Box bounds = BoxOf(pile["cards"][0]["rect"]);
        for (const auto& card : pile["cards"])
        {
            const Box box = BoxOf(card["rect"]);
            EXPECT_GE(box.Left, -0.5f) << pile["name"];
            EXPECT_GE(box.Top, -0.5f) << pile["name"];
            EXPECT_LE(box.Right, width + 0.5f) << pile["name"];
            EXPECT_LE(box.Bottom, height + 0.5f) << pile["name"];
            bounds = {std::min(bounds.Left, box.Left), std::min(bounds.Top, box.Top), std::max(bounds.Right, box.Right),
                      std::max(bounds.Bottom, box.Bottom)};
        }
        piles.emplace_back(pile["name"].get<std::string>(), bounds);
    }
    for (std::size_t i = 0; i < piles.size(); ++i)
    {
        for (std::size_t j = i + 1; j < piles.size(); ++j)
        {
            EXPECT_FALSE(Overlap(piles[i].second, piles[j].second)) << piles[i].first << " and " << piles[j].first;
        }
    }
}

struct ResizeCase
{
    const char* Name;
    const char* Scene;
    const char* Moves;  // played before the window changes
    bool LeftHandMoves; // whether the cards out at that point lie in piles that the left hand moves
};

// The case lists print their names, not their bytes.
void PrintTo(const ResizeCase& entry, std::ostream* out)
{
    *out << entry.Name;
}

class TableLayoutScenario : public ScenarioTest, public ::testing::WithParamInterface<ResizeCase>
{
};

TEST_P(TableLayoutScenario, ResizingMidGameKeepsEveryCardInItsPileAndLaysTheTableOutAgain)
{
    const ResizeCase& c = GetParam();
    Launch(c.Scene);
    Run(std::string(c.Moves) + "\nwait 1");
    const nlohmann::json start = Dump();
    ExpectLaidOut(start);
    std::vector<std::vector<float>> lastRects = Rects(start);

    // A phone turned to landscape, a hint card in mid-flight as it turns; then a tablet's portrait; then in the
    // left hand.
    for (const char* size : {"1920x1080", "1536x2048", "left", "2560x1440"})
    {
        SCOPED_TRACE(size);
        if (std::string(size) == "left")
        {
            Run("tap SettingBtn\nwait 0.5\ntap OrientationSwitch\ntap SettingLayerCloseBtn\nwait 0.6");
        }
        else
        {
            Run(std::string("tap HintButton\nframes 2\nresize ") + size + "\nwait 2");
        }
        const nlohmann::json dump = Dump();
        EXPECT_EQ(Table(dump), Table(start));
        EXPECT_EQ(dump["score"], start["score"]);
        ExpectLaidOut(dump);
        const std::vector<std::vector<float>> rects = Rects(dump);
        if (std::string(size) != "left" || c.LeftHandMoves)
        {
            EXPECT_NE(rects, lastRects);
        }
        lastRects = rects;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, TableLayoutScenario,
                         ::testing::Values(ResizeCase{"Klondike", "Klondike",
                                                      "tapcard Stock -1\nwait 0.5\ntapcard Stock -1", true},
                                           ResizeCase{"Spider", "Spider", "tapcard Stock -1", true},
                                           ResizeCase{"FreeCell", "FreeCell", "playhint 6", false},
                                           ResizeCase{"TriPeaks", "TriPeaks", "playhint 4", true}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info)
                         { return TestSupport::CaseName(info.param.Name); });

// The centre of a card or a pile as the dump gives it, in canvas units.
Platform::Vector2 CentreOf(const nlohmann::json& card)
{
    const Box box = BoxOf(card["rect"]);
    const float scale = Platform::Canvas::ScaleFactor();
    return {(box.Left + box.Right) / 2 / scale,
            (static_cast<float>(Platform::Canvas::ScreenHeight()) - (box.Top + box.Bottom) / 2) / scale};
}

TEST_F(ScenarioTest, ACardDraggedWhileTheWindowChangesShapeLandsWhereItIsDropped)
{
    Launch("FreeCell");
    const nlohmann::json start = Dump();
    ASSERT_FALSE(start["hints"].empty());
    const std::string from = start["hints"][0][0];
    const int index = start["hints"][0][1];
    const std::string to = start["hints"][0][2];
    const nlohmann::json& card = Pile(start, from)["cards"][index];
    Platform::HeadlessDriver& driver = *_runner->Driver();

    const Platform::Vector2 grip = CentreOf(card);
    const Platform::Vector2 finger = grip + Platform::Vector2{0, -40};
    driver.PointerDown(grip);
    driver.PointerMove(finger);
    // The finger stays on the same pixel while the window changes shape under it.
    const Platform::Vector2 fingerPixels = Platform::Canvas::WorldToScreen(finger);
    driver.Resize(1920, 1080);
    driver.Frames(3);
    // The card still follows the finger, which takes it over the target pile; once it lands the table is laid out
    // for the new screen.
    const nlohmann::json turned = Dump();
    const nlohmann::json& target = Pile(turned, to);
    const Platform::Vector2 move = CentreOf(target["cards"].empty() ? target : target["cards"].back()) -
                                   CentreOf(Pile(turned, from)["cards"][index]);
    const Platform::Vector2 over = Platform::Canvas::ScreenToWorld(fingerPixels) + move;
    driver.PointerMove(over);
    driver.PointerUp(over);
    Run("wait 1");

    const nlohmann::json dropped = Dump();
    ASSERT_FALSE(Pile(dropped, to)["cards"].empty()) << from << " to " << to;
    EXPECT_EQ(Pile(dropped, to)["cards"].back()["number"], card["number"]) << from << " to " << to;
    EXPECT_EQ(dropped["moves"], 1);
    ExpectLaidOut(dropped);
    const nlohmann::json& cell = Pile(dropped, "Column 0")["cards"][0]["rect"];
    EXPECT_GT(cell[2].get<float>(), Pile(start, "Column 0")["cards"][0]["rect"][2].get<float>() * 0.75f * 1.1f)
        << "the cards grew with the wide table";
}

// Lowest and highest world y of an active object's rectangle.
std::pair<float, float> HeightOf(const std::string& path)
{
    const Platform::GameObject* object = Platform::GameObject::Find(path);
    if (object == nullptr)
    {
        ADD_FAILURE() << "no active " << path;
        return {0, 0};
    }
    const auto corners = object->Transform().GetWorldCorners();
    return {corners[0].y, corners[1].y};
}

TEST_F(ScenarioTest, TheRulesAndStatisticsWindowsFitBetweenTheBarsOnEveryScreen)
{
    Launch("Klondike");
    for (const char* size : {"1080x1920", "1536x2048", "1920x1080", "2560x1440", "1440x1080", "1080x2400"})
    {
        for (const auto& [open, layer, close] :
             {std::tuple{"SettingLayerRuleBtn", "RuleLayer", "RuleBackBtn"},
              std::tuple{"StatisticBtn", "StatisticLayer", "StatisticLayerCloseBtn"}})
        {
            SCOPED_TRACE(std::string(size) + " " + layer);
            Run(std::string("resize ") + size + "\ntap SettingBtn\nwait 1\ntap " + open + "\nwait 1");
            const auto [panelBottom, panelTop] = HeightOf(std::string(layer) + "/Panel");
            const float barTop = HeightOf("TopBar").first;
            const float barBottom = HeightOf("BottomPanel").second;
            EXPECT_LE(panelTop, barTop + 0.5f);
            EXPECT_GE(panelBottom, barBottom - 0.5f); // the bar stands on the banner while one is shown
            EXPECT_GT(panelTop - panelBottom, (barTop - barBottom) * 0.6f) << "the window keeps a readable size";
            Run(std::string("tap ") + close + "\nwait 1\ntap SettingLayerCloseBtn\nwait 1");
        }
    }
}

TEST_F(ScenarioTest, TheDumpGivesEachCardsRectangleInWindowPixelsAndTheWindowSize)
{
    Launch("Klondike");
    Run("resize 1080x1920");
    // On the reference screen a canvas unit is a pixel: the stock lies in the top row's last slot, under the bar.
    nlohmann::json dump = Dump();
    EXPECT_EQ(dump["window"], nlohmann::json({1080, 1920}));
    EXPECT_EQ(Pile(dump, "Stock")["cards"].back()["rect"], nlohmann::json({920, 178, 140, 196}));
    // Half the size, half the pixels.
    Run("resize 540x960");
    dump = Dump();
    EXPECT_EQ(dump["window"], nlohmann::json({540, 960}));
    EXPECT_EQ(Pile(dump, "Stock")["cards"].back()["rect"], nlohmann::json({460, 89, 70, 98}));
}

TEST_F(ScenarioTest, ALandscapeKlondikeCardIsLargeEnoughToRead)
{
    Launch("Klondike");
    for (const auto& [size, width] : {std::pair{"1920x1080", 124.0f}, std::pair{"1536x2048", 180.0f}})
    {
        Run(std::string("resize ") + size);
        EXPECT_GE(Pile(Dump(), "Stock")["cards"].back()["rect"][2].get<float>(), width) << size;
    }
}

TEST_F(ScenarioTest, ResizeRefusesASizeOutsideTheBounds)
{
    Launch("Klondike");
    ScriptRunner script(*_runner);
    for (const char* line : {"resize 99x500", "resize 1080", "resize wide", "resize 20000x1000"})
    {
        std::string error;
        EXPECT_FALSE(script.Execute(line, &error)) << line;
        EXPECT_NE(error.find("WIDTHxHEIGHT"), std::string::npos) << error;
    }
}

} // namespace
