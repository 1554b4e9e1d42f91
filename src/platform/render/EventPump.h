#pragma once

#include <cstdint>
#include <map>

union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace Platform
{

class Renderer;

// Translates SDL's events into the engine's input and lifecycle calls.
//
// A phone sends the app to the background and back, ends it, or warns that memory runs low; each reaches the game as
// the desktop's focus and pause events do, so a game under way is saved on the way to the background exactly as a
// desktop quit saves it, and the snapshot written for that is dropped on the way back. The back key is Escape.
// Every finger down gets a pointer of its own, so touches with several fingers reach the event system.
class EventPump
{
public:
    explicit EventPump(Renderer& renderer) : _renderer(renderer) {}

    void Handle(const SDL_Event& event);
    // False once the window was closed or the system ended the app.
    bool Running() const { return _running; }

private:
    void HandleFinger(const SDL_TouchFingerEvent& finger, std::uint32_t type);
    void HandleWindow(const SDL_WindowEvent& window);

    Renderer& _renderer;
    std::map<std::int64_t, int> _fingers; // SDL finger id to pointer id
    bool _running = true;
};

} // namespace Platform
