#pragma once

#include "hints/AutoCompleteMode.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "table/IAutoComplete.h"

namespace Kerrowan::Controller
{

class CardLogic;
class HintManager;

// Shows the auto-complete button when the hint lists allow it and plays the auto-complete moves one after another.
class AutoCompleteManager : public Platform::Component, public IAutoComplete
{
public:
    void CompleteGame();                           // bound to the auto-complete button
    void SetEnableAutoCompleteFeature(bool state); // the player's auto-complete setting
    // Called at the end of every hint list generation.
    void ActivateAutoCompleteAvailability();
    void DeactivateAutoCompleteAvailability();

    bool IsCanComplete() const { return _isCanComplete; }
    bool IsAutoCompleteFeatureEnabled() const { return _autoCompleteFeatureEnable; }
    // The button is there to press: the setting is on, the last lists hold an auto-complete move and the mode
    // allows it. The A key does nothing else than the button, so it asks the same.
    bool CanPressButton() const;
    bool IsAutoCompleteRunning() const override { return IsAutoCompleteActive; }

    void Update() override;

    // Set in the scene.
    Model::Enum::AutoCompleteMode Mode = Model::Enum::AutoCompleteMode::FullGameSession;
    bool IsAutoCompleteActive = false; // the loop runs: cards ignore drags and stock taps
    float HintSetTransitionTime = 0.2f;
    Platform::Ref<HintManager> HintComponent;
    Platform::Ref<CardLogic> CardLogicComponent;
    Platform::Ref<Platform::GameObject> AutoCompleteHintButtonObj; // shown and hidden as a whole

private:
    bool CheckAvailabilityByMode() const;
    void ShowButton(bool visible);
    Platform::Routine AutoCompleteLoop();

    Platform::RoutineHandle _autoCompleteCoroutine;
    bool _isCanComplete = true;
    bool _autoCompleteFeatureEnable = true;
};

} // namespace Kerrowan::Controller
