#include "platform/render/WindowDriver.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/EventPump.h"
#include "platform/render/FrameStats.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#ifdef __ANDROID__
#include <jni.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace Platform
{

namespace
{

constexpr float MAX_FRAME_SECONDS = 1.0f; // a longer gap (a debugger, a suspended laptop) counts as one second
constexpr int MAX_IDLE_WAIT_MS = 1000;

std::filesystem::path& IconPath()
{
    static std::filesystem::path path;
    return path;
}

double Seconds()
{
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

void NoWindow(const std::string& reason)
{
    Debug::LogError("cannot open a window (no display: " + reason + "); run with --headless to render without one");
}

} // namespace

int WindowDriver::Run(const std::string& title, int widthPixels, int heightPixels)
{
    DesktopWindow::KeepComposeCache();
    // The pictures of the first frame decode while the video system and the window are made.
    Renderer::DecodeAhead();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Android's back key comes to the game as a key (Escape) instead of closing the activity behind its back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A phone or tablet turns the table either way, as far as the player's rotation lock allows.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait");
    // A card game waits on the player's thought, not on a film: the screen may dim and sleep as the player's settings
    // say. SDL would otherwise keep it lit for as long as the game runs (on a phone, the battery's largest drain).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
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
    int width = 0;
    int height = 0;
    DesktopWindow::ChooseSize(widthPixels, heightPixels, width, height);
    std::unique_ptr<Renderer> renderer = Renderer::CreateWindow(title, width, height, &error);
    if (!renderer)
    {
        NoWindow(error);
        SDL_Quit();
        return 2;
    }
    DesktopWindow::Place(renderer->NativeWindow());
    renderer->Resize(width, height);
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
    // Never more frames than the display shows, nor more than the game asks for.
    auto frameSeconds = [&renderer]
    {
        const int target = Application::TargetFrameRate();
        const double display = 1.0 / std::max(1, renderer->RefreshRate());
        return std::max(display, target > 0 ? 1.0 / target : 0.0);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true; // the first frame comes at once
    auto draw = [&]()
    {
        if (renderer->RenderFrame())
        {
            FrameStats::FrameDrawn();
        }
    };
    while (pump.Running() && !Application::IsQuitRequested())
    {
        SDL_Event event;
        // Particles drifting on their own get every other refresh; an event in between still gets the next one.
        const bool drifting = !Engine::IsPaused() && Engine::OnlyDrifting();
        const bool idle = Engine::IsPaused() || !Engine::IsAnimating() || drifting;
        // The idle wait ran out with no event: SDL read the display's queue as the wait began, so reading it again
        // at once would find nothing, at the cost of a few system calls on every tick of the clock.
        bool quiet = false;
        AudioSystem::CloseWhenQuiet(Seconds());
        if (idle)
        {
            // Nothing moves: sleep until an event, the next due routine, delayed call or fixed step, or the audio
            // device's close.
            float wake = Engine::SecondsUntilNextWake();
            const double audio = AudioSystem::SecondsUntilQuietCheck(Seconds());
            if (audio >= 0 && (wake < 0 || audio < wake))
            {
                wake = static_cast<float>(audio);
            }
            if (drifting)
            {
                const double since = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
                const auto nextDrift = static_cast<float>(std::max(0.0, 2 * frameSeconds() - since));
                wake = wake < 0 ? nextDrift : std::min(wake, nextDrift);
            }
            // Waited a second at a time, so a quit request is seen within one. The frame comes when the time is
            // due (an advert in ninety seconds is a wake a second, not a frame a second); with nothing due at all,
            // only when an event arrives.
            const double due = wake < 0 ? std::numeric_limits<double>::infinity() : Seconds() + wake;
            for (;;)
            {
                const double milliseconds = std::ceil((due - Seconds()) * 1000.0);
                const int timeout =
                    static_cast<int>(std::clamp(milliseconds, 0.0, static_cast<double>(MAX_IDLE_WAIT_MS)));
                if (timeout <= 0)
                {
                    break;
                }
                if (SDL_WaitEventTimeout(&event, timeout) != 0)
                {
                    pump.Handle(event);
                    quiet = false;
                    break;
                }
                quiet = true;
                if (Application::IsQuitRequested())
                {
                    break;
                }
            }
        }
        // A frame comes at most once per display refresh: the events of the time between (a drag's motion) go
        // into the next one together. Nothing reads them before that frame, so the wait is one sleep, not a wake
        // per event, and the display's queue is read once, after it.
        const double frame = frameSeconds();
        auto left = [&] { return frame - static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency; };
        for (;;)
        {
            if (const double wait = left(); !first && wait > 0)
            {
                SDL_Delay(static_cast<Uint32>(std::max(1, static_cast<int>(std::ceil(wait * 1000.0)))));
                quiet = false;
            }
            if (!std::exchange(quiet, false))
            {
                SDL_PumpEvents();
                while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                {
                    pump.Handle(event);
                }
            }
            if (first || left() <= 0 || !pump.Running() || Application::IsQuitRequested())
            {
                break;
            }
        }
        if (!pump.Running() || Application::IsQuitRequested())
        {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(MAX_FRAME_SECONDS, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        const bool wasFirst = first;
        first = false;
        Engine::Frame(dt, draw);
        if (wasFirst && !IconPath().empty())
        {
            renderer->SetIcon(IconPath()); // the task bar's picture can wait for the table
        }
        // A phone shows its keyboard only while a text field is being typed in (only text fields take the focus).
        const bool typing = EventSystem::Selected() != nullptr;
        if (typing != (SDL_IsTextInputActive() == SDL_TRUE))
        {
            typing ? SDL_StartTextInput() : SDL_StopTextInput();
        }
    }
    MainThreadQueue::SetWakeHandler({});
    DesktopWindow::Remember(renderer->NativeWindow());
    Engine::Shutdown();
    FrameStats::Finish();
    PictureDecoder::Shutdown();
    renderer.reset();
    SDL_Quit();
    return 0;
}

void WindowDriver::SetIcon(const std::filesystem::path& png)
{
    IconPath() = png;
}

} // namespace Platform

#ifdef __ANDROID__
// The activity reports the parts of the screen under a display cut-out whenever the window's insets change (see
// SolitaireActivity). It calls from Java's UI thread; the frame loop applies them between frames.
extern "C" JNIEXPORT void JNICALL Java_com_kerrowan_solitaire_SolitaireActivity_nativeSetSafeInsets(
    JNIEnv* /*env*/, jclass /*activity*/, jint top, jint bottom, jint left, jint right)
{
    Platform::MainThreadQueue::Post(
        [top, bottom, left, right]
        {
            Platform::Canvas::SetSafeAreaInsets(static_cast<float>(top), static_cast<float>(bottom),
                                                static_cast<float>(left), static_cast<float>(right));
        });
}
#endif
