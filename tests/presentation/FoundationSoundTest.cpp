#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "presentation/AudioController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using Kerrowan::Controller::AudioController;

namespace
{

// The FreeCell drop rules start the foundation sequence directly; the automation dump must still hear it once.
TEST(FoundationSound, IsRecordedOnceWhetherPlayedByKindOrStartedDirectly)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Platform::AudioSystem::Init();
    Platform::Application::SetDataPath(SOLITAIRE_ASSETS_DIR);
    Platform::Time::Reset();
    AudioController audio;
    audio.LoadDefaultClips();
    Platform::Time::Advance(2, true); // long after any earlier foundation sound

    audio.Play(AudioController::AudioType::MoveToAce);
    audio.PlayMoveToAceLogic();

    EXPECT_EQ(audio.PlayedKinds(), (std::vector<AudioController::AudioType>{AudioController::AudioType::MoveToAce,
                                                                            AudioController::AudioType::MoveToAce}));
    EXPECT_EQ(audio.MainSource().PlayedClips(), (std::vector<std::string>{"MoveToAce_0", "MoveToAce_1"}));
}

} // namespace
