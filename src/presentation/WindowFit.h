#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>

namespace Platform
{
class RectTransform;
}

namespace Kerrowan::Controller
{

// Keeps a window's panel between the scene's bars on any screen: on a screen too short for it the whole window
// layer shrinks until the panel fits, and the panel is centred in the room between the bars. On a landscape screen
// a window may take a wider, lower shape of its own (a long text reflows into it). The component sits on the
// layer; the panel's own scale belongs to its appear and disappear animation.
class WindowFit : public Platform::Component
{
public:
    Platform::RectTransform* Panel = nullptr;
    float TopReserve = 0;    // canvas units kept free at the top of the safe area (a bar)
    float BottomReserve = 0; // and at the bottom
    float Margin = 20;       // between the panel and a bar
    // The panel's size on a portrait screen (taken when first laid out) and on a landscape one (0: the same).
    Platform::Vector2 WideSize{0, 0};
    // Told the shape each time the panel takes one (true: the wide one), so the window can rearrange its content.
    std::function<void(bool wide)> OnShape;

    void Start() override;
    void Update() override;

    // Lays the layer out for the screen as it is.
    void Fit();

private:
    Platform::Vector2 _portraitSize{0, 0};
    Platform::Vector2 _panelOffset{0, 0};
    Platform::Vector2 _fittedCanvas{-1, -1};
};

} // namespace Kerrowan::Controller
