#pragma once

#include "game/WinnableState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace Kerrowan::Controller
{

// The quiet mark of the top bar: a small badge with a sign and a word under it for "can this still be won?".
class WinnableMark : public Platform::Component
{
public:
    // Scene wiring: the object shown while the mark says something, its sign and the word under it.
    void SetParts(Platform::GameObject* shown, Platform::Text* sign, Platform::Text* caption);

    void Show(WinnableState state);
    WinnableState Shown() const { return _shown; }

    // The automation dump's name of a state: "hidden", "checking", "winnable", "noWinningLine", "unknown".
    static std::string Name(WinnableState state);

private:
    Platform::Ref<Platform::GameObject> _shownObject;
    Platform::Ref<Platform::Text> _sign;
    Platform::Ref<Platform::Text> _caption;
    WinnableState _shown = WinnableState::Hidden;
};

} // namespace Kerrowan::Controller
