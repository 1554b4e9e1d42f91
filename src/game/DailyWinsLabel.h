#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Kerrowan::Controller
{

class CardLogic;

// The statistics window's daily deals won by this game, and whether today's is among them: "12 · today ✓".
class DailyWinsLabel : public Platform::Component
{
public:
    Platform::Ref<Platform::Text> Label;         // set in the scene
    Platform::Ref<CardLogic> CardLogicComponent; // its class names the game

    void OnEnable() override;
};

} // namespace Kerrowan::Controller
