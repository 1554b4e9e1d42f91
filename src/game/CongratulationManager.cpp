#include "game/CongratulationManager.h"

#include "platform/Debug.h"
#include "platform/Random.h"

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
    const int index = Platform::Random::Range(0, static_cast<int>(CongratsArray.size()));
    CongratulationText->SetText(CongratsArray[static_cast<std::size_t>(index)]);
}

} // namespace Kerrowan::Controller
