#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The game chooser: logo, one page per game (swiped, or picked in the tabs under them) and the best score; the back
// key asks whether to leave.
class HomeScene
{
public:
    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
