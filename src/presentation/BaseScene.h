#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace Kerrowan::Controller
{

// A scene's own behaviour with a stack of popups, each over a darkening panel. Popups are loaded by name and placed
// under `canvas`; a popup and its panel are pushed together and taken off together when the popup closes.
class BaseScene : public Platform::Component
{
public:
    static constexpr float PANEL_ALPHA = 0.859375f; // how dark a panel gets behind its popup
    static constexpr float PANEL_FADE_SECONDS = 0.2f;

    Platform::Ref<Platform::GameObject> canvas;                     // set in the scene
    std::vector<Platform::Ref<Platform::GameObject>> currentPopups; // top last
    std::vector<Platform::Ref<Platform::GameObject>> currentPanels; // top last

    // Loads the popup named `popupName` and opens it over a new darkening panel; returns at once. `onOpened` gets
    // the copy's component of type T. Every popup gets a panel: `darkenBackground` is not consulted.
    template <class T>
    void OpenPopup(const std::string& popupName, std::function<void(T*)> onOpened = {}, bool darkenBackground = true)
    {
        std::function<void(Platform::GameObject&)> opened;
        if (onOpened)
        {
            opened = [onOpened, popupName](Platform::GameObject& popup)
            {
                if (T* component = popup.GetComponent<T>())
                {
                    onOpened(component);
                    return;
                }
                Platform::Debug::LogError("--> OpenPopup: '" + popupName + "' lacks the component asked for");
            };
        }
        StartCoroutine(OpenPopupAsync(popupName, std::move(opened), darkenBackground));
    }

    // Closes the top popup if it still exists; nothing when none is open.
    void CloseCurrentPopup();
    // Called by a closing popup: takes the top popup off and, when it still exists, fades its panel out.
    void ClosePopup();

    // The image's alpha glides to PANEL_ALPHA over `time` seconds.
    Platform::Routine FadeIn(Platform::Ref<Platform::Image> image, float time);
    // The image's alpha glides to 0 over `time` seconds, then onComplete.
    Platform::Routine FadeOut(Platform::Ref<Platform::Image> image, float time, std::function<void()> onComplete);

protected:
    Platform::Routine OpenPopupAsync(std::string popupName, std::function<void(Platform::GameObject&)> onOpened,
                                     bool darkenBackground);

private:
    static Platform::Routine Fade(Platform::Ref<Platform::Image> image, float time, float target,
                                  std::function<void()> onComplete);
};

} // namespace Kerrowan::Controller
