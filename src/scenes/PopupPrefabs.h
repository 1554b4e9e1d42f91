#pragma once

namespace Kerrowan
{

// The popups a scene opens by name (BaseScene::OpenPopup): their pictures, texts, buttons and close animation.
class PopupPrefabs
{
public:
    // A title, a text, an "OK" button ("Button") and a close cross ("CloseButton"), all closing it.
    static constexpr const char* ALERT = "AlertPopup";
    // The same with "QUIT" ("QuitButton", which closes it; the scene makes it leave the app) and "STAY"
    // ("StayButton").
    static constexpr const char* QUIT = "QuitPopup";
    // Home's question when a daily deal would replace a game under way: "CONTINUE" ("DailyContinueButton") or
    // "DAILY DEAL" ("DailyPlayButton"), both closing it; the scene makes each open the game.
    static constexpr const char* DAILY_DEAL = "DailyDealPopup";
    static constexpr const char* DAILY_CONTINUE_BUTTON = "Panel/DailyContinueButton";
    static constexpr const char* DAILY_PLAY_BUTTON = "Panel/DailyPlayButton";

    static void RegisterAll(); // safe to call again
};

} // namespace Kerrowan
