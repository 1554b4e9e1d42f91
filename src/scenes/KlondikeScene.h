#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The Klondike table: four foundations, seven columns, waste and stock, with the shared frame and windows.
class KlondikeScene
{
public:
    static constexpr float CARD_WIDTH = 140;
    static constexpr float CARD_HEIGHT = 196;
    static constexpr float GAP = 10;

    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
