#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// A stand-in home screen that exercises the engine: background, title, buttons, a toggle group, an animated
// window and a draggable tile. The game chooser replaces it.
class PlaceholderHomeScene
{
public:
    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
