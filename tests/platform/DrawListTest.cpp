#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Platform;

namespace
{

constexpr int SCREEN_WIDTH = 1000;
constexpr int SCREEN_HEIGHT = 1000;

// A copy of texture `id` at its own size into the rectangle (x, y, w, h), or scaled when `scaled`.
DrawOp Copy(std::uint64_t id, int x, int y, int w, int h, bool scaled = false)
{
    DrawOp op;
    op.Type = DrawOp::Kind::Copy;
    op.TextureId = id;
    op.Source = {0, 0, w, h};
    op.Target = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    op.Tint = {255, 255, 255, 255};
    op.ClipSafe = !scaled;
    op.Bounds = {x, y, w, h};
    return op;
}

DrawList ListOf(const std::vector<DrawOp>& ops)
{
    DrawList list;
    for (const DrawOp& op : ops)
    {
        list.Add(op, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    return list;
}

bool Covers(const std::vector<SDL_Rect>& damage, const SDL_Rect& area)
{
    // Every pixel of `area` lies in some rectangle.
    for (int y = area.y; y < area.y + area.h; ++y)
    {
        for (int x = area.x; x < area.x + area.w; ++x)
        {
            bool inside = false;
            for (const SDL_Rect& rect : damage)
            {
                inside = inside || (x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h);
            }
            if (!inside)
            {
                return false;
            }
        }
    }
    return true;
}

long long AreaOf(const std::vector<SDL_Rect>& damage)
{
    long long area = 0;
    for (const SDL_Rect& rect : damage)
    {
        area += static_cast<long long>(rect.w) * rect.h;
    }
    return area;
}

const DrawOp BACKGROUND = Copy(1, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
const DrawOp CARD_A = Copy(2, 100, 100, 50, 70);
const DrawOp CARD_B = Copy(3, 120, 110, 50, 70);
const DrawOp CARD_A_MOVED = Copy(2, 400, 500, 50, 70);
const DrawOp CLOCK = Copy(4, 800, 20, 80, 30);
const DrawOp CLOCK_TICKED = Copy(5, 800, 20, 80, 30);
const DrawOp PANEL_SCALED = Copy(6, 300, 300, 200, 200, true);

struct DamageCase
{
    std::string Name;
    std::vector<DrawOp> Before;
    std::vector<DrawOp> After;
    std::vector<SDL_Rect> MustCover; // pixels that may have changed
    long long MostArea;              // no more than this is redrawn

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.Name; }
};

class DrawListDamageTest : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DrawListDamageTest, RedrawsWhereTheFrameChangedAndLittleElse)
{
    const DamageCase& c = GetParam();
    const std::vector<SDL_Rect> damage = ListOf(c.After).Damage(ListOf(c.Before));
    for (const SDL_Rect& area : c.MustCover)
    {
        EXPECT_TRUE(Covers(damage, area))
            << "not redrawn: " << area.x << "," << area.y << " " << area.w << "x" << area.h;
    }
    EXPECT_LE(AreaOf(damage), c.MostArea);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DrawListDamageTest,
    ::testing::Values(
        DamageCase{"NothingChanged", {BACKGROUND, CARD_A, CARD_B, CLOCK}, {BACKGROUND, CARD_A, CARD_B, CLOCK}, {}, 0},
        DamageCase{
            "ClockTicked", {BACKGROUND, CARD_A, CLOCK}, {BACKGROUND, CARD_A, CLOCK_TICKED}, {CLOCK.Bounds}, 80 * 30},
        // The card's old place and its new one; the other card, which it covered, is redrawn from the list.
        DamageCase{"CardMoved",
                   {BACKGROUND, CARD_A, CARD_B},
                   {BACKGROUND, CARD_B, CARD_A_MOVED},
                   {CARD_A.Bounds, CARD_A_MOVED.Bounds},
                   2 * 50 * 70},
        // Same ops, other order: where they overlap the other one is on top now.
        DamageCase{"CardsSwappedPlaces",
                   {BACKGROUND, CARD_A, CARD_B},
                   {BACKGROUND, CARD_B, CARD_A},
                   {SDL_Rect{120, 110, 30, 60}},
                   2 * 50 * 70},
        DamageCase{"CardRemoved", {BACKGROUND, CARD_A, CLOCK}, {BACKGROUND, CLOCK}, {CARD_A.Bounds}, 50 * 70},
        // What is drawn over the change (the bar over a dragged card) stays where it was in the order.
        DamageCase{"CardMovedUnderTheBar",
                   {BACKGROUND, CARD_A, CARD_B, CLOCK},
                   {BACKGROUND, CARD_B, CARD_A_MOVED, CLOCK},
                   {CARD_A.Bounds, CARD_A_MOVED.Bounds},
                   2 * 50 * 70},
        // A scaled copy cannot be cut by a clip: the rectangle that touches it grows over all of it.
        DamageCase{"ChangeUnderAScaledPanel",
                   {BACKGROUND, PANEL_SCALED, Copy(7, 450, 450, 100, 100)},
                   {BACKGROUND, PANEL_SCALED, Copy(8, 450, 450, 100, 100)},
                   {PANEL_SCALED.Bounds, SDL_Rect{450, 450, 100, 100}},
                   250 * 250},
        DamageCase{"BackgroundChanged",
                   {BACKGROUND, CARD_A},
                   {Copy(9, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), CARD_A},
                   {BACKGROUND.Bounds},
                   static_cast<long long>(SCREEN_WIDTH) * SCREEN_HEIGHT}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.Name; });

TEST(DrawListTest, OpsOffTheScreenOrOutsideTheirClipAreLeftOut)
{
    DrawOp clipped = Copy(2, 100, 100, 50, 50);
    clipped.Clipped = true;
    clipped.Clip = {0, 0, 120, 1000};
    const DrawList list = ListOf({Copy(1, -200, 0, 100, 100), clipped, Copy(3, 1100, 0, 50, 50)});
    ASSERT_EQ(list.Ops().size(), 1u);
    const SDL_Rect bounds = list.Ops()[0].Bounds;
    EXPECT_EQ(bounds.x, 100);
    EXPECT_EQ(bounds.w, 20);
}

} // namespace
