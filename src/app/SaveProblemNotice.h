#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string_view>

// Says on screen that progress cannot be saved (the store is read-only or the disk is full), once per run: a strip
// over the top of whatever scene is shown, for a few seconds. The store's own line has said it in the log.
class SaveProblemNotice : public Platform::Component
{
public:
    static constexpr std::string_view TEXT = "Progress cannot be saved: the storage is full or read-only";
    static constexpr float SHOWN_SECONDS = 6;

    // Kept across scenes; shows at once when the store opened that way.
    static SaveProblemNotice* Install();

    void Show();
    bool WasShown() const { return _shown; }

    void OnDestroy() override;

private:
    Platform::Routine HideLater();

    bool _shown = false;
};
