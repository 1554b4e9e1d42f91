#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace Kerrowan::Controller
{

// The statistics window's win rate: not one of the stored figures but read from them, so it follows every change
// of the record shown (a win, or the draw-one/draw-three selector) while the window is open.
class WinRateLabel : public Platform::Component
{
public:
    Platform::Ref<Platform::Text> Label; // set in the scene

    void OnEnable() override;
    void LateUpdate() override;

    // "42%": won games as a whole percentage of played games; "0%" before any game.
    static std::string Format(double rate);

private:
    void Refresh();
};

} // namespace Kerrowan::Controller
