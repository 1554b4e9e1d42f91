#include "platform/ui/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

#include <cmath>
#include <numbers>

namespace Platform
{

namespace
{

Color LerpColor(Color a, Color b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A linear congruential step: the same seed gives the same particles on every machine.
float NextUnit(unsigned& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

} // namespace

void ParticleSystem::Play()
{
    _playing = true;
}

void ParticleSystem::Stop()
{
    _playing = false;
    _emitDebt = 0;
}

void ParticleSystem::Clear()
{
    _particles.clear();
    _emitDebt = 0;
}

void ParticleSystem::Update()
{
    const float dt = Time::DeltaTime();
    const float lifetime = std::max(0.001f, _settings.Lifetime);
    for (Particle& particle : _particles)
    {
        particle.Age += dt;
        particle.Position = particle.Position + particle.Velocity * dt;
    }
    std::erase_if(_particles, [lifetime](const Particle& particle) { return particle.Age >= lifetime; });

    if (_playing && _settings.Rate > 0)
    {
        _emitDebt += _settings.Rate * dt;
        const Vector2 centre = Transform().Position().XY();
        while (_emitDebt >= 1)
        {
            _emitDebt -= 1;
            if (static_cast<int>(_particles.size()) >= _settings.MaxParticles)
            {
                continue;
            }
            const float placeAngle = NextUnit(_seed) * 2 * std::numbers::pi_v<float>;
            const float placeRadius = std::sqrt(NextUnit(_seed)) * _settings.SpreadRadius;
            const float moveAngle = NextUnit(_seed) * 2 * std::numbers::pi_v<float>;
            const float speed = _settings.Speed * (0.5f + 0.5f * NextUnit(_seed));
            Particle particle;
            particle.Position = centre + Vector2{std::cos(placeAngle), std::sin(placeAngle)} * placeRadius;
            particle.Velocity = Vector2{std::cos(moveAngle), std::sin(moveAngle)} * speed;
            particle.Rotation = NextUnit(_seed) * 360;
            _particles.push_back(particle);
        }
    }
    if (_playing || !_particles.empty())
    {
        Engine::MarkAnimating();
    }
}

void ParticleSystem::Draw(Renderer& renderer, float alpha)
{
    const float lifetime = std::max(0.001f, _settings.Lifetime);
    const Color tint = GetColor();
    const Sprite* sprite = _settings.ParticleSprite.get();
    for (const Particle& particle : _particles)
    {
        const float t = Clamp01(particle.Age / lifetime);
        const float half = Lerp(_settings.StartSize, _settings.EndSize, t) / 2;
        Color color = LerpColor(_settings.StartColor, _settings.EndColor, t);
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
        if (half <= 0 || color.a <= 0)
        {
            continue;
        }
        const float radians = particle.Rotation * std::numbers::pi_v<float> / 180;
        const Vector2 across = Vector2{std::cos(radians), std::sin(radians)} * half;
        const Vector2 up = Vector2{-std::sin(radians), std::cos(radians)} * half;
        const Vector2 p = particle.Position;
        const std::array<Vector2, 4> corners = {p - across - up, p - across + up, p + across + up, p + across - up};
        // Every particle changes size as it ages: its picture is stretched, never made anew for each size.
        renderer.DrawSprite(sprite, corners, color, {0, 0, 1, 1}, true);
    }
}

} // namespace Platform
