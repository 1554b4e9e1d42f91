#pragma once

#include "platform/core/Component.h"

namespace Platform
{
class RectTransform;
}

namespace Kerrowan::Controller
{

// A layout element with one placement per hand; the rules engine copies one of them onto RectRoot.
class HandOrientationElement : public Platform::Component
{
public:
    Platform::RectTransform* RectRoot = nullptr;          // the element itself
    Platform::RectTransform* LeftTransformRef = nullptr;  // placement for the left hand
    Platform::RectTransform* RightTransformRef = nullptr; // placement for the right hand
};

} // namespace Kerrowan::Controller
