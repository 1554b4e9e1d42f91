#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The Spider table: eight places for completed runs, ten columns and the stock, with the shared frame and windows.
// Ten columns on the 1080-unit width make the cards narrower than in the other games.
class SpiderScene
{
public:
    static constexpr float CARD_WIDTH = 100;
    static constexpr float CARD_HEIGHT = 140;
    static constexpr float SIDE_MARGIN = 10;
    static constexpr float GAP = (1080 - 2 * SIDE_MARGIN - 10 * CARD_WIDTH) / 9;

    static void Build(Platform::Scene& scene);
    // Registers the scene as "Spider" and, once, the suit count's line in the automation state dump.
    static void Register();
};

} // namespace Kerrowan
