/*
 * Reads and writes five on/off choices in the preferences store, one key per switch. Load asks
 * LoadFlag for each key on its own, so one bad value costs only that switch its stored choice.
 */
#include "game/SwitchSettings.h"

#include "platform/storage/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <string>

namespace Kerrowan::Controller
{

namespace
{

bool LoadFlag(const char* key, bool defaultValue)
{
    if (!Platform::PlayerPrefs::HasKey(key))
    {
        return defaultValue;
    }
    const std::string stored = Platform::PlayerPrefs::GetString(key);
    // Compared as text, so "2" or "01" is noticed and logged instead of being taken for a number.
    if (stored == "1" || stored == "0")
    {
        return stored == "1";
    }
    Platform::Debug::LogWarning("SwitchSettings: \"" + std::string(key) + "\" holds \"" + stored +
                                "\", not 0 or 1; the switch starts " + (defaultValue ? "on" : "off"));
    return defaultValue;
}

void SaveFlag(const char* key, bool value)
{
    Platform::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

} // namespace

SwitchSettings SwitchSettings::Load()
{
    // The defaults come from the member initialisers, which keeps them in one place.
    const SwitchSettings defaults;
    SwitchSettings settings;
    settings.Sound = LoadFlag(SOUND_KEY, defaults.Sound);
    settings.AutoComplete = LoadFlag(AUTO_COMPLETE_KEY, defaults.AutoComplete);
    settings.LeftHand = LoadFlag(LEFT_HAND_KEY, defaults.LeftHand);
    settings.HighlightDraggable = LoadFlag(HIGHLIGHT_DRAGGABLE_KEY, defaults.HighlightDraggable);
    settings.WinnableMark = LoadFlag(WINNABLE_MARK_KEY, defaults.WinnableMark);
    return settings;
}

// Writes all five keys, the untouched ones too, so later loads no longer fall back on the
// defaults.
void SwitchSettings::Save() const
{
    SaveFlag(SOUND_KEY, Sound);
    SaveFlag(AUTO_COMPLETE_KEY, AutoComplete);
    SaveFlag(LEFT_HAND_KEY, LeftHand);
    SaveFlag(HIGHLIGHT_DRAGGABLE_KEY, HighlightDraggable);
    SaveFlag(WINNABLE_MARK_KEY, WinnableMark);
}

} // namespace Kerrowan::Controller
