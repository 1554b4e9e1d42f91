#include "platform/render/WindowDriver.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

namespace Platform
{

namespace
{

constexpr float MAX_FRAME_SECONDS = 1.0f; // a longer gap (a debugger, a suspended laptop) counts as one second
constexpr int MAX_IDLE_WAIT_MS = 1000;
constexpr double MIN_FRAME_SECONDS = 1.0 / 300.0;

std::string& IdleStatsPath()
{
    static std::string path;
    return path;
}

std::filesystem::path& IconPath()
{
    static std::filesystem::path path;
    return path;
}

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
    default:
        return KeyCode::Other;
    }
}

// Translates SDL events into the engine's input and lifecycle calls.
class EventPump
{
public:
    explicit EventPump(Renderer& renderer) : _renderer(renderer) {}

    bool Running() const { return _running; }

    void Handle(const SDL_Event& event)
    {
        switch (event.type)
        {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _running = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Engine::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Engine::SetPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            {
                Input::QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                    FromWindow(event.button.windowID, event.button.x, event.button.y), 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
            {
                Input::QueuePointer(PointerAction::Move,
                                    FromWindow(event.motion.windowID, event.motion.x, event.motion.y), 0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, event.type);
            break;
        case SDL_KEYDOWN:
            Input::QueueKey(MapKey(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        default:
            break;
        }
    }

private:
    // Window coordinates (points, y down) to screen pixels (y up); they differ on high-density screens.
    Vector2 FromWindow(Uint32 windowId, int x, int y) const
    {
        int windowWidth = _renderer.Width();
        int windowHeight = _renderer.Height();
        if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        {
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        }
        const float sx = static_cast<float>(_renderer.Width()) / static_cast<float>(std::max(1, windowWidth));
        const float sy = static_cast<float>(_renderer.Height()) / static_cast<float>(std::max(1, windowHeight));
        return {static_cast<float>(x) * sx, static_cast<float>(_renderer.Height()) - static_cast<float>(y) * sy};
    }

    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type)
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
            Input::QueuePointer(type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, position,
                                found->second);
            if (type == SDL_FINGERUP)
            {
                _fingers.erase(found);
            }
        }
        Input::SetTouchCount(static_cast<int>(_fingers.size()));
    }

    void HandleWindow(const SDL_WindowEvent& window)
    {
        switch (window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _renderer.Resize(window.data1, window.data2);
            Engine::SetScreenSize(_renderer.Width(), _renderer.Height());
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
            if (Engine::IsPaused())
            {
                Engine::SetPaused(false);
            }
            break;
        default:
            break;
        }
    }

    Renderer& _renderer;
    std::map<SDL_FingerID, int> _fingers;
    bool _running = true;
};

void WriteIdleStats(long framesDrawn)
{
    if (IdleStatsPath().empty())
    {
        return;
    }
    std::ofstream out(IdleStatsPath());
    out << "frames " << framesDrawn << '\n';
}

void NoWindow(const std::string& reason)
{
    Debug::LogError("cannot open a window (no display: " + reason + "); run with --headless to render without one");
}

} // namespace

int WindowDriver::Run(const std::string& title, int widthPixels, int heightPixels)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        NoWindow(SDL_GetError());
        return 2;
    }
    // SDL falls back to its invisible drivers when there is no display; only an explicit request may use them.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested))
    {
        NoWindow("only SDL's '" + driver + "' video driver is available");
        SDL_Quit();
        return 2;
    }
    std::string error;
    std::unique_ptr<Renderer> renderer = Renderer::CreateWindow(title, widthPixels, heightPixels, &error);
    if (!renderer)
    {
        NoWindow(error);
        SDL_Quit();
        return 2;
    }
    if (!IconPath().empty())
    {
        renderer->SetIcon(IconPath());
    }
    Engine::SetScreenSize(renderer->Width(), renderer->Height());
    EventPump pump(*renderer);
    // Work posted from other threads (a finished request) ends the idle wait, so it runs in the next frame.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    MainThreadQueue::SetWakeHandler(
        [wakeEvent]
        {
            if (wakeEvent == static_cast<Uint32>(-1))
            {
                return;
            }
            SDL_Event event{};
            event.type = wakeEvent;
            SDL_PushEvent(&event);
        });

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long framesDrawn = 0;
    auto draw = [&]()
    {
        renderer->RenderFrame();
        ++framesDrawn;
    };
    while (pump.Running() && !Application::IsQuitRequested())
    {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        const bool idle = Engine::IsPaused() || !Engine::IsAnimating();
        if (idle)
        {
            // Nothing moves: sleep until an event or the next due routine or delayed call.
            const float wake = Engine::SecondsUntilNextWake();
            if (wake < 0)
            {
                // Nothing is due at all: no frame until an event arrives (a quit request is seen within a second).
                bool woken = false;
                while (!woken && !Application::IsQuitRequested())
                {
                    woken = SDL_WaitEventTimeout(&event, MAX_IDLE_WAIT_MS) != 0;
                }
                if (woken)
                {
                    pump.Handle(event);
                }
            }
            else
            {
                const int timeout = std::clamp(static_cast<int>(std::ceil(wake * 1000.0f)), 0, MAX_IDLE_WAIT_MS);
                if (timeout > 0 && SDL_WaitEventTimeout(&event, timeout) != 0)
                {
                    pump.Handle(event);
                }
            }
        }
        while (SDL_PollEvent(&event) != 0)
        {
            pump.Handle(event);
        }
        if (!pump.Running() || Application::IsQuitRequested())
        {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(MAX_FRAME_SECONDS, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        Engine::Frame(dt, draw);

        if (Engine::IsAnimating() && !Engine::IsPaused())
        {
            const int target = Application::TargetFrameRate();
            const double minimum = std::max(MIN_FRAME_SECONDS, target > 0 ? 1.0 / target : 0.0);
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
            if (spent < minimum)
            {
                SDL_Delay(static_cast<Uint32>((minimum - spent) * 1000.0));
            }
        }
    }
    MainThreadQueue::SetWakeHandler({});
    Engine::Shutdown();
    WriteIdleStats(framesDrawn);
    renderer.reset();
    SDL_Quit();
    return 0;
}

void WindowDriver::SetIcon(const std::filesystem::path& png)
{
    IconPath() = png;
}

void WindowDriver::SetIdleStatsPath(const std::string& path)
{
    IdleStatsPath() = path;
}

} // namespace Platform
