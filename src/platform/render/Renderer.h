#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace Platform
{

class Scene;
class Sprite;

// Draws the canvas over SDL_Renderer: into a window, or into an offscreen software surface that needs no display.
// Sprite textures and rendered texts are cached.
class Renderer
{
public:
    static std::unique_ptr<Renderer> CreateOffscreen(int widthPixels, int heightPixels);
    // Null (with the reason in *error) when there is no display.
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int widthPixels, int heightPixels,
                                                  std::string* error);
    ~Renderer();

    int Width() const;
    int Height() const;
    bool IsWindow() const;
    SDL_Window* NativeWindow() const;               // null offscreen
    bool SetIcon(const std::filesystem::path& png); // window only; false (and a log line) when it cannot be read
    void Resize(int widthPixels, int heightPixels); // offscreen: a new surface; window: after the window changed

    // Clears, draws every loaded scene in drawing order, and presents.
    void RenderFrame(Color clearColor = Color::Black());
    bool SavePng(const std::filesystem::path& file);
    // Draws the scenes again (or only `only`) and writes one rectangle of the frame (pixels from the top-left, y down)
    // as a 24-bit RGB PNG; false (and a log line) when the rectangle leaves the frame or the file cannot be written.
    bool SaveRegionPng(const std::filesystem::path& file, int left, int top, int width, int height,
                       const Scene* only = nullptr);

    // Used by graphics while a frame is drawn. Corners are world points: bottom-left, top-left, top-right,
    // bottom-right. uv: u0, v0, u1, v1 of the sprite (0..1, v down).
    void DrawSprite(const Sprite* sprite, const std::array<Vector2, 4>& corners, Color color,
                    std::array<float, 4> uv = {0, 0, 1, 1});
    void DrawRect(const std::array<Vector2, 4>& corners, Color color);
    struct TextRequest
    {
        const std::string* String = nullptr;
        float FontSize = 40; // canvas units
        bool Bold = false;
        bool Wrap = true;
        bool BestFit = false;
        float LineSpacing = 1;
        TextAnchor Alignment = TextAnchor::MiddleCenter;
        Rect Box; // world rectangle (unrotated)
        Color TextColor;
    };
    void DrawText(const TextRequest& request);
    // Measures a text in canvas units (width of the longest line, total height).
    Vector2 MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth);
    void PushClip(Rect world);
    void PopClip();

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
