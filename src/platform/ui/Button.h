#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform
{

class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<>& OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for code and scripts that press the button without a pointer.
    void Press();

private:
    Event<> _onClick;
};

} // namespace Platform
