/*
 * Plays sounds through an AudioController and checks which clips the main source has recorded,
 * which kinds are remembered and what is logged. No sound device is needed, and time moves only
 * when After() is called, so the foundation sequence, which depends on the pauses between plays,
 * gives the same result on every run.
 */
#include "presentation/AudioController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/Debug.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using Kerrowan::Controller::AudioController;

namespace
{

class AudioControllerTest : public ::testing::Test
{
protected:
    // The driver has to be chosen before the audio system starts, and the data path set before the
    // default clips are loaded from it. The last argument of setenv, 0, keeps a driver that the
    // environment already names.
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Platform::AudioSystem::Init();
        Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
        Platform::Time::Reset();
        Platform::Debug::TakeRecentProblems();
        audio.LoadDefaultClips();
    }

    void After(float seconds) { Platform::Time::Advance(seconds, true); }

    // Lists only the main source, in playing order. What the separate button click source plays
    // does not show up here.
    std::vector<std::string> Played() const { return audio.MainSource().PlayedClips(); }

    AudioController audio;
};

// The newest controller takes over the instance. When it goes, the instance becomes null and is
// not handed back to the first one, although that one still lives.
TEST_F(AudioControllerTest, IsTheSceneInstanceWhileItLives)
{
    EXPECT_EQ(AudioController::Instance, &audio);
    {
        AudioController other;
        EXPECT_EQ(AudioController::Instance, &other);
    }
    EXPECT_EQ(AudioController::Instance, nullptr);
}

// Plays 0.4 seconds apart move on to the next clip. Before the fifth play 0.4 + 1.0 = 1.4 seconds
// have passed, which is long enough to begin again at clip 0.
TEST_F(AudioControllerTest, FoundationMovesInQuickSuccessionRiseAndAPauseStartsAgain)
{
    After(1.5f);
    for (int i = 0; i < 4; ++i)
    {
        audio.Play(AudioController::AudioType::MoveToAce);
        After(0.4f);
    }
    After(1.0f);
    audio.Play(AudioController::AudioType::MoveToAce);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"MoveToAce_0", "MoveToAce_1", "MoveToAce_2", "MoveToAce_3", "MoveToAce_0"}));
}

TEST_F(AudioControllerTest, FoundationSequenceStaysOnItsLastClip)
{
    const auto folder = Platform::Application::DataPath() / "Sounds";
    // Two clips for five plays: the index goes 0, 1 and then stays at 1. It neither wraps round
    // nor runs past the end of the list.
    audio.SetMoveToAceClips(
        {Platform::AudioClip::Load(folder / "MoveToAce_0.wav"), Platform::AudioClip::Load(folder / "MoveToAce_1.wav")});
    After(2);
    for (int i = 0; i < 5; ++i)
    {
        audio.PlayMoveToAceLogic();
        After(0.2f);
    }
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"MoveToAce_0", "MoveToAce_1", "MoveToAce_1", "MoveToAce_1", "MoveToAce_1"}));
}

TEST_F(AudioControllerTest, MissingFoundationClipIsLogged)
{
    // A list with one empty entry: the index is valid but there is no clip behind it. This must be
    // logged with its index and not crash.
    audio.SetMoveToAceClips({nullptr});
    After(2);
    audio.PlayMoveToAceLogic();
    const auto problems = Platform::Debug::TakeRecentProblems();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& line)
                            { return line.find("MoveToAce index 0 not define any AudioClip.") != std::string::npos; }));
}

struct NamedPlay
{
    const char* Text;
    const char* Clip; // empty: nothing plays

    // Found by GoogleTest through the argument's type. Without it a case would be shown as raw
    // bytes, here two pointers that say nothing about the text.
    friend void PrintTo(const NamedPlay& c, std::ostream* os) { *os << "\"" << c.Text << "\""; }
};

// Joins the fixture with the parameter, so every name is tried on a fresh controller with nothing
// played yet.
class PlayByName : public AudioControllerTest, public ::testing::WithParamInterface<NamedPlay>
{
};

// Names must match in case: "Hint" plays the hint, while "hint" and the empty text fall back to
// the click. Text that is a number is taken as the kind's number, so "7" is the hint too, but the
// undefined 12 plays nothing and does not fall back.
TEST_P(PlayByName, ParsesExactNamesAndNumbersAndFallsBackToTheClick)
{
    audio.Play(std::string(GetParam().Text));
    const std::string expected = GetParam().Clip;
    EXPECT_EQ(Played(), expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Names, PlayByName,
                         ::testing::Values(NamedPlay{"Hint", "Hint"}, NamedPlay{"hint", "ButtonClick"},
                                           NamedPlay{"7", "Hint"}, NamedPlay{"WindowOpen", "WindowOpen"},
                                           NamedPlay{"12", ""}, NamedPlay{"", "ButtonClick"}));

TEST_F(AudioControllerTest, UndefinedNumbersAreLoggedAndPlayNothing)
{
    audio.Play(12);
    // The text is read as a negative number, so it is refused as an undefined index and does not
    // end as a click.
    audio.Play(std::string("-3"));
    const auto problems = Platform::Debug::TakeRecentProblems();
    auto logged = [&problems](const std::string& text)
    {
        return std::any_of(problems.begin(), problems.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Index 12 is not defined in enum AudioType"));
    EXPECT_TRUE(logged("Index -3 is not defined in enum AudioType"));
    EXPECT_TRUE(Played().empty());
    // A refused number must not be remembered as a played kind either.
    EXPECT_TRUE(audio.PlayedKinds().empty());
}

TEST_F(AudioControllerTest, MuteSilencesBothSourcesUntilUnmuted)
{
    audio.SetMute(true);
    EXPECT_TRUE(audio.MainSource().Mute());
    EXPECT_TRUE(audio.ButtonClickSource().Mute());
    audio.Play(AudioController::AudioType::Move);
    EXPECT_TRUE(Played().empty());

    audio.SetMute(false);
    EXPECT_FALSE(audio.ButtonClickSource().Mute());
    audio.Play(AudioController::AudioType::Move);
    // Only the second Move is listed: a play made while muted is dropped, not kept back until the
    // sound is on again.
    EXPECT_EQ(Played(), std::vector<std::string>{"Move"});
}

TEST_F(AudioControllerTest, RemembersThePlayedKindsForTheDump)
{
    audio.Play(AudioController::AudioType::Error);
    audio.Play(AudioController::AudioType::Win);
    // The kinds are kept in playing order until they are cleared.
    EXPECT_EQ(audio.PlayedKinds(), (std::vector<AudioController::AudioType>{AudioController::AudioType::Error,
                                                                            AudioController::AudioType::Win}));
    audio.ClearPlayedKinds();
    EXPECT_TRUE(audio.PlayedKinds().empty());
}

} // namespace
