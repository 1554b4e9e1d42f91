#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Platform
{

class Text;

// A one-line text box: a tap focuses it, typed text and Backspace edit it, Return ends the edit.
class InputField : public Selectable, public IPointerClickHandler
{
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetTextComponent(Text* text) { _textComponent = text; }
    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }
    bool IsFocused() const;

    void OnPointerClick(PointerEventData& data) override;
    void Update() override;

private:
    void Refresh();

    std::string _text;
    Text* _textComponent = nullptr;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

} // namespace Platform
