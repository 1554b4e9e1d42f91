#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The game chooser: logo, one tile per game and the best score.
class HomeScene
{
public:
    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
