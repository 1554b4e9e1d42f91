#pragma once

#include "game/GameManagerRefs.h"
#include "game/SwitchSettings.h"
#include "platform/core/Component.h"

#include <functional>

namespace Kerrowan::Controller
{

class WindowRouter;

// The settings window of a game scene: its switches (sound, auto-complete, hand, highlighting of draggable cards, the
// "can this still be won?" mark) with their effects and the player's stored choice, and the way from it to the rules
// and statistics windows and back, and to the no-adverts offer. The delayed openings are the host's methods
// "OnRuleAppearing", "OnStatisticAppearing" and "OnNoAdsAppearing".
class SettingsPanel
{
public:
    SettingsPanel(Platform::Component& host, WindowRouter& windows, const GameManagerRefs& refs);

    // Applies the stored switches: their states, their effects and the switch pictures.
    void ApplySwitchSettings(const SwitchSettings& switches);
    bool SoundEnable() const { return _soundEnable; }
    bool AutoCompleteEnable() const { return _autoCompleteEnable; }
    bool WinnableMarkShown() const { return _winnableMark; }

    // --- Windows
    void OnClickSettingBtn();
    void OnClickSettingLayerCloseBtn();
    void OnClickSettingLayerRuleBtn();
    void OnRuleAppearing();
    void OnClickRuleBackBtn();
    void OnClickStatisticBtn();
    void OnStatisticAppearing();
    // The settings window goes, then the host's "OnNoAdsAppearing" opens the no-adverts offer.
    void OnClickNoAdsBtn();
    // The statistics window disappears; then `onClosed` (the controller's hook, which reopens the settings).
    void OnClickStatisticLayerCloseBtn(std::function<void()> onClosed);

    // --- Switches
    void OnClickSoundSwitch();
    void OnClickAutoCompleteEnablingSwitch();
    void OnClickOrientationSwitch();
    void OnClickHighlightDraggableSwitch();
    void OnClickWinnableMarkSwitch();
    // The bottom bar's buttons start on the side of the hand the table is laid out for.
    void PlaceBottomButtons();
    // The bottom bar slides in or out (its arrow button); it starts shown.
    void TryShowBar();
    void InitializeBottomPanel(float offset);
    bool IsBarActive() const { return _isBarActive; }
    void ResetBar() { _isBarActive = true; }

private:
    static void StoreSwitch(bool SwitchSettings::*setting, bool value);
    // Closes the settings window, then opens `method` of the host once it has gone.
    void SwitchFromSettings(const char* method);

    Platform::Component& _host;
    WindowRouter& _windows;
    const GameManagerRefs& _refs;
    bool _soundEnable = true;
    bool _autoCompleteEnable = true;
    bool _winnableMark = false;
    bool _isBarActive = true;
};

} // namespace Kerrowan::Controller
