/*
 * Feeds hand-made SDL events to the event pump and checks what the game gets: focus and pause
 * callbacks, keys with modifiers, and numbered touch pointers. Events go in through one helper
 * without a frame being run. Lifecycle callbacks are therefore read straight from the journal,
 * keys become readable once an input frame is begun, and touches are seen by a component during a
 * full engine frame. The renderer is an offscreen one of 400 x 800, which sets the scale for
 * turning finger positions into pixels.
 */
#include "EngineTestSupport.h"

#include "platform/render/EventPump.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Input.h"

#include <SDL.h>

#include <memory>

using namespace Platform;

namespace
{

SDL_Event AppEvent(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y pointing down.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// What the frame's components see of the touch screen.
struct TouchWatcher : Component
{
    void Update() override
    {
        // Copied during the update, so a test can still look at the frame's input once the frame
        // is over.
        Touches = Input::TouchCount();
        Pointers = Input::FramePointerEvents();
    }
    // No update can leave -1 here, so a count of 0 proves that the watcher ran.
    int Touches = -1;
    std::vector<Input::PointerEvent> Pointers;
};

class EventPumpTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _renderer = Renderer::CreateOffscreen(400, 800);
        // Must stop the set-up here: the next line dereferences the renderer.
        ASSERT_NE(_renderer, nullptr);
        _pump = std::make_unique<EventPump>(*_renderer);
    }

    // Hands the events over in order without running a frame, so one call can put several events
    // into the same frame.
    void Send(const std::vector<SDL_Event>& events)
    {
        for (const SDL_Event& event : events)
        {
            _pump->Handle(event);
        }
    }

    std::unique_ptr<Renderer> _renderer;
    // Declared after the renderer it is built on, so it is destroyed first.
    std::unique_ptr<EventPump> _pump;
};

struct LifecycleCase
{
    const char* Name;
    std::vector<SDL_Event> Before; // brings the app into the state the case starts from; not journalled
    std::vector<SDL_Event> Events;
    // The exact callbacks expected, in order. An empty list demands that the events cause none.
    std::vector<std::string> Journal;
    bool Running;

    // Found by GoogleTest when it prints a parameter, which then appears by name and not as raw
    // bytes.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.Name; }
};

class EventPumpLifecycleTest : public EventPumpTest, public ::testing::WithParamInterface<LifecycleCase>
{
};

TEST_P(EventPumpLifecycleTest, PhoneEventsReachTheGameAsFocusAndPause)
{
    const LifecycleCase& c = GetParam();
    GameObject::Create("Game")->AddComponent<Recorder>(journal, "g");
    // Drops what the recorder wrote on being created. The second clearing, after the events that
    // set the scene, leaves only the callbacks of the case itself.
    journal.clear();
    Send(c.Before);
    journal.clear();
    Send(c.Events);
    EXPECT_EQ(journal, c.Journal);
    EXPECT_EQ(_pump->Running(), c.Running);
}

// Android sends the window events along with the app's own (minimized before the background, restored after the
// foreground, focus changes of its own); each change reaches the game once, and every save is matched by a resume.
INSTANTIATE_TEST_SUITE_P(
    Phone, EventPumpLifecycleTest,
    ::testing::Values(
        LifecycleCase{"BackgroundIsAQuitsFocusLossAndPause",
                      {},
                      {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND)},
                      {"g.Blur", "g.Pause"},
                      true},
        LifecycleCase{"ForegroundUndoesBoth",
                      {AppEvent(SDL_APP_WILLENTERBACKGROUND)},
                      {AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
                      {"g.Resume", "g.Focus"},
                      true},
        LifecycleCase{"AndroidsWindowEventsAroundTheAppEventsCountOnce",
                      {},
                      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                       AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND),
                       WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                      {"g.Blur", "g.Pause", "g.Resume", "g.Focus"},
                      true},
        LifecycleCase{"LowMemoryInViewSavesAndGoesOn", {}, {AppEvent(SDL_APP_LOWMEMORY)}, {"g.Blur", "g.Focus"}, true},
        LifecycleCase{"LowMemoryInTheBackgroundHasNothingLeftToSave",
                      {AppEvent(SDL_APP_WILLENTERBACKGROUND)},
                      {AppEvent(SDL_APP_LOWMEMORY)},
                      {},
                      true},
        LifecycleCase{
            "TerminatingSavesAtOnceAndEndsTheLoop", {}, {AppEvent(SDL_APP_TERMINATING)}, {"g.Blur", "g.Pause"}, false},
        LifecycleCase{"TerminatingInTheBackgroundOnlyEndsTheLoop",
                      {AppEvent(SDL_APP_WILLENTERBACKGROUND)},
                      {AppEvent(SDL_APP_TERMINATING)},
                      {},
                      false}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.Name); });

TEST_F(EventPumpTest, TheBackKeyIsEscape)
{
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    Send({back});
    // No engine frame runs here; beginning an input frame is what makes the queued key readable.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// A shortcut is its key with exactly the modifiers held: Ctrl+Z is not Z, Alt+Enter is not Enter.
TEST_F(EventPumpTest, KeysComeWithTheModifiersHeld)
{
    // Left and right modifier keys count alike and the keypad's Enter is Return. Shift is not
    // counted as a modifier: Shift+Space is expected as plain Space.
    const struct
    {
        SDL_Keycode Sym;
        Uint16 Mod;
        KeyCode Key;
        KeyModifiers Held;
    } cases[] = {
        {SDLK_z, KMOD_LCTRL, KeyCode::Z, KeyModifiers::Ctrl},
        {SDLK_RETURN, KMOD_RALT, KeyCode::Return, KeyModifiers::Alt},
        {SDLK_KP_ENTER, KMOD_NONE, KeyCode::Return, KeyModifiers::None},
        {SDLK_SPACE, KMOD_LSHIFT, KeyCode::Space, KeyModifiers::None},
        {SDLK_F11, KMOD_NONE, KeyCode::F11, KeyModifiers::None},
        {SDLK_h, KMOD_LCTRL | KMOD_LALT, KeyCode::H, KeyModifiers::CtrlAlt},
    };
    for (const auto& c : cases)
    {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = c.Sym;
        key.key.keysym.mod = c.Mod;
        Send({key});
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.Key, c.Held)) << SDL_GetKeyName(c.Sym);
        // Asking without modifiers means with none held, so Ctrl+Z must answer false for plain Z,
        // while F11 alone answers true.
        EXPECT_EQ(Input::GetKeyDown(c.Key), c.Held == KeyModifiers::None) << SDL_GetKeyName(c.Sym);
        // Ends the input frame so that this key is not still down for the next case.
        Input::EndFrame();
    }
}

TEST_F(EventPumpTest, EveryFingerIsAPointerOfItsOwnAndTheTouchCountFollowsThem)
{
    auto* watcher = GameObject::Create("Watcher")->AddComponent<TouchWatcher>();
    Frames(1);

    // Two fingers down (SDL's finger ids are arbitrary), with SDL's mouse copy of the first, which must not count.
    SDL_Event mouseCopy{};
    mouseCopy.type = SDL_MOUSEBUTTONDOWN;
    mouseCopy.button.which = SDL_TOUCH_MOUSEID;
    mouseCopy.button.button = SDL_BUTTON_LEFT;
    Send({Finger(SDL_FINGERDOWN, 71, 0.25f, 0.25f), mouseCopy, Finger(SDL_FINGERDOWN, 9, 0.5f, 1.0f)});
    Frames(1);
    EXPECT_EQ(watcher->Touches, 2);
    ASSERT_EQ(watcher->Pointers.size(), 2u);
    EXPECT_EQ(watcher->Pointers[0].PointerId, 0);
    // 0.25 * 400 = 100 across; 0.25 from the top is 0.75 from the bottom, so 0.75 * 800 = 600 up.
    // The second finger, at the very bottom, gets y 0.
    EXPECT_EQ(watcher->Pointers[0].Position, (Vector2{100, 600})); // screen pixels, y up
    EXPECT_EQ(watcher->Pointers[1].PointerId, 1);
    EXPECT_EQ(watcher->Pointers[1].Position, (Vector2{200, 0}));

    // The first finger lifts and a third comes down: it takes the free pointer 0; the second keeps pointer 1.
    Send({Finger(SDL_FINGERUP, 71, 0.25f, 0.25f), Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f),
          Finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f)});
    Frames(1);
    // Two fingers less one plus one. The three events keep the order they were sent in, so pointer
    // 0 is released before it is given out again.
    EXPECT_EQ(watcher->Touches, 2);
    ASSERT_EQ(watcher->Pointers.size(), 3u);
    EXPECT_EQ(watcher->Pointers[0].Action, PointerAction::Up);
    EXPECT_EQ(watcher->Pointers[0].PointerId, 0);
    EXPECT_EQ(watcher->Pointers[1].Action, PointerAction::Move);
    EXPECT_EQ(watcher->Pointers[1].PointerId, 1);
    EXPECT_EQ(watcher->Pointers[2].Action, PointerAction::Down);
    EXPECT_EQ(watcher->Pointers[2].PointerId, 0);

    // A finger the pump never saw go down (it went down before the window had focus) is ignored.
    Send({Finger(SDL_FINGERUP, 9, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 1.0f, 0.0f),
          Finger(SDL_FINGERMOTION, 1234, 0.1f, 0.1f)});
    Frames(1);
    EXPECT_EQ(watcher->Touches, 0);
    // Three events went in, but only the two releases come out; the unknown finger's motion gets
    // no pointer and does not change the count.
    EXPECT_EQ(watcher->Pointers.size(), 2u);
}

} // namespace
