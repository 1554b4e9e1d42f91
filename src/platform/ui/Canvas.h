#pragma once

#include "platform/core/Math.h"

namespace Platform
{

// The one canvas every scene draws on. A scaler fits a reference area into the screen's safe area: 1080 x 1920 on
// a portrait screen, 1920 x 1440 on a landscape one, so bars, windows and text keep a readable size on either;
// wider or taller windows show more canvas around it.
class Canvas
{
public:
    static constexpr float REFERENCE_WIDTH = 1080; // portrait
    static constexpr float REFERENCE_HEIGHT = 1920;
    static constexpr float LANDSCAPE_REFERENCE_WIDTH = 1920;
    static constexpr float LANDSCAPE_REFERENCE_HEIGHT = 1440;

    static void SetScreenSize(int widthPixels, int heightPixels);
    static int ScreenWidth();
    static int ScreenHeight();
    static bool IsLandscape();                    // the safe area is wider than it is tall
    static Vector2 ReferenceSize();               // the reference area of the screen's orientation
    static float ScaleFactor();                   // pixels per canvas unit
    static Vector2 Size();                        // canvas units
    static Vector2 ScreenToWorld(Vector2 screen); // screen pixels (y up) → canvas units
    static Vector2 WorldToScreen(Vector2 world);

    // The part of the screen clear of cut-outs, rounded corners and system bars, in pixels (y up): the whole screen
    // on the desktop. It follows the screen's size: the backend (or a simulation) gives the pixels cut off each edge.
    static Rect SafeArea();
    static void SetSafeAreaInsets(float top, float bottom, float left, float right);
    static void SetSafeArea(Rect pixels); // the insets that leave this rectangle of the current screen
    static void ClearSafeArea();
};

} // namespace Platform
