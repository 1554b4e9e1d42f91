#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// Developer scene: every face of one card front, every back, the pile pictures and the icons, on a table background.
class GalleryScene
{
public:
    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
