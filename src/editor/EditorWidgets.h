#pragma once

#include "editor/EditorInputField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace Kerrowan
{

// The colours of the developer tools.
struct EditorPalette
{
    static constexpr Platform::Color Create = Platform::Color::Hex(0x2E9E5B);
    static constexpr Platform::Color Change = Platform::Color::Hex(0x3B7DD8);
    static constexpr Platform::Color Quiet = Platform::Color::Hex(0x6B7785);
    static constexpr Platform::Color Danger = Platform::Color::Hex(0xC8453B);
    static constexpr Platform::Color Keep = Platform::Color::Hex(0xD9822B);
    static constexpr Platform::Color Picture = Platform::Color::Hex(0x8E5BD9);
    static constexpr Platform::Color Ink = Platform::Color::Hex(0x1F2933);
    static constexpr Platform::Color SoftInk = Platform::Color::Hex(0x66707A);
    static constexpr Platform::Color Gold = Platform::Color::Hex(0xF5B82E);
    static constexpr Platform::Color Shade = Platform::Color::Hex(0x06140C, 0.55f);
};

// Builds the pieces of the developer scenes, placed by their top-left corner in the parent (x right, y down).
class EditorWidgets
{
public:
    static Platform::GameObject* Box(const std::string& name, Platform::GameObject* parent, Platform::Vector2 topLeft,
                                     Platform::Vector2 size);
    static Platform::GameObject* Fill(const std::string& name, Platform::GameObject* parent, float inset = 0);
    // A picture by resource path (a plain colour when the path is empty), nine-sliced when border > 0.
    static Platform::Image* Picture(Platform::GameObject* object, const std::string& sprite, Platform::Color color,
                                    float border = 0);
    // A one-line label filling a new child of `parent`, shrunk to fit.
    static Platform::Text* Label(const std::string& name, Platform::GameObject* parent, const std::string& text,
                                 float fontSize, Platform::Color color, bool bold = false,
                                 Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
    // A rounded button with a caption, named after the command it runs.
    static Platform::Button* Command(const std::string& name, Platform::GameObject* parent, Platform::Vector2 topLeft,
                                     Platform::Vector2 size, const std::string& caption, Platform::Color color,
                                     std::function<void()> run);
    // A white text box with its caption on the left.
    static EditorInputField* Field(const std::string& name, Platform::GameObject* parent, Platform::Vector2 topLeft,
                                   Platform::Vector2 size, const std::string& caption, float captionWidth);
    // The root of a developer scene over the whole canvas, on the green table cloth.
    static Platform::GameObject* SceneRoot(const std::string& name);
    // A frame of four bars just inside the parent's edges.
    static void Frame(Platform::GameObject* parent, float thickness, Platform::Color color);
};

} // namespace Kerrowan
