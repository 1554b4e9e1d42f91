/*
 * Shows one of two sprites on an image; SetSprites only stores them, so the picture first changes
 * at the next UpdateSwitchImg, which does nothing while no image is set.
 */
#include "game/SwitchSpriteComponent.h"

namespace Kerrowan::Controller
{

void SwitchSpriteComponent::SetSprites(std::shared_ptr<Platform::Sprite> spriteTrue,
                                       std::shared_ptr<Platform::Sprite> spriteFalse, Platform::Image* switchImage)
{
    _spriteTrue = std::move(spriteTrue);
    _spriteFalse = std::move(spriteFalse);
    _switchImage = switchImage;
}

void SwitchSpriteComponent::UpdateSwitchImg(bool isTrue)
{
    if (_switchImage)
    {
        _switchImage->SetOverrideSprite(isTrue ? _spriteTrue : _spriteFalse);
    }
}

} // namespace Kerrowan::Controller
