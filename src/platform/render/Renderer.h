#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Platform
{

class Scene;
class Sprite;

// Draws the canvas over SDL_Renderer: into a window, or into an offscreen software surface that needs no display.
// Each frame lists its drawing calls first and draws only when the list differs from the last frame's; a target that
// keeps its pixels (the window's framebuffer with the software renderer) is redrawn only where they differ. Pictures
// are made into textures at the size they are shown, texts at the size they are set, and both are cached.
class Renderer
{
public:
    static std::unique_ptr<Renderer> CreateOffscreen(int widthPixels, int heightPixels);
    // Starts decoding, on the decoder's workers, the pictures the loaded scenes show, before any renderer needs them.
    static void DecodeAhead();
    // Null (with the reason in *error) when there is no display.
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int widthPixels, int heightPixels,
                                                  std::string* error);
    ~Renderer();

    int Width() const;
    int Height() const;
    bool IsWindow() const;
    SDL_Window* NativeWindow() const;       // null offscreen
    const std::string& Description() const; // which SDL renderer draws, for the log
    int RefreshRate() const;                // of the window's display, in frames per second
    void DisplayChanged();                  // the window went to another display, or its display changed mode
    // Offscreen: redraw only the rectangles that changed (as the software window does) instead of whole frames.
    void SetPartialRedraw(bool partial);
    // Off: every graphic is drawn from scratch each frame, and what the graphics keep of their last drawing is left
    // to the other renderer, whose frames this one then checks. On by default.
    void SetRepeatDrawings(bool repeat);
    bool SetIcon(const std::filesystem::path& png); // window only; false (and a log line) when it cannot be read
    void Resize(int widthPixels, int heightPixels); // offscreen: a new surface; window: after the window changed
    void Expose();                                  // the window was uncovered and shows its frame again
    void RedrawWhole();                             // the next frame is drawn whole

    // Lists every loaded scene's drawing in drawing order; clears and draws what changed, and presents it.
    // False when nothing changed, so nothing was drawn.
    bool RenderFrame(Color clearColor = Color::Black());
    bool SavePng(const std::filesystem::path& file);
    // Offscreen: the target's pixels (ARGB8888, rows top to bottom); empty for a window.
    std::vector<std::uint32_t> ReadPixels() const;

    // What the renderer did since it was made: for tests and benchmarks.
    struct Counters
    {
        long FramesDrawn = 0;      // frames in which something was drawn
        long long PixelsDrawn = 0; // the area redrawn, summed over the frames
        long TexturesMade = 0;     // of pictures and of texts
        long PicturesDecoded = 0;
        long SettledLayersMade = 0; // pictures of the settled part of the screen, copied from under what moves
        long DrawingsMade = 0;      // graphics drawn, summed over the frames
        long DrawingsRepeated =
            0;                  // of them, those whose drawing calls of the frame before were taken over as they were
        long FramesPatched = 0; // frames that were the last one with only the graphics whose look changed drawn
    };
    const Counters& Count() const;
    // Draws the scenes again (or only `only`) and writes one rectangle of the frame (pixels from the top-left, y down)
    // as a 24-bit RGB PNG; false (and a log line) when the rectangle leaves the frame or the file cannot be written.
    bool SaveRegionPng(const std::filesystem::path& file, int left, int top, int width, int height,
                       const Scene* only = nullptr);

    // Used by graphics while a frame is drawn. Corners are world points: bottom-left, top-left, top-right,
    // bottom-right. uv: u0, v0, u1, v1 of the sprite (0..1, v down). While `sizeChanging` (an animation scales it),
    // a texture made at another size is stretched instead of making one for each size on the way.
    void DrawSprite(const Sprite* sprite, const std::array<Vector2, 4>& corners, Color color,
                    std::array<float, 4> uv = {0, 0, 1, 1}, bool sizeChanging = false);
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
        // While an animation scales the text: its scale. It is set at the unscaled size (FontSize / Stretch, the
        // box likewise) and that texture is stretched, instead of setting it at every size on the way.
        float Stretch = 1;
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
