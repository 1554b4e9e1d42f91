#pragma once

namespace Kerrowan::Controller
{

// The settings switches as the player left them. They are kept in the preferences store, one integer each
// (1 on, 0 off), so a choice holds in every game scene and after the app was closed.
struct SwitchSettings
{
    static constexpr const char* SOUND_KEY = "SettingSound";
    static constexpr const char* AUTO_COMPLETE_KEY = "SettingAutoComplete";
    static constexpr const char* LEFT_HAND_KEY = "SettingLeftHand";
    static constexpr const char* HIGHLIGHT_DRAGGABLE_KEY = "SettingHighlightDraggable";
    static constexpr const char* WINNABLE_MARK_KEY = "SettingWinnableMark";

    bool Sound = true;
    bool AutoComplete = true;
    bool LeftHand = false;
    bool HighlightDraggable = true;
    bool WinnableMark = false; // the "can this still be won?" mark in the top bar

    // The stored choices; a key never written gives its default, a value that is not 0 or 1 is logged and gives
    // its default too.
    static SwitchSettings Load();
    void Save() const;

    bool operator==(const SwitchSettings&) const = default;
};

} // namespace Kerrowan::Controller
