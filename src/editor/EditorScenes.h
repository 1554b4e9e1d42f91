#pragma once

namespace Kerrowan
{

// Registers the developer scenes, "LayoutEditor" and "DevMenu", with the scene manager. Safe to call again.
void RegisterEditorScenes();

} // namespace Kerrowan
