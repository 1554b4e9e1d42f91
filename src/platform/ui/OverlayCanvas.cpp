/*
 * Lists the roots for drawing and hit testing by setting enabled overlays aside, sorting them and
 * appending them to the ordinary roots.
 */
#include "platform/ui/OverlayCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <utility>

namespace Platform
{

std::vector<GameObject*> OverlayCanvas::RootsInDrawingOrder()
{
    // Engine::Scenes() lists the objects kept across loads last.
    std::vector<GameObject*> roots;
    std::vector<std::pair<int, GameObject*>> overlays;
    for (Scene* scene : Engine::Scenes())
    {
        for (const auto& root : scene->Roots())
        {
            const auto* overlay = root->GetComponent<OverlayCanvas>();
            // A root whose overlay is disabled keeps its ordinary place among its scene's roots.
            if (overlay != nullptr && overlay->Enabled())
            {
                overlays.emplace_back(overlay->SortingOrder(), root.get());
            }
            else
            {
                roots.push_back(root.get());
            }
        }
    }
    // Stability settles ties by listing order: orders 5, 0, 5 become 0, the first 5, then the
    // second 5.
    std::stable_sort(overlays.begin(), overlays.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, root] : overlays)
    {
        roots.push_back(root);
    }
    return roots;
}

} // namespace Platform
