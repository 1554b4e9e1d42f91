#include "ScenarioFixture.h"

#include "platform/render/EventPump.h"
#include "platform/render/HeadlessDriver.h"

#include <SDL.h>

namespace
{

const std::string SAVED_GAME = "KlondikeLastGame";

// A game under way hears of the phone's background and foreground through the same event translation as the
// window build, fed the events SDL sends on Android.
class PhoneLifecycleTest : public ScenarioTest
{
protected:
    void Send(Uint32 type)
    {
        if (!_pump)
        {
            _pump = std::make_unique<Platform::EventPump>(_runner->Driver()->GetRenderer());
        }
        SDL_Event event{};
        event.type = type;
        _pump->Handle(event);
    }

    std::unique_ptr<Platform::EventPump> _pump;
};

TEST_F(PhoneLifecycleTest, AGameSentToTheBackgroundIsSavedAndContinuesAfterTheSystemEndedTheApp)
{
    Launch("Klondike");
    Run("tap Stock\nframes 2\ntap Stock\nframes 2");
    const auto played = Dump();
    ASSERT_FALSE(Platform::PlayerPrefs::HasKey(SAVED_GAME));

    Send(SDL_APP_WILLENTERBACKGROUND);
    Send(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey(SAVED_GAME));

    // The system ends a background app without a word; the next start offers the game as it was.
    _pump.reset();
    Run("restart\nwait 0.5");
    ASSERT_TRUE(HasLayer(Dump(), "ContinueLayer"));
    Run("tap ContinueYesBtn\nwait 0.6");
    const auto continued = Dump();
    EXPECT_EQ(Table(continued), Table(played));
    EXPECT_EQ(continued["moves"], played["moves"]);
    EXPECT_EQ(continued["undo"]["states"], played["undo"]["states"]);
}

TEST_F(PhoneLifecycleTest, BackInTheForegroundTheTemporarySnapshotIsGoneAndUndoGoesBackOneMove)
{
    Launch("Klondike");
    Run("tap Stock\nframes 2");
    const auto afterOne = Table(Dump());
    Run("tap Stock\nframes 2");
    const auto played = Dump();

    Send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_GT(Dump()["undo"]["states"], played["undo"]["states"]); // the snapshots the save carried
    Send(SDL_APP_WILLENTERFOREGROUND);
    Send(SDL_APP_DIDENTERFOREGROUND);
    Run("frames 2");
    auto dump = Dump();
    EXPECT_EQ(dump["undo"]["states"], played["undo"]["states"]);
    EXPECT_EQ(Table(dump), Table(played));

    Run("tap UndoButton\nframes 2");
    EXPECT_EQ(Table(Dump()), afterOne);
}

TEST_F(PhoneLifecycleTest, LowMemoryInViewSavesTheGameAndLeavesItAsItWas)
{
    Launch("Klondike");
    Run("tap Stock\nframes 2");
    const auto played = Dump();

    Send(SDL_APP_LOWMEMORY);
    EXPECT_TRUE(Platform::PlayerPrefs::HasKey(SAVED_GAME));
    const auto dump = Dump();
    EXPECT_EQ(dump["undo"]["states"], played["undo"]["states"]);
    EXPECT_EQ(Table(dump), Table(played));
}

} // namespace
