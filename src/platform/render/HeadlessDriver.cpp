/*
 * Drives the engine without a window, in steps of a fixed frame time. Pointer, key and text calls
 * queue their input first and then run a frame through Frames, which runs nothing more once a quit
 * is requested. Points come in as world coordinates and are turned into screen ones by Canvas
 * before they are queued. The renderer is made at the first Screenshot or GetRenderer call; until
 * then only the size is kept here and in the engine.
 */
#include "platform/render/HeadlessDriver.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"

#include <cmath>
#include <cstdlib>

namespace Platform
{

namespace
{

// A first step this long gets a drag past the event system's threshold at once.
constexpr float FIRST_DRAG_STEP_PIXELS = 12;

} // namespace

// The frame time must stay above zero because Wait divides by it, so anything else becomes 1/60 s;
// each side is at least one pixel.
HeadlessDriver::HeadlessDriver(int widthPixels, int heightPixels, float frameTime)
    : _frameTime(frameTime > 0 ? frameTime : 1.0f / 60.0f), _width(std::max(1, widthPixels)),
      _height(std::max(1, heightPixels))
{
    Engine::SetScreenSize(_width, _height);
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::Resize(int widthPixels, int heightPixels)
{
    _width = std::max(1, widthPixels);
    _height = std::max(1, heightPixels);
    // With no renderer yet, the stored size is enough: the renderer is created with it later.
    if (_renderer)
    {
        _renderer->Resize(_width, _height);
    }
    Engine::SetScreenSize(_width, _height);
    Frames(1);
}

void HeadlessDriver::Frames(int count)
{
    // A quit (the game's exit, or a termination signal) ends a long wait, so the app can close and save.
    for (int i = 0; i < count && !Application::IsQuitRequested(); ++i)
    {
        Engine::Frame(_frameTime);
    }
}

// Rounds up to whole frames: at 1/60 s, 0.02 s is 1.2 frames and runs 2.
void HeadlessDriver::Wait(float seconds)
{
    if (seconds <= 0)
    {
        return;
    }
    // A small tolerance, so 1 s at 1/60 s is 60 frames and not 61.
    Frames(static_cast<int>(std::ceil(seconds / _frameTime - 1e-3f)));
}

void HeadlessDriver::PointerDown(Vector2 world, int pointerId)
{
    Input::QueuePointer(PointerAction::Down, Canvas::WorldToScreen(world), pointerId);
    Frames(1);
}

void HeadlessDriver::PointerMove(Vector2 world, int pointerId)
{
    Input::QueuePointer(PointerAction::Move, Canvas::WorldToScreen(world), pointerId);
    Frames(1);
}

void HeadlessDriver::PointerUp(Vector2 world, int pointerId)
{
    Input::QueuePointer(PointerAction::Up, Canvas::WorldToScreen(world), pointerId);
    Frames(1);
}

// Press and release fall in separate frames, so a tap takes two.
void HeadlessDriver::TapAt(Vector2 world)
{
    PointerDown(world);
    PointerUp(world);
}

void HeadlessDriver::Drag(Vector2 fromWorld, Vector2 toWorld, int steps)
{
    DragPath(fromWorld, toWorld, steps, false);
}

void HeadlessDriver::DragCarrying(Vector2 fromWorld, Vector2 toWorld, int steps)
{
    DragPath(fromWorld, toWorld, steps, true);
}

void HeadlessDriver::Type(const std::string& text)
{
    Input::QueueText(text);
    Frames(1);
}

// Dragging 100 pixels to the right in 5 steps moves to 20, 40, 60, 80 and 100. Carrying, the first
// step is 12 and the end shifts by as much, giving 12, 37, 62, 87 and 112. The release comes at
// the last point, in a frame of its own.
void HeadlessDriver::DragPath(Vector2 fromWorld, Vector2 toWorld, int steps, bool carry)
{
    steps = std::max(1, steps);
    const Vector2 from = Canvas::WorldToScreen(fromWorld);
    const Vector2 to = Canvas::WorldToScreen(toWorld);
    const Vector2 path = to - from;
    const float length = path.Magnitude();
    Vector2 end = to;
    Input::QueuePointer(PointerAction::Down, from, 0);
    Frames(1);
    // A drag that goes nowhere is only a press and a release; the division by the length below
    // needs it above zero.
    if (length > 0)
    {
        // Carrying, the step past the threshold is as short as it can be: the finger has to go on that much further.
        const float stepLength = carry ? 0.0f : length / static_cast<float>(steps);
        // Capped at the length, so a drag shorter than the threshold step does not start beyond
        // its target.
        const float first = std::min(length, std::max(stepLength, FIRST_DRAG_STEP_PIXELS));
        const Vector2 start = from + path * (first / length);
        if (carry)
        {
            end = to + (start - from);
        }
        for (int i = 0; i < steps; ++i)
        {
            // A single step goes straight to the end, which also keeps steps - 1 from being a zero
            // divisor.
            const float t = steps == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(steps - 1);
            Input::QueuePointer(PointerAction::Move, start + (end - start) * t, 0);
            Frames(1);
        }
    }
    Input::QueuePointer(PointerAction::Up, end, 0);
    Frames(1);
}

// False when no object has the path; then nothing is queued and no frame runs.
bool HeadlessDriver::Tap(std::string_view path)
{
    GameObject* object = GameObject::Find(path);
    if (object == nullptr)
    {
        return false;
    }
    TapAt(CenterOf(*object));
    return true;
}

void HeadlessDriver::Key(KeyCode key, KeyModifiers held)
{
    Input::QueueKey(key, held);
    Frames(1);
}

void HeadlessDriver::Touches(int count)
{
    Input::SetTouchCount(count);
    Frames(1);
    // Reset without running a frame, so the count holds for just the one above.
    Input::SetTouchCount(0);
}

void HeadlessDriver::Pause()
{
    Engine::SetPaused(true);
    Frames(1);
}

void HeadlessDriver::Resume()
{
    Engine::SetPaused(false);
    Frames(1);
}

void HeadlessDriver::Blur()
{
    Engine::SetFocus(false);
    Frames(1);
}

void HeadlessDriver::Focus()
{
    Engine::SetFocus(true);
    Frames(1);
}

bool HeadlessDriver::Screenshot(const std::filesystem::path& file)
{
    if (!_renderer)
    {
        _renderer = Renderer::CreateOffscreen(_width, _height);
        if (!_renderer)
        {
            return false;
        }
    }
    // Draws the state as it stands; no engine frame runs, so taking a picture does not advance the
    // game.
    _renderer->RenderFrame();
    return _renderer->SavePng(file);
}

// Shares its renderer with Screenshot, but a reference cannot report failure, so here a failed
// creation ends the process.
Renderer& HeadlessDriver::GetRenderer()
{
    if (!_renderer)
    {
        _renderer = Renderer::CreateOffscreen(_width, _height);
        if (!_renderer)
        {
            // An offscreen surface only fails when memory is gone; there is nothing to draw into.
            Debug::LogError("the offscreen renderer cannot be made");
            std::abort();
        }
    }
    return *_renderer;
}

// The mean of the corners, which is the middle even when the object is rotated; the divisor counts
// on there being four.
Vector2 HeadlessDriver::CenterOf(const GameObject& object)
{
    const auto corners = object.Transform().GetWorldCorners();
    Vector2 sum;
    for (const Vector3& corner : corners)
    {
        sum = sum + corner.XY();
    }
    return sum / 4.0f;
}

} // namespace Platform
