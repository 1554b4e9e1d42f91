#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The first scene: the logo over the table felt, the four games' names, a loading line of suits and the version,
// with the splash's own behaviour, which moves on to "Home".
class SplashSceneBuilder
{
public:
    static constexpr const char* NAME = "Splash";
    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
