#pragma once

#include "platform/TempFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace TableTestSupport
{

// An open preferences store in a fresh folder for as long as the object lives.
class PrefsScope
{
public:
    PrefsScope() { Platform::PlayerPrefs::Open(_folder / "prefs.db"); }
    ~PrefsScope() { Platform::PlayerPrefs::Close(); }
    PrefsScope(const PrefsScope&) = delete;
    PrefsScope& operator=(const PrefsScope&) = delete;

private:
    TempFolder _folder;
};

} // namespace TableTestSupport
