/*
 * Declares a component that holds two sprites and the image to show them on. It shares ownership
 * of the sprites, while the image is reached through a Ref that is tested before use.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

#include <memory>

namespace Kerrowan::Controller
{

// The two-picture image of a settings switch.
class SwitchSpriteComponent : public Platform::Component
{
public:
    void UpdateSwitchImg(bool isTrue);

    // Scene wiring.
    void SetSprites(std::shared_ptr<Platform::Sprite> spriteTrue, std::shared_ptr<Platform::Sprite> spriteFalse,
                    Platform::Image* switchImage);

private:
    std::shared_ptr<Platform::Sprite> _spriteTrue;
    std::shared_ptr<Platform::Sprite> _spriteFalse;
    Platform::Ref<Platform::Image> _switchImage;
};

} // namespace Kerrowan::Controller
