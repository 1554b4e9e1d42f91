/*
 * Draws a particle system's live particles as textured quads through the UI renderer. Awake
 * settles the texture, material, buffer and sheet layout; after that Update advances the
 * simulation, and Draw reads the particles and sends one sprite for each visible one. The sheet
 * layout and buffer size are copied in Initialize, so later changes to those settings do not reach
 * this component by themselves.
 */
#include "presentation/UIParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kerrowan::Controller
{

using namespace Platform;

void UIParticleSystem::Awake()
{
    Initialize();
}

bool UIParticleSystem::Initialize()
{
    _transform = &Transform();
    _pSystem = Owner()->GetComponent<ParticleSystem>();
    if (!_pSystem)
    {
        SetEnabled(false);
        return false;
    }
    if (!particleTexture)
    {
        // Read before SetRendererMaterial below replaces this material, since the particle picture
        // may be found only here.
        const std::shared_ptr<Material>& material = _pSystem->RendererMaterial();
        if (material && material->HasProperty(Material::MAIN_TEXTURE))
        {
            particleTexture = material->GetTexture(Material::MAIN_TEXTURE);
        }
    }
    _pSystem->GetSettings().Scaling = ParticleSystem::ScalingMode::Local;
    // The renderer draws with this graphic's material: the system's pictures live in one place.
    if (!GetMaterial())
    {
        auto material = std::make_shared<Material>();
        material->SetTexture(Material::MAIN_TEXTURE, MainTexture());
        SetMaterial(std::move(material));
    }
    _pSystem->SetRendererMaterial(GetMaterial());

    // Draw reuses this buffer, so it is sized once for the particle limit; a negative limit counts
    // as zero.
    _particles.resize(static_cast<std::size_t>(std::max(0, _pSystem->GetSettings().MaxParticles)));
    _imageUV = {0, 0, 1, 1}; // a sprite here is a whole picture
    _textureSheetAnimation = _pSystem->GetSettings().TextureSheet;
    _textureSheetAnimationFrames = 0;
    _textureSheetAnimationFrameSize = {1, 1};
    if (_textureSheetAnimation.Enabled)
    {
        // Tile counts below 1 are raised to 1 to keep the divisions below valid; FrameUV applies
        // the same floor to its column count.
        const int tilesX = std::max(1, _textureSheetAnimation.TilesX);
        const int tilesY = std::max(1, _textureSheetAnimation.TilesY);
        _textureSheetAnimationFrames = tilesX * tilesY;
        _textureSheetAnimationFrameSize = {1.0f / static_cast<float>(tilesX), 1.0f / static_cast<float>(tilesY)};
    }
    return true;
}

const std::shared_ptr<Sprite>& UIParticleSystem::MainTexture() const
{
    return particleTexture ? particleTexture : particleSprite;
}

void UIParticleSystem::Update()
{
    if (_pSystem)
    {
        _pSystem->Simulate(Time::UnscaledDeltaTime(), false);
    }
}

std::array<float, 4> UIParticleSystem::FrameUV(const ParticleSystem::Particle& particle) const
{
    if (_textureSheetAnimationFrames <= 0)
    {
        return _imageUV;
    }
    const int tilesX = std::max(1, _textureSheetAnimation.TilesX);
    // Frames run along a row and then on to the next: with 4 x 2 tiles, frame 5 is column 1, row
    // 1, which gives u from 0.25 to 0.5 and v from 0.5 to 1.
    const int frame = _pSystem->CurrentFrame(particle);
    const float u0 = static_cast<float>(frame % tilesX) * _textureSheetAnimationFrameSize.x;
    const float v0 = static_cast<float>(frame / tilesX) * _textureSheetAnimationFrameSize.y;
    return {u0, v0, u0 + _textureSheetAnimationFrameSize.x, v0 + _textureSheetAnimationFrameSize.y};
}

void UIParticleSystem::Draw(Renderer& renderer, float alpha)
{
    if (!_pSystem)
    {
        return;
    }
    const int count = _pSystem->GetParticles(_particles);
    const Sprite* texture = MainTexture().get();
    const Color tint = DrawColor();
    for (int i = 0; i < count; ++i)
    {
        const ParticleSystem::Particle& particle = _particles[static_cast<std::size_t>(i)];
        Color color = _pSystem->CurrentColor(particle);
        // The particle's colour is multiplied by the graphic's tint and the alpha passed in, so a
        // zero alpha in one of them skips the particle below.
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
        const float half = _pSystem->CurrentSize(particle) / 2;
        if (half <= 0 || color.a <= 0)
        {
            continue;
        }
        // Rotation is in degrees. The two vectors are the quad's half axes: a size of 10 gives (5,
        // 0) and (0, 5) unrotated, and (0, 5) and (-5, 0) at 90 degrees.
        const float radians = particle.Rotation * std::numbers::pi_v<float> / 180;
        const Vector2 across = Vector2{std::cos(radians), std::sin(radians)} * half;
        const Vector2 up = Vector2{-std::sin(radians), std::cos(radians)} * half;
        const Vector2 p = particle.Position;
        _quad = {p - across - up, p - across + up, p + across + up, p + across - up};
        renderer.DrawSprite(texture, _quad, color, FrameUV(particle));
    }
}

} // namespace Kerrowan::Controller
