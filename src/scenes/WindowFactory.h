#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <functional>
#include <string>

namespace Kerrowan
{

// The colours every scene shares.
struct Palette
{
    static constexpr Platform::Color Accent = Platform::Color::Hex(0x2E9E5B);    // primary buttons
    static constexpr Platform::Color Secondary = Platform::Color::Hex(0x3B7DD8); // second choice
    static constexpr Platform::Color Neutral = Platform::Color::Hex(0x8A94A3);   // close / no
    static constexpr Platform::Color Ink = Platform::Color::Hex(0x1F2933);       // text on panels
    static constexpr Platform::Color SoftInk = Platform::Color::Hex(0x52606D);
    static constexpr Platform::Color Gold = Platform::Color::Hex(0xF5B82E);
    static constexpr Platform::Color Bar = Platform::Color::Hex(0x0B1F14, 0.55f);
};

// How every change of scene looks: half a second darkening to the felt's darkest green, half a second brightening.
struct SceneFade
{
    static constexpr float SECONDS = 1;
    static constexpr Platform::Color COLOR = Platform::Color::Hex(0x04100A);
};

// The pieces of one window layer.
struct WindowParts
{
    Platform::GameObject* Layer = nullptr; // full screen: backdrop + panel; carries the window animator
    Platform::GameObject* Panel = nullptr; // the rounded card in the middle
    Platform::Text* Title = nullptr;
    Platform::Text* Body = nullptr;
};

// Builds UI pieces: images, labels, buttons, toggles and animated window layers.
class WindowFactory
{
public:
    static Platform::GameObject* CreateObject(const std::string& name, Platform::GameObject* parent);
    // A panel named "SafeArea" that keeps to the screen's safe area; `parent` must span the whole screen.
    static Platform::GameObject* CreateSafeArea(Platform::GameObject* parent);
    // A fixed-size rectangle anchored at one point of the parent.
    static Platform::GameObject* CreatePlaced(const std::string& name, Platform::GameObject* parent,
                                              Platform::Vector2 anchor, Platform::Vector2 pivot,
                                              Platform::Vector2 position, Platform::Vector2 size);
    // A picture by resource path; a plain colour when the path is empty. Sliced when border > 0.
    static Platform::Image* AddImage(Platform::GameObject* object, const std::string& spritePath,
                                     Platform::Color color = Platform::Color::White(), float border = 0);
    static Platform::Text* AddLabel(Platform::GameObject* object, const std::string& text, float fontSize,
                                    Platform::Color color = Platform::Color::White(), bool bold = false,
                                    Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    // A label filling its own new child of `parent`.
    static Platform::Text* CreateLabel(const std::string& name, Platform::GameObject* parent, const std::string& text,
                                       float fontSize, Platform::Color color = Platform::Color::White(),
                                       bool bold = false,
                                       Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    // A rounded button with a caption; a click plays the button sound, then runs onClick.
    static Platform::Button* CreateButton(const std::string& name, Platform::GameObject* parent,
                                          const std::string& caption, Platform::Color color,
                                          std::function<void()> onClick, Platform::Vector2 size = {360, 120});
    // A radio choice: ring picture, dot when on, caption to the right.
    static Platform::Toggle* CreateToggle(const std::string& name, Platform::GameObject* parent,
                                          const std::string& caption, Platform::ToggleGroup* group,
                                          Platform::Vector2 size = {420, 90});
    // Hooks the button sound and the handler onto an existing button.
    static void Bind(Platform::Button* button, std::function<void()> onClick);

    // A hidden window layer named `name` under `parent`: darkened backdrop that takes every touch, a centred panel
    // of the given height with title and body, and the shared Appear/Disappear animator.
    static WindowParts CreateWindow(const std::string& name, Platform::GameObject* parent, const std::string& title,
                                    const std::string& body, float panelHeight, float panelWidth = 920);
};

} // namespace Kerrowan
