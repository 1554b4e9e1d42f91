#pragma once

namespace Kerrowan
{

// Registers every scene of the game with the scene manager by name, and the popups the scenes open by name. Safe to
// call again (a restart).
void RegisterAllScenes();

} // namespace Kerrowan
