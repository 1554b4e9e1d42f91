/*
 * Edits the selected field's text once per Update from the frame's input, passing the result
 * through SetText, which updates the text component before it tells the listeners.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

namespace Platform
{

void InputField::SetText(std::string text)
{
    // Update calls this on every focused frame, so without this check listeners would be told of
    // changes that did not happen.
    if (_text == text)
    {
        return;
    }
    _text = std::move(text);
    Refresh();
    _onValueChanged.Invoke(_text);
}

bool InputField::IsFocused() const
{
    return EventSystem::Selected() == Owner();
}

void InputField::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
    {
        EventSystem::SetSelected(Owner());
    }
}

void InputField::Update()
{
    if (!IsFocused())
    {
        return;
    }
    std::string edited = _text + Input::InputString();
    if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty())
    {
        // Remove one UTF-8 character, not one byte.
        size_t cut = edited.size() - 1;
        // Bytes of the form 10xxxxxx continue a character: for é (C3 A9) the cut steps back from
        // A9 to C3 and both go.
        while (cut > 0 && (static_cast<unsigned char>(edited[cut]) & 0xC0) == 0x80)
        {
            --cut;
        }
        edited.erase(cut);
    }
    SetText(edited);
    if (Input::GetKeyDown(KeyCode::Return))
    {
        EventSystem::SetSelected(nullptr);
        _onEndEdit.Invoke(_text);
    }
}

void InputField::Refresh()
{
    if (_textComponent != nullptr)
    {
        _textComponent->SetText(_text);
    }
}

} // namespace Platform
