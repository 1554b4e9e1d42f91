#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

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
