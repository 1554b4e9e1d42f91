/*
 * Puts one of the scene's congratulation texts, drawn at random, into the label; without a label
 * it quietly does nothing.
 */
#include "game/CongratulationManager.h"

#include "platform/core/Random.h"
#include "platform/storage/Debug.h"

namespace Kerrowan::Controller
{

void CongratulationManager::CongratulationTextFill()
{
    if (!CongratulationText)
    {
        return;
    }
    if (CongratsArray.empty())
    {
        Platform::Debug::LogWarning("--> CongratulationManager. No congratulation texts in the scene");
        return;
    }
    // Range leaves out its upper bound, so three texts give 0 to 2.
    const int index = Platform::Random::Range(0, static_cast<int>(CongratsArray.size()));
    CongratulationText->SetText(CongratsArray[static_cast<std::size_t>(index)]);
}

} // namespace Kerrowan::Controller
