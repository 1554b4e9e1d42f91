#pragma once

#include <string>

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The "DevMenu" scene: a button with an icon and a name for every other scene of the app, and the overlay that is
// shown over a scene opened from it.
class DevMenuScene
{
public:
    static constexpr const char* NAME = "DevMenu";

    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
