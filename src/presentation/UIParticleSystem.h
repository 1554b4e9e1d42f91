#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <memory>
#include <vector>

namespace Kerrowan::Controller
{

// Draws the particles of the particle system on its object as part of the UI: clipped by masks and drawn in the
// canvas' order like any other graphic. It drives the system's clock in unscaled time, so a paused game still
// sparkles. Without a particle system on its object it switches itself off.
class UIParticleSystem : public Platform::Graphic
{
public:
    std::shared_ptr<Platform::Sprite> particleTexture; // the picture of one particle; set in the scene or taken
    std::shared_ptr<Platform::Sprite> particleSprite;  // from the particle renderer's material

    void Awake() override;
    void Update() override;
    void Draw(Platform::Renderer& renderer, float alpha) override;
    bool ChangesByItself() const override { return true; }
    bool Raycast(Platform::Vector2) const override { return false; }

    // particleTexture if set, else the sprite's picture.
    const std::shared_ptr<Platform::Sprite>& MainTexture() const;

private:
    bool Initialize();
    std::array<float, 4> FrameUV(const Platform::ParticleSystem::Particle& particle) const;

    Platform::RectTransform* _transform = nullptr;
    Platform::Ref<Platform::ParticleSystem> _pSystem;
    std::vector<Platform::ParticleSystem::Particle> _particles; // the buffer the live particles are read into
    std::array<Platform::Vector2, 4> _quad{};                   // one particle: bottom-left, top-left, top-right,
                                                                // bottom-right
    std::array<float, 4> _imageUV{0, 0, 1, 1};                  // the picture within its texture: u0, v0, u1, v1
    Platform::ParticleSystem::TextureSheetAnimation _textureSheetAnimation;
    int _textureSheetAnimationFrames = 0;
    Platform::Vector2 _textureSheetAnimationFrameSize{1, 1};
};

} // namespace Kerrowan::Controller
