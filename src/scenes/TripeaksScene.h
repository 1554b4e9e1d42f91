#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The TriPeaks table: the layout area, the waste and the stock below it, with the shared frame and windows and the
// layouts window reached from the new-game window.
class TripeaksScene
{
public:
    static constexpr float CARD_WIDTH = 104;
    static constexpr float CARD_HEIGHT = 146;
    static constexpr float LAYOUT_WIDTH = 1060;
    static constexpr float LAYOUT_HEIGHT = 700;

    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
