#include "platform/render/EventPump.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Input.h"

#include <SDL.h>

#include <algorithm>

namespace Platform
{

namespace
{

KeyCode MapKey(SDL_Keycode key)
{
    switch (key)
    {
    case SDLK_a:
        return KeyCode::A;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_z:
        return KeyCode::Z;
    case SDLK_h:
        return KeyCode::H;
    case SDLK_n:
        return KeyCode::N;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_F11:
        return KeyCode::F11;
    default:
        return KeyCode::Other;
    }
}

KeyModifiers HeldModifiers(Uint16 mod)
{
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool alt = (mod & KMOD_ALT) != 0;
    if (ctrl && alt)
    {
        return KeyModifiers::CtrlAlt;
    }
    if (ctrl || alt)
    {
        return ctrl ? KeyModifiers::Ctrl : KeyModifiers::Alt;
    }
    return KeyModifiers::None;
}

// The same order as a quit: focus first, then the pause.
void EnterBackground()
{
    Engine::SetFocus(false);
    Engine::SetPaused(true);
}

void EnterForeground()
{
    Engine::SetPaused(false);
    Engine::SetFocus(true);
}

// Window coordinates (points, y down) to screen pixels (y up); they differ on high-density screens.
Vector2 FromWindow(const Renderer& renderer, Uint32 windowId, int x, int y)
{
    int windowWidth = renderer.Width();
    int windowHeight = renderer.Height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
    {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    const float sx = static_cast<float>(renderer.Width()) / static_cast<float>(std::max(1, windowWidth));
    const float sy = static_cast<float>(renderer.Height()) / static_cast<float>(std::max(1, windowHeight));
    return {static_cast<float>(x) * sx, static_cast<float>(renderer.Height()) - static_cast<float>(y) * sy};
}

} // namespace

void EventPump::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        _running = false;
        break;
    case SDL_APP_TERMINATING:
        // The system may end the process before the frame loop gets round to the quit: save now.
        EnterBackground();
        _running = false;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // SDL holds the app back until this is handled, so the save completes before the process is frozen.
        EnterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        EnterForeground();
        break;
    case SDL_APP_LOWMEMORY:
        // The system is about to end background apps, and may end this one next: a game in view is saved as for a
        // moment without focus, and goes on untouched. In the background it is saved already.
        if (Engine::HasFocus() && !Engine::IsPaused())
        {
            Engine::SetFocus(false);
            Engine::SetFocus(true);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.type == SDL_MOUSEBUTTONDOWN)
        {
            AudioSystem::LoadAhead(); // a move, and its sound, may follow
        }
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        {
            Input::QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                FromWindow(_renderer, event.button.windowID, event.button.x, event.button.y), 0);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
        {
            Input::QueuePointer(PointerAction::Move,
                                FromWindow(_renderer, event.motion.windowID, event.motion.x, event.motion.y), 0);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.type == SDL_FINGERDOWN)
        {
            AudioSystem::LoadAhead();
        }
        HandleFinger(event.tfinger, event.type);
        break;
    case SDL_KEYDOWN:
    {
        AudioSystem::LoadAhead();
        const KeyCode key = MapKey(event.key.keysym.sym);
        const KeyModifiers held = HeldModifiers(event.key.keysym.mod);
        if (key == KeyCode::F11 || (key == KeyCode::Return && held == KeyModifiers::Alt))
        {
            DesktopWindow::ToggleFullscreen(SDL_GetWindowFromID(event.key.windowID));
        }
        Input::QueueKey(key, held);
        break;
    }
    case SDL_TEXTINPUT:
        Input::QueueText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    case SDL_DISPLAYEVENT:
        _renderer.DisplayChanged();
        break;
    default:
        break;
    }
}

void EventPump::HandleFinger(const SDL_TouchFingerEvent& finger, std::uint32_t type)
{
    const Vector2 position{finger.x * static_cast<float>(_renderer.Width()),
                           (1.0f - finger.y) * static_cast<float>(_renderer.Height())};
    auto found = _fingers.find(finger.fingerId);
    if (type == SDL_FINGERDOWN)
    {
        if (found == _fingers.end())
        {
            // The lowest free pointer id, so a single touch behaves like the mouse.
            int id = 0;
            while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; }))
            {
                ++id;
            }
            found = _fingers.emplace(finger.fingerId, id).first;
        }
        Input::QueuePointer(PointerAction::Down, position, found->second);
    }
    else if (found != _fingers.end())
    {
        Input::QueuePointer(type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, position, found->second);
        if (type == SDL_FINGERUP)
        {
            _fingers.erase(found);
        }
    }
    Input::SetTouchCount(static_cast<int>(_fingers.size()));
}

void EventPump::HandleWindow(const SDL_WindowEvent& window)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        _renderer.Resize(window.data1, window.data2);
        Engine::SetScreenSize(_renderer.Width(), _renderer.Height());
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        _renderer.Expose();
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        _renderer.DisplayChanged();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Engine::SetFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Engine::SetFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Engine::SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        Engine::SetPaused(false);
        break;
    default:
        break;
    }
}

} // namespace Platform
