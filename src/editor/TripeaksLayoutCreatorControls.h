#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Kerrowan
{

// The layout editor's input fields, texts and buttons that its commands read and write; set in the scene.
struct TripeaksLayoutCreatorControls
{
    Platform::Ref<Platform::InputField> XInput;
    Platform::Ref<Platform::InputField> YInput;
    Platform::Ref<Platform::InputField> LayerInput;
    Platform::Ref<Platform::InputField> LayoutIdInput;
    Platform::Ref<Platform::InputField> ExportPathInput;
    Platform::Ref<Platform::Text> CurrentLayoutText;
    Platform::Ref<Platform::Button> RemoveCardBtn;
    Platform::Ref<Platform::Button> DeselectAreaBtn; // may be absent
};

} // namespace Kerrowan
