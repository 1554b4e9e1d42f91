/*
 * Adds a configured image or label to the caller's object and returns the new component, so the
 * caller can adjust it further. Neither method looks for a component that is already there.
 */
#include "presentation/UiPieces.h"

#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"

namespace Kerrowan::Controller
{

Platform::Image* UiPieces::Picture(Platform::GameObject* object, const std::string& spritePath, Platform::Color color,
                                   float border, const std::string& missing)
{
    auto* image = object->AddComponent<Platform::Image>();
    if (!spritePath.empty())
    {
        auto sprite = Platform::Resources::LoadSprite(spritePath);
        // A failed load does not stop the build: the border is skipped because there is no sprite
        // to set it on, and the null sprite is passed on to the image.
        if (!sprite)
        {
            Platform::Debug::LogWarning(missing + spritePath);
        }
        else if (border > 0)
        {
            sprite->SetBorder(border, border, border, border);
            image->SetType(Platform::Image::ImageType::Sliced);
        }
        image->SetSprite(std::move(sprite));
    }
    // Applied on every path, with or without a sprite.
    image->SetColor(color);
    return image;
}

Platform::Text* UiPieces::Label(Platform::GameObject* object, const std::string& text, float fontSize,
                                Platform::Color color, bool bold, Platform::TextAnchor alignment)
{
    auto* label = object->AddComponent<Platform::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    label->SetBestFit(true);
    return label;
}

} // namespace Kerrowan::Controller
