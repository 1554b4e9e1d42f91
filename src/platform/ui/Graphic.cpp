/*
 * Keeps the shared list of graphics whose look changed, which a flag on each graphic holds free of
 * duplicates, and does the default rectangle hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <utility>

namespace Platform
{

namespace
{
std::vector<Graphic*>& RestyledGraphics()
{
    static std::vector<Graphic*> graphics;
    return graphics;
}
} // namespace

Graphic::~Graphic()
{
    if (_restyleNoted)
    {
        // The list holds plain pointers, so a graphic has to leave it before it is gone.
        std::erase(RestyledGraphics(), this);
    }
}

void Graphic::NoteRestyled()
{
    _restyleNoted = true;
    RestyledGraphics().push_back(this);
}

std::vector<Graphic*> Graphic::TakeRestyled()
{
    std::vector<Graphic*> taken = std::exchange(RestyledGraphics(), {});
    for (Graphic* graphic : taken)
    {
        // With the flag cleared, the next change lists the graphic again.
        graphic->_restyleNoted = false;
    }
    return taken;
}

bool Graphic::Raycast(Vector2 world) const
{
    const RectTransform& rect = Owner()->Transform();
    return rect.LocalRect().Contains(rect.InverseTransformPoint(world));
}

} // namespace Platform
