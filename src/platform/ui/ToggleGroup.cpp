/*
 * Keeps a list of toggles, each at most once, and switches the others off when one turns on.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Platform
{

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end())
    {
        _toggles.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    std::erase(_toggles, toggle);
}

// When B turns on through Toggle::Set while A is on, B's value is still off here, so A's listeners
// run with neither on.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback)
{
    for (Toggle* other : _toggles)
    {
        if (other != toggle && other->IsOn())
        {
            other->Set(false, sendCallback);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

} // namespace Platform
