/*
 * Builds a warning strip when the preferences store reports that it can't save, and hides it after
 * a delay. Install creates the lasting root object and connects it to the store; Show does the
 * work once, and HideLater ends it.
 */
#include "app/SaveProblemNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace
{

constexpr float STRIP_HEIGHT = 120;
constexpr Platform::Color STRIP_COLOR = Platform::Color::Hex(0x8a1c1c, 0.94f);

} // namespace

SaveProblemNotice* SaveProblemNotice::Install()
{
    Platform::GameObject* root = Platform::GameObject::Create("SaveProblemNotice");
    root->Transform().Stretch();
    Platform::GameObject::DontDestroyOnLoad(root);
    auto* notice = root->AddComponent<SaveProblemNotice>();
    // The listener may outlive the component, so it holds a Ref and checks it before each use.
    Platform::Ref<SaveProblemNotice> alive = notice;
    Platform::PlayerPrefs::SetSaveProblemListener(
        [alive]
        {
            if (SaveProblemNotice* shown = alive.Get())
            {
                shown->Show();
            }
        });
    // Covers a store that was already unable to save before the listener was set.
    if (Platform::PlayerPrefs::IsOpen() && !Platform::PlayerPrefs::CanSave())
    {
        notice->Show();
    }
    return notice;
}

void SaveProblemNotice::Show()
{
    if (_shown)
    {
        return;
    }
    // Never reset, so later reports add no second strip, even after the first is hidden.
    _shown = true;
    Platform::GameObject* strip = Platform::GameObject::Create("Strip", Owner());
    // Anchored to both top corners with no extra width, the strip spans the screen and hangs down
    // from its upper edge.
    strip->Transform().SetAnchors({0, 1}, {1, 1});
    strip->Transform().SetPivot({0.5f, 1});
    strip->Transform().SetSizeDelta({0, STRIP_HEIGHT});
    strip->AddComponent<Platform::Image>()->SetColor(STRIP_COLOR);
    Platform::GameObject* label = Platform::GameObject::Create("Text", strip);
    label->Transform().Stretch(24, 0, 24, 0);
    auto* text = label->AddComponent<Platform::Text>();
    text->SetText(std::string(TEXT));
    text->SetFontSize(34);
    text->SetBold(true);
    text->SetColor(Platform::Color::White());
    text->SetAlignment(Platform::TextAnchor::MiddleCenter);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    StartCoroutine(HideLater());
}

void SaveProblemNotice::OnDestroy()
{
    Platform::PlayerPrefs::SetSaveProblemListener(nullptr);
}

Platform::Routine SaveProblemNotice::HideLater()
{
    co_await Platform::WaitForSeconds{SHOWN_SECONDS};
    // Hides the children only; the root and its listener stay in place.
    for (const auto& child : Owner()->Children())
    {
        child->SetActive(false);
    }
}
