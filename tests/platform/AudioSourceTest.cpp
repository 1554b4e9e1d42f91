/*
 * Checks loading clips, recording what a source plays, and opening and closing the audio device
 * around sounds. Each test starts the audio system, writes two short silent WAV files and shuts
 * the system down again. Clips are loaded from those files and given to an AudioSource, whose list
 * of played names stands in for hearing them. The device tests pass their own clock to
 * AudioSystem, while the clip itself plays in real time.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/storage/Debug.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace
{

// Writes the lowest byte first, as WAV requires: 44100 is 0xAC44, so two bytes come out as 44 AC.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A mono 16-bit PCM WAV of silence.
void WriteWav(const std::filesystem::path& file, int sampleRate, int samples)
{
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 8 for WAVEfmt, 4 for the length, 16 of
    // format, and 8 for the data header make 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // each other: one channel of 16 bits is 2 bytes a frame.
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out << "data";
    PutLittleEndian(out, dataBytes, 4);
    for (int i = 0; i < samples; ++i)
    {
        PutLittleEndian(out, 0, 2);
    }
}

class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be set before Init, which is when the driver matters. The last argument 0 keeps a
        // driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(AudioSystem::Init());
        // 11025 samples at 22050 a second last 0.5 seconds, and 4410 at 44100 last 0.1.
        WriteWav(_folder / "Hint.wav", 22050, 11025);
        WriteWav(_folder / "Deal.wav", 44100, 4410);
        Debug::TakeRecentProblems();
    }
    void TearDown() override { AudioSystem::Shutdown(); }

    TempFolder _folder;
};

} // namespace

TEST_F(AudioSourceTest, ClipKnowsItsNameAndLength)
{
    ASSERT_FALSE(AudioSystem::IsSilent());
    const auto clip = AudioClip::Load(_folder / "Hint.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Hint");
    EXPECT_NEAR(clip->Length(), 0.5f, 0.001f);
}

TEST_F(AudioSourceTest, MissingOrUnreadableClipIsNullWithALogLine)
{
    std::ofstream(_folder / "Broken.wav") << "not a wav";
    for (const char* name : {"Missing.wav", "Broken.wav"})
    {
        EXPECT_EQ(AudioClip::Load(_folder / name), nullptr) << name;
        const auto problems = Debug::TakeRecentProblems();
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_NE(problems[0].find(name), std::string::npos) << problems[0];
    }
}

TEST_F(AudioSourceTest, PlayOneShotRecordsClipNamesInOrder)
{
    const auto hint = AudioClip::Load(_folder / "Hint.wav");
    const auto deal = AudioClip::Load(_folder / "Deal.wav");
    AudioSource source;
    source.PlayOneShot(deal);
    source.PlayOneShot(hint);
    // A null clip is skipped without a record, so the expected list has three names for four
    // calls.
    source.PlayOneShot(nullptr);
    source.PlayOneShot(deal);
    EXPECT_EQ(source.PlayedClips(), (std::vector<std::string>{"Deal", "Hint", "Deal"}));
    source.ClearPlayedClips();
    EXPECT_TRUE(source.PlayedClips().empty());
}

TEST_F(AudioSourceTest, MutedSourceRecordsNothing)
{
    const auto hint = AudioClip::Load(_folder / "Hint.wav");
    AudioSource source;
    source.SetMute(true);
    EXPECT_TRUE(source.Mute());
    // A sound played while muted is dropped, not kept for later: after unmuting, the list holds
    // only the second call.
    source.PlayOneShot(hint);
    EXPECT_TRUE(source.PlayedClips().empty());
    source.SetMute(false);
    source.PlayOneShot(hint);
    EXPECT_EQ(source.PlayedClips(), std::vector<std::string>{"Hint"});
}

TEST_F(AudioSourceTest, ClipsMayOutliveTheAudioSystem)
{
    auto clip = AudioClip::Load(_folder / "Hint.wav");
    AudioSource source;
    source.PlayOneShot(clip);
    // TearDown calls Shutdown again, so a second call must do no harm.
    AudioSystem::Shutdown();
    EXPECT_TRUE(AudioSystem::IsSilent());
    // Playing without an audio system is still recorded, which gives the count of 2. Dropping the
    // clip afterwards must not depend on the system still running.
    source.PlayOneShot(clip);
    clip.reset();
    EXPECT_EQ(source.PlayedClips().size(), 2u);
}

// The device, and SDL's thread that feeds it, run only around sounds: a loaded clip needs none, the first sound opens
// it, a quiet moment shorter than QUIET_SECONDS keeps it, a longer one closes it, and the next sound opens it again.
TEST_F(AudioSourceTest, TheDeviceRunsOnlyAroundSounds)
{
    const auto deal = AudioClip::Load(_folder / "Deal.wav"); // a tenth of a second
    ASSERT_NE(deal, nullptr);
    EXPECT_FALSE(AudioSystem::IsOpen());
    AudioSource source;
    source.PlayOneShot(deal);
    EXPECT_TRUE(AudioSystem::IsOpen());
    // The clock is an argument, so quiet time can pass without waiting; only differences from this
    // starting value matter.
    double now = 100;
    AudioSystem::CloseWhenQuiet(now);
    // Falls 0.1 seconds short of the quiet time, so the device has to stay open.
    AudioSystem::CloseWhenQuiet(now + AudioSystem::QUIET_SECONDS - 0.1);
    EXPECT_TRUE(AudioSystem::IsOpen());
    // Once the clip has played out, a quiet moment long enough closes the device.
    for (int i = 0; i < 100 && AudioSystem::IsOpen(); ++i)
    {
        // Each pass moves the given clock past the quiet time, but the clip needs real time to
        // play out, hence the sleep. A hundred passes of 30 milliseconds bound the wait at about 3
        // seconds.
        now += AudioSystem::QUIET_SECONDS + 1;
        AudioSystem::CloseWhenQuiet(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_FALSE(AudioSystem::IsOpen());
    // A negative answer means that no check is due, as the device is already closed.
    EXPECT_LT(AudioSystem::SecondsUntilQuietCheck(now), 0);
    source.PlayOneShot(deal);
    EXPECT_TRUE(AudioSystem::IsOpen());
    EXPECT_EQ(source.PlayedClips(), (std::vector<std::string>{"Deal", "Deal"}));
    EXPECT_TRUE(Debug::TakeRecentProblems().empty());
}
