/*
 * Adds a select-all state to the base input field: a tap sets it when the focused field has text,
 * and the next key empties the text before the base class handles that key.
 */
#include "editor/EditorInputField.h"

#include "platform/ui/Input.h"

namespace Kerrowan
{

void EditorInputField::OnPointerClick(Platform::PointerEventData& data)
{
    InputField::OnPointerClick(data);
    _textSelected = IsFocused() && !GetText().empty();
}

void EditorInputField::Update()
{
    if (!IsFocused())
    {
        _textSelected = false;
    }
    else if (_textSelected &&
             (!Platform::Input::InputString().empty() || Platform::Input::GetKeyDown(Platform::KeyCode::Backspace)))
    {
        // The first key replaces the selected text; a Backspace removes it all.
        _textSelected = false;
        SetText("");
    }
    // Has to follow the clearing, so that typed characters land in an empty text.
    InputField::Update();
    if (Box)
    {
        Box->SetColor(!IsFocused() ? IdleColor : _textSelected ? SelectedTextColor : FocusedColor);
    }
}

} // namespace Kerrowan
