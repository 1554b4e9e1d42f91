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

    static void RegisterAll(); // safe to call again
};

} // namespace Kerrowan
