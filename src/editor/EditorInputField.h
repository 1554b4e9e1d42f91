#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace Kerrowan
{

// A text field of the developer tools: a tap selects its whole text, so what is typed next replaces it (as a
// desktop field does on a double click), and its box shows whether it has the keyboard.
class EditorInputField : public Platform::InputField
{
public:
    Platform::Ref<Platform::Image> Box;
    Platform::Color IdleColor = Platform::Color::White();
    Platform::Color FocusedColor = Platform::Color::White();
    Platform::Color SelectedTextColor = Platform::Color::White(); // while the whole text is selected

    bool IsTextSelected() const { return _textSelected; }

    void OnPointerClick(Platform::PointerEventData& data) override;
    void Update() override;

private:
    bool _textSelected = false;
};

} // namespace Kerrowan
