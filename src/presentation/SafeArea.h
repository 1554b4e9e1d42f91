#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace Kerrowan::Controller
{

// Keeps a panel inside the screen's safe area (clear of cut-outs and system bars): its anchors follow the safe area,
// as a fraction of the screen, whenever that changes. The panel's parent must span the whole screen.
class SafeArea : public Platform::Component
{
public:
    Platform::RectTransform* panel = nullptr; // its own layout rectangle, taken when created
    Platform::Rect lastSafeArea{0, 0, 0, 0};  // screen pixels, y up

    void Awake() override;
    void Update() override;

private:
    void Refresh();
    void ApplySafeArea(Platform::Rect area);
};

} // namespace Kerrowan::Controller
