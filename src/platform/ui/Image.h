#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform
{

// A sprite (or a plain colour when there is none) filling its rectangle.
class Image : public Graphic
{
public:
    enum class ImageType
    {
        Simple,
        Sliced
    };

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { Restyle(_sprite, std::move(sprite)); }
    // When set, drawn instead of the sprite.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return _override; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { Restyle(_override, std::move(sprite)); }
    const std::shared_ptr<Sprite>& ActiveSprite() const { return _override ? _override : _sprite; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { Restyle(_type, type); }
    // Sliced images scale their borders by this (canvas units per sprite pixel).
    void SetPixelsPerUnit(float ppu) { Restyle(_pixelsPerUnit, ppu); }
    void SetPreserveAspect(bool preserve) { Restyle(_preserveAspect, preserve); }

    void Draw(Renderer& renderer, float alpha) override;
    void QueuePictures() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _override;
    ImageType _type = ImageType::Simple;
    float _pixelsPerUnit = 1;
    bool _preserveAspect = false;
};

} // namespace Platform
