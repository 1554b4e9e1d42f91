#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Kerrowan::Controller
{

// Puts a random congratulation on the win window.
class CongratulationManager : public Platform::Component
{
public:
    Platform::Ref<Platform::Text> CongratulationText; // set in the scene; may be absent
    std::vector<std::string> CongratsArray;           // set in the scene

    void CongratulationTextFill();
};

} // namespace Kerrowan::Controller
