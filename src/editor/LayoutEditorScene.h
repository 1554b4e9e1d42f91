#pragma once

namespace Platform
{
class Scene;
}

namespace Kerrowan
{

// The "LayoutEditor" scene: the editing area (the TriPeaks layout area at the table's own scale, with a tray above it
// where new cards appear), the status line, and a panel with every command and input field. Portrait windows stack
// the two, landscape windows put them side by side.
class LayoutEditorScene
{
public:
    static void Build(Platform::Scene& scene);
};

} // namespace Kerrowan
