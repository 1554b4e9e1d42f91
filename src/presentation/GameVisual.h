#pragma once

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

class VisualiseElement;

// One group of theme choices (backgrounds, card backs or card fronts).
class GameVisual
{
public:
    std::vector<std::shared_ptr<Platform::Sprite>> Previews; // in tile order
    Platform::Ref<VisualiseElement> Current;
    std::vector<Platform::Ref<VisualiseElement>> Elements; // same order as Previews
    std::string VisualName;
    std::string DefaultName;
    std::string SaveName;
};

} // namespace Kerrowan::Controller
