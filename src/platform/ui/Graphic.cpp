#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace Platform
{

bool Graphic::Raycast(Vector2 world) const
{
    const RectTransform& rect = Owner()->Transform();
    return rect.LocalRect().Contains(rect.InverseTransformPoint(world));
}

} // namespace Platform
