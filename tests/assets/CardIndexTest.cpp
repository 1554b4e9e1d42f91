/*
 * Measures the rank and suit in the corner of the card pictures, to make sure they stay readable
 * when cards overlap in a column. A face is loaded as a sprite, a flood fill gathers the connected
 * dark shapes of its upper-left region into boxes, and the tests compare those boxes with the
 * strip that stays visible. The shapes come sorted from left to right, and the tests depend on
 * that order to tell the suit from the rank.
 */
#include "platform/core/Application.h"
#include "platform/render/Resources.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int CARD_WIDTH = 280;
constexpr int CARD_HEIGHT = 392;
// A face-up card lying on another in a column leaves this much of the lower one visible.
constexpr int VISIBLE_STRIP = static_cast<int>(CARD_HEIGHT / 3.5);
// 280 / 5 gives 56 pixels.
constexpr int MIN_INDEX_HEIGHT = CARD_WIDTH / 5;

const char* const SUITS[] = {"spade", "heart", "club", "diamond"};

struct Box
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Both edges belong to the box, hence the 1: a single row of pixels has height 1.
    int Height() const { return Bottom - Top + 1; }
};

bool IsInk(const Platform::Sprite& card, int x, int y)
{
    const Platform::Color c = card.PixelAt(x, y);
    // Testing the darkest channel lets coloured ink count: a strong red has a high red value but
    // low green and blue. White and transparent pixels do not pass.
    return c.a > 0.5f && std::min({c.r, c.g, c.b}) < 0.55f;
}

// The connected ink shapes that start near the top of the card's upper-left part, left to right: the corner index.
std::vector<Box> IndexShapes(const Platform::Sprite& card, int regionWidth)
{
    const int height = VISIBLE_STRIP;
    // One flag per pixel, row after row; the index is y * regionWidth + x.
    std::vector<char> seen(static_cast<size_t>(regionWidth * height), 0);
    std::vector<Box> shapes;
    // The outer four rows and columns are skipped here and in the fill below, so ink at the card's
    // edge can neither start a shape nor join two.
    for (int y0 = 4; y0 < height; ++y0)
    {
        for (int x0 = 4; x0 < regionWidth; ++x0)
        {
            if (seen[static_cast<size_t>(y0 * regionWidth + x0)] || !IsInk(card, x0, y0))
            {
                continue;
            }
            Box box{x0, y0, x0, y0};
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            // Marked when it is put on the list, not when it is taken off, so no pixel is queued
            // twice.
            seen[static_cast<size_t>(y0 * regionWidth + x0)] = 1;
            while (!todo.empty())
            {
                const auto [x, y] = todo.back();
                todo.pop_back();
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
                // Only the four direct neighbours count; strokes that touch just at a corner
                // remain separate shapes.
                for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
                {
                    // The bounds are tested first because the flag lookup after them would
                    // otherwise read outside the array.
                    if (nx < 4 || ny < 4 || nx >= regionWidth || ny >= height ||
                        seen[static_cast<size_t>(ny * regionWidth + nx)] || !IsInk(card, nx, ny))
                    {
                        continue;
                    }
                    seen[static_cast<size_t>(ny * regionWidth + nx)] = 1;
                    todo.emplace_back(nx, ny);
                }
            }
            // Keeps shapes that begin above row 56, half of the 112-row strip; what starts lower
            // is not taken as part of the index.
            if (box.Top < VISIBLE_STRIP / 2)
            {
                shapes.push_back(box);
            }
        }
    }
    std::sort(shapes.begin(), shapes.end(), [](const Box& a, const Box& b) { return a.Left < b.Left; });
    return shapes;
}

Box Union(std::vector<Box>::const_iterator from, std::vector<Box>::const_iterator to)
{
    // The first box is read before the loop, so the range must not be empty.
    Box all = *from;
    for (auto it = from; it != to; ++it)
    {
        all = {std::min(all.Left, it->Left), std::min(all.Top, it->Top), std::max(all.Right, it->Right),
               std::max(all.Bottom, it->Bottom)};
    }
    return all;
}

std::shared_ptr<Platform::Sprite> Face(const std::string& front, const char* suit, int rank)
{
    return Platform::Resources::LoadSprite("Sprites/Cards/" + front + "/" + suit + std::to_string(rank));
}

class CardIndexTest : public testing::Test
{
protected:
    void SetUp() override { Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR); }
    void TearDown() override { Platform::Resources::ClearCache(); }
};

TEST_F(CardIndexTest, ClassicFacesShowRankAndSuitAFifthOfTheCardWideInsideTheVisibleStrip)
{
    for (const std::string front : {"Classic", "FourColor"})
    {
        for (const char* suit : SUITS)
        {
            for (int rank = 1; rank <= 13; ++rank)
            {
                SCOPED_TRACE(front + "/" + suit + std::to_string(rank));
                const auto card = Face(front, suit, rank);
                ASSERT_NE(card, nullptr);
                // Searches the left 196 of the 280 columns.
                const std::vector<Box> shapes = IndexShapes(*card, CARD_WIDTH * 7 / 10);
                ASSERT_GE(shapes.size(), 2u) << "a rank and a suit side by side";
                // The rightmost shape is taken as the suit and all those before it as the rank, so
                // the two digits of a 10 merge into one box.
                const Box rankBox = Union(shapes.begin(), shapes.end() - 1);
                const Box suitBox = shapes.back();
                EXPECT_GE(rankBox.Height(), MIN_INDEX_HEIGHT);
                EXPECT_GE(suitBox.Height(), MIN_INDEX_HEIGHT);
                EXPECT_LT(rankBox.Right, suitBox.Left);
                // The scan ends at row 111, so a shape reaching that row may go on below it.
                // Ending at row 110 or higher shows that the whole shape was seen.
                EXPECT_LT(std::max(rankBox.Bottom, suitBox.Bottom), VISIBLE_STRIP - 1) << "cut off by the next card";
            }
        }
    }
}

TEST_F(CardIndexTest, LargeFaceKeepsTheTallerRank)
{
    for (const char* suit : SUITS)
    {
        for (int rank = 1; rank <= 13; ++rank)
        {
            SCOPED_TRACE(std::string(suit) + std::to_string(rank));
            const auto classic = Face("Classic", suit, rank);
            const auto large = Face("Large", suit, rank);
            ASSERT_NE(classic, nullptr);
            ASSERT_NE(large, nullptr);
            const std::vector<Box> classicShapes = IndexShapes(*classic, CARD_WIDTH * 7 / 10);
            // Only the left 140 columns are searched, and all shapes found there are measured
            // together.
            const std::vector<Box> largeShapes = IndexShapes(*large, CARD_WIDTH / 2);
            ASSERT_GE(classicShapes.size(), 2u);
            ASSERT_FALSE(largeShapes.empty());
            const Box classicRank = Union(classicShapes.begin(), classicShapes.end() - 1);
            const Box largeRank = Union(largeShapes.begin(), largeShapes.end());
            // More than a tenth taller, in whole pixels: a classic rank of 56 gives a bound of 61,
            // so the large one needs at least 62.
            EXPECT_GT(largeRank.Height(), classicRank.Height() * 11 / 10);
        }
    }
}

} // namespace
