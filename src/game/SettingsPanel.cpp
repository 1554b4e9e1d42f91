/*
 * Runs the settings window: each switch changes its feature, its picture and the stored choice,
 * and the buttons lead on to other windows. Stored values come in through ApplySwitchSettings;
 * later taps flip one value and write it back through StoreSwitch. Moving to another window takes
 * two steps, closing the settings and a delayed call by name on the host, and the closing step
 * looks for that pending call to decide whether the table comes back. Scene references are tested
 * before use, so a scene may lack some of these parts.
 */
#include "game/SettingsPanel.h"

#include "game/SwitchSpriteComponent.h"
#include "game/WindowRouter.h"
#include "game/WinnableWatcher.h"
#include "hints/AutoCompleteManager.h"
#include "presentation/AudioController.h"
#include "table/CardLogic.h"
#include "table/Deck.h"

namespace Kerrowan::Controller
{

using Model::Enum::HandOrientation;

namespace
{

const char* const SHOW_BOTTOM_BAR_KEY = "ShowBar";

// Method names on the host. They serve both to schedule a window and to ask whether it is still
// due, so each must match the host's method exactly.
const char* const RULE_APPEARING = "OnRuleAppearing";
const char* const STATISTIC_APPEARING = "OnStatisticAppearing";
const char* const NO_ADS_APPEARING = "OnNoAdsAppearing";

void ShowSwitch(const Platform::Ref<SwitchSpriteComponent>& switcher, bool isTrue)
{
    if (switcher)
    {
        switcher->UpdateSwitchImg(isTrue);
    }
}

} // namespace

SettingsPanel::SettingsPanel(Platform::Component& host, WindowRouter& windows, const GameManagerRefs& refs)
    : _host(host), _windows(windows), _refs(refs)
{
}

void SettingsPanel::ApplySwitchSettings(const SwitchSettings& switches)
{
    _soundEnable = switches.Sound;
    _autoCompleteEnable = switches.AutoComplete;
    _winnableMark = switches.WinnableMark;
    if (AudioController* audio = _windows.Audio())
    {
        audio->SetMute(!_soundEnable);
    }
    // Only a switch turned off changes the feature: turning it on here would show the button before any deal.
    if (_refs.AutoComplete && !_autoCompleteEnable)
    {
        _refs.AutoComplete->SetEnableAutoCompleteFeature(false);
    }
    if (CardLogic* logic = _refs.CardLogic.Get())
    {
        // The table is laid out for the orientation when it is set up, before the deal or the restore.
        logic->SetOrientation(switches.LeftHand ? HandOrientation::LEFT : HandOrientation::RIGHT);
        logic->SetHighlightDraggable(switches.HighlightDraggable);
    }
    // The pictures are set even when the feature behind a switch is absent from the scene.
    ShowSwitch(_refs.SoundSwitcher, _soundEnable);
    ShowSwitch(_refs.AutoCompleteSwitcher, _autoCompleteEnable);
    // This picture stands for the right hand, the reverse of the stored LeftHand: a stored true
    // shows the switch as off.
    ShowSwitch(_refs.OrientationSwitcher, !switches.LeftHand);
    ShowSwitch(_refs.HighlightDraggableSwitcher, switches.HighlightDraggable);
    ShowSwitch(_refs.WinnableMarkSwitcher, switches.WinnableMark);
    if (WinnableWatcher* watcher = _refs.Watcher.Get())
    {
        watcher->SetMarkShown(switches.WinnableMark);
    }
}

void SettingsPanel::StoreSwitch(bool SwitchSettings::*setting, bool value)
{
    // The whole set is loaded first and one member replaced, so saving keeps the other switches as
    // they were stored. The member pointer picks which one, for example &SwitchSettings::Sound.
    SwitchSettings switches = SwitchSettings::Load();
    switches.*setting = value;
    switches.Save();
}

void SettingsPanel::PlaceBottomButtons()
{
    if (_refs.SettingsRef && _refs.CardLogic)
    {
        // Reads the hand from the rules engine, so it has to run after the orientation has been
        // set there.
        _refs.SettingsRef->SetStartCorner(_refs.CardLogic->Orientation() == HandOrientation::LEFT
                                              ? Platform::GridLayoutGroup::Corner::UpperRight
                                              : Platform::GridLayoutGroup::Corner::UpperLeft);
    }
}

// --- Windows

void SettingsPanel::OnClickSettingBtn()
{
    _windows.Open(_refs.SettingLayer);
}

void SettingsPanel::OnClickSettingLayerCloseBtn()
{
    _windows.Disappear(
        _refs.SettingLayer.Get(),
        [this]
        {
            WindowRouter::Show(_refs.SettingLayer, false);
            // Rules or statistics may be due in this same frame, after this follow-up: the table
            // stays hidden for them as for a window already open. The themes window opens from here
            // the same way.
            const bool windowFollows = _host.IsInvoking(RULE_APPEARING) || _host.IsInvoking(STATISTIC_APPEARING) ||
                                       _host.IsInvoking(NO_ADS_APPEARING);
            // The table returns only if no other window takes over. Closed with its own button,
            // all six tests are normally false and the table shows; closed on the way to the
            // rules, the pending call is found and the table stays hidden.
            WindowRouter::Show(_refs.CardLayer,
                               !(windowFollows || WindowRouter::IsShown(_refs.StatisticLayer) ||
                                 WindowRouter::IsShown(_refs.RuleLayer) || WindowRouter::IsShown(_refs.ThemesLayer)));
        });
}

void SettingsPanel::SwitchFromSettings(const char* method)
{
    // The name is captured as a bare pointer and used later, so it must outlive the call, as the
    // constants above do.
    _windows.After(0.0f,
                   [this, method]
                   {
                       OnClickSettingLayerCloseBtn();
                       // Scheduled for the length of the closing animation, so the next window
                       // opens when this one has gone. The call is already pending when the
                       // closing follow-up asks for it.
                       _host.Invoke(method, WindowRouter::WINDOW_ANIMATION_TIME);
                   });
}

void SettingsPanel::OnClickSettingLayerRuleBtn()
{
    SwitchFromSettings(RULE_APPEARING);
}

void SettingsPanel::OnRuleAppearing()
{
    WindowRouter::Show(_refs.RuleLayer, true);
    _windows.Appear(_refs.RuleLayer.Get());
}

void SettingsPanel::OnClickRuleBackBtn()
{
    _windows.Disappear(_refs.RuleLayer.Get(),
                       [this]
                       {
                           WindowRouter::Show(_refs.RuleLayer, false);
                           // Leaving the rules leads back to the settings, where they were opened
                           // from, and not to the table.
                           OnClickSettingBtn();
                       });
}

void SettingsPanel::OnClickStatisticBtn()
{
    SwitchFromSettings(STATISTIC_APPEARING);
}

void SettingsPanel::OnClickNoAdsBtn()
{
    SwitchFromSettings(NO_ADS_APPEARING);
}

void SettingsPanel::OnStatisticAppearing()
{
    WindowRouter::Show(_refs.StatisticLayer, true);
    _windows.Appear(_refs.StatisticLayer.Get());
}

void SettingsPanel::OnClickStatisticLayerCloseBtn(std::function<void()> onClosed)
{
    // What happens once the window has gone is left wholly to the caller's function.
    _windows.Disappear(_refs.StatisticLayer.Get(), std::move(onClosed));
}

// --- Switches

void SettingsPanel::OnClickSoundSwitch()
{
    _soundEnable = !_soundEnable;
    ShowSwitch(_refs.SoundSwitcher, _soundEnable);
    if (AudioController* audio = _windows.Audio())
    {
        audio->SetMute(!_soundEnable);
    }
    StoreSwitch(&SwitchSettings::Sound, _soundEnable);
}

void SettingsPanel::OnClickAutoCompleteEnablingSwitch()
{
    _autoCompleteEnable = !_autoCompleteEnable;
    if (_refs.AutoComplete)
    {
        // Passes on as well as off, unlike the start-up path: a tap by the player is meant to take
        // effect at once.
        _refs.AutoComplete->SetEnableAutoCompleteFeature(_autoCompleteEnable);
    }
    ShowSwitch(_refs.AutoCompleteSwitcher, _autoCompleteEnable);
    StoreSwitch(&SwitchSettings::AutoComplete, _autoCompleteEnable);
}

void SettingsPanel::OnClickOrientationSwitch()
{
    CardLogic* logic = _refs.CardLogic.Get();
    if (logic == nullptr)
    {
        return;
    }
    const bool wasRight = logic->Orientation() == HandOrientation::RIGHT;
    logic->SetOrientation(wasRight ? HandOrientation::LEFT : HandOrientation::RIGHT);
    // The start-up path leaves this call out because the table is still to be laid out there; here
    // the table may already be in play.
    logic->SetHandOrientation();
    // Read back from the engine, so the picture, the bottom buttons and the stored value all
    // follow what the engine holds.
    const bool isLeft = logic->Orientation() == HandOrientation::LEFT;
    ShowSwitch(_refs.OrientationSwitcher, !isLeft);
    PlaceBottomButtons();
    StoreSwitch(&SwitchSettings::LeftHand, isLeft);
}

void SettingsPanel::OnClickHighlightDraggableSwitch()
{
    CardLogic* logic = _refs.CardLogic.Get();
    // Without an engine there is no current value to flip, so neither the picture nor the stored
    // choice changes.
    if (logic == nullptr)
    {
        return;
    }
    logic->SetHighlightDraggable(!logic->HighlightDraggable());
    // The new value is set first, then each pile is asked to recolour, so cards already dealt are
    // brought in line with it.
    for (const auto& deck : logic->AllDeckArray)
    {
        if (deck)
        {
            deck->UpdateBackgroundColor();
        }
    }
    ShowSwitch(_refs.HighlightDraggableSwitcher, logic->HighlightDraggable());
    StoreSwitch(&SwitchSettings::HighlightDraggable, logic->HighlightDraggable());
}

void SettingsPanel::OnClickWinnableMarkSwitch()
{
    // Flipped and stored even with no watcher in the scene, so the choice still counts the next
    // time the switches are loaded.
    _winnableMark = !_winnableMark;
    if (WinnableWatcher* watcher = _refs.Watcher.Get())
    {
        watcher->SetMarkShown(_winnableMark);
    }
    ShowSwitch(_refs.WinnableMarkSwitcher, _winnableMark);
    StoreSwitch(&SwitchSettings::WinnableMark, _winnableMark);
}

void SettingsPanel::TryShowBar()
{
    // The state flips with or without an animator, so IsBarActive reports the choice and not the
    // picture.
    _isBarActive = !_isBarActive;
    if (_refs.SettingsPanelAnimator)
    {
        _refs.SettingsPanelAnimator->SetBool(SHOW_BOTTOM_BAR_KEY, _isBarActive);
    }
}

void SettingsPanel::InitializeBottomPanel(float offset)
{
    if (_refs.BottomPanel)
    {
        _refs.BottomPanel->Transform().SetAnchoredPosition({0.0f, offset});
    }
}

} // namespace Kerrowan::Controller
