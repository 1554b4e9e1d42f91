#pragma once

#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace Kerrowan
{

// One entry of the developer scene menu.
struct PreviewScene
{
    std::shared_ptr<Platform::Sprite> Icon;
    std::string Name;  // shown on the button
    std::string Scene; // the scene it loads
};

} // namespace Kerrowan
