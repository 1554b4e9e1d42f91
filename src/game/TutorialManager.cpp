#include "game/TutorialManager.h"

#include "game/GameManager.h"
#include "platform/storage/PlayerPrefs.h"

namespace Kerrowan::Controller
{

namespace
{
// Lets the scene's own start-up (deal or continue window) settle before the overlay appears.
constexpr float START_DELAY = 0.1f;
} // namespace

void TutorialManager::Start()
{
    StartCoroutine(ShowTutorialWhenFirstPlay());
}

Platform::Routine TutorialManager::ShowTutorialWhenFirstPlay()
{
    co_await Platform::WaitForSeconds{START_DELAY};
    if (!IsHasKey() && GameManagerComponent)
    {
        GameManagerComponent->ShowTutorialLayer();
    }
}

void TutorialManager::CloseTutorial()
{
    Platform::PlayerPrefs::SetInt(FIRST_PLAY, 1);
    if (GameManagerComponent)
    {
        GameManagerComponent->HideTutorialLayer();
    }
}

bool TutorialManager::IsHasKey() const
{
    return Platform::PlayerPrefs::HasKey(FIRST_PLAY);
}

} // namespace Kerrowan::Controller
