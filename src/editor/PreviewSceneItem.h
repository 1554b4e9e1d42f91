#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Kerrowan
{

// One button of the developer scene menu; the button's picture shows the entry's icon.
class PreviewSceneItem : public Platform::Component
{
public:
    Platform::Ref<Platform::Button> Btn;
    Platform::Ref<Platform::Text> Txt;
};

} // namespace Kerrowan
