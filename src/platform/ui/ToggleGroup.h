#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace Platform
{

class Toggle;

// Keeps exactly one toggle of the group on. When one turns on, the others turn off first,
// so the toggle switched off reports before the toggle switched on.
class ToggleGroup : public Component
{
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);
    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

private:
    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

} // namespace Platform
