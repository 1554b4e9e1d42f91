#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Input.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

class GameObject;
class Renderer;

// Steps the frame loop with a fixed frame time and feeds it synthetic input, so tests and scripted runs are
// deterministic and fast. It renders offscreen only when a screenshot is asked for.
class HeadlessDriver
{
public:
    HeadlessDriver(int widthPixels, int heightPixels, float frameTime = 1.0f / 60.0f);
    ~HeadlessDriver();

    void Frames(int count);
    void Wait(float seconds); // game time, in frames of the fixed frame time

    // Pointer input in world (canvas) units; each call runs one frame.
    void PointerDown(Vector2 world, int pointerId = 0);
    void PointerMove(Vector2 world, int pointerId = 0);
    void PointerUp(Vector2 world, int pointerId = 0);
    void TapAt(Vector2 world);
    // Press, move in steps past the drag threshold, release; runs several frames.
    void Drag(Vector2 fromWorld, Vector2 toWorld, int steps = 8);
    // The same for something that follows the finger from its first drag event on (a card): the finger goes on
    // past `toWorld` by the step that started the drag, so what it carries moves by the whole way and lands at
    // `toWorld`, not short of it over the pile beside the one aimed at.
    void DragCarrying(Vector2 fromWorld, Vector2 toWorld, int steps = 8);
    // Presses the centre of the active object whose path ends with `path`; false when there is none.
    bool Tap(std::string_view path);
    void Key(KeyCode key, KeyModifiers held = KeyModifiers::None);
    // Text typed on the keyboard in one frame (into the focused input field).
    void Type(const std::string& text);
    void Touches(int count);
    // The window takes a new size (pixels), then one frame runs, as after a resize event of a window.
    void Resize(int widthPixels, int heightPixels);

    void Pause();
    void Resume();
    void Blur();
    void Focus();

    bool Screenshot(const std::filesystem::path& file);
    Renderer& GetRenderer();
    float FrameTime() const { return _frameTime; }

    static Vector2 CenterOf(const GameObject& object);

private:
    void DragPath(Vector2 fromWorld, Vector2 toWorld, int steps, bool carry);

    float _frameTime;
    int _width;
    int _height;
    std::unique_ptr<Renderer> _renderer;
};

} // namespace Platform
