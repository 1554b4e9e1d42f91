#pragma once

#include "platform/core/Component.h"

namespace Platform
{

// Clips the drawing and the hit test of the object's children to its rectangle.
class Mask : public Component
{
public:
    Mask() { SetDrawRole(DrawRole::Mask); }
};

} // namespace Platform
