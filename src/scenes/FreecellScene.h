#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The FreeCell table: four free-cell slots and four foundations in the top row, eight columns below, with the
// shared frame and windows. Only the free cells in play are shown.
class FreecellScene
{
public:
    static constexpr float CARD_WIDTH = 124;
    static constexpr float CARD_HEIGHT = 174;
    static constexpr float GAP = 8;

    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
