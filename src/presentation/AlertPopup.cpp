#include "presentation/AlertPopup.h"

#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"

#include <vector>

namespace Kerrowan::Controller
{

using namespace Platform;

namespace
{
// Any active state: a hidden close button must be found again to be shown.
GameObject* FindInside(GameObject& node, const std::string& name)
{
    for (const auto& child : node.Children())
    {
        if (child->Name() == name)
        {
            return child.get();
        }
        if (GameObject* found = FindInside(*child, name))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace

void AlertPopup::OnButtonPressed()
{
    Close();
}

void AlertPopup::OnCloseButtonPressed()
{
    Close();
}

void AlertPopup::SetTitle(const std::string& text)
{
    if (titleText)
    {
        titleText->SetText(text);
    }
}

void AlertPopup::SetText(const std::string& text)
{
    if (bodyText)
    {
        bodyText->SetText(text);
    }
}

void AlertPopup::SetCloseButtonEnabled(bool value)
{
    // The popup's own button first: a search of the whole scene would miss a hidden one and could find another
    // popup's.
    GameObject* button = FindInside(*Owner(), CLOSE_BUTTON_NAME);
    if (button == nullptr)
    {
        button = GameObject::Find(CLOSE_BUTTON_NAME);
    }
    if (button == nullptr)
    {
        Debug::LogWarning("--> SetCloseButtonEnabled: no object named CloseButton");
        return;
    }
    button->SetActive(value);
}

} // namespace Kerrowan::Controller
