#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace Platform
{

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    ~Toggle() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on); // notifies listeners when the value changes
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    // Shown while the toggle is on (the check mark).
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;
    void Press();

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group; // the group may go first when both are destroyed
    Graphic* _checkGraphic = nullptr;
    Event<bool> _onValueChanged;
};

} // namespace Platform
