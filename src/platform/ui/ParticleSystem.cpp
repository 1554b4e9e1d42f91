/*
 * Moves and ages a list of live particles by a time step and adds new ones from bursts and a
 * steady rate. Update and Simulate both lead to Advance, which ages the old particles first and
 * then emits through Spawn; once Simulate has been called, Update leaves the clock alone. Spawn
 * fixes a particle's random values at birth, and its present size, colour and frame are derived
 * from its age on request. Each step that ends with the system alive calls Engine::MarkDrifting.
 */
#include "platform/ui/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform
{

namespace
{

constexpr float DEGREES = std::numbers::pi_v<float> / 180;

// A linear congruential step: the same seed gives the same particles on every machine.
float NextUnit(unsigned& seed)
{
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits of a 32-bit seed leaves 24, which a float holds exactly, so the
    // result can be 0 but never reaches 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

void SimulateChildren(GameObject& object, float seconds)
{
    for (const auto& child : object.Children())
    {
        if (!child->ActiveSelf())
        {
            continue;
        }
        // A disabled system is passed over while its children are still visited; an inactive
        // child, above, takes its whole subtree out.
        if (auto* system = child->GetComponent<ParticleSystem>(); system != nullptr && system->Enabled())
        {
            // Passes false because this function does the descending itself; with true, deeper
            // systems would advance more than once per step.
            system->Simulate(seconds, false);
        }
        SimulateChildren(*child, seconds);
    }
}

} // namespace

float ParticleSystem::Particle::NormalizedAge() const
{
    // A lifetime of zero counts as fully aged, which also avoids the division. Otherwise a
    // lifetime of 0.6 with 0.45 left gives 0.25.
    if (StartLifetime <= 0)
    {
        return 1;
    }
    return Clamp01(1 - RemainingLifetime / StartLifetime);
}

void ParticleSystem::Play()
{
    // Calling Play again neither restarts the cycle nor repeats its bursts. Particles still alive
    // from an earlier run are kept.
    if (_playing)
    {
        return;
    }
    _playing = true;
    _cycleTime = 0;
    _nextBurst = 0;
    _emitDebt = 0;
    Engine::MarkDrifting();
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

// Works on a stopped system too, since Advance moves and ages particles whether or not it is
// playing.
void ParticleSystem::Emit(int count)
{
    Spawn(count);
    Engine::MarkDrifting();
}

void ParticleSystem::OnEnable()
{
    if (_settings.PlayOnAwake)
    {
        Clear();
        // Play returns at once while _playing is set, so the flag is cleared first to force a new
        // cycle.
        _playing = false;
        Play();
    }
}

void ParticleSystem::Update()
{
    if (!_driven)
    {
        Advance(Time::DeltaTime());
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren)
{
    _driven = true;
    Advance(seconds);
    if (withChildren && Owner() != nullptr)
    {
        SimulateChildren(*Owner(), seconds);
    }
}

void ParticleSystem::Advance(float seconds)
{
    const float dt = std::max(0.0f, seconds);
    for (Particle& particle : _particles)
    {
        particle.RemainingLifetime -= dt;
        // The velocity changes first and the new value moves the particle; swapping the two lines
        // would alter every path under gravity.
        particle.Velocity.y -= _settings.Gravity * dt;
        particle.Position = particle.Position + particle.Velocity * dt;
        particle.Rotation += particle.AngularVelocity * dt;
    }
    // Removal comes before emission, so places freed under MaxParticles can be filled in the same
    // step.
    std::erase_if(_particles, [](const Particle& particle) { return particle.RemainingLifetime <= 0; });

    if (_playing)
    {
        _cycleTime += dt;
        // The lower bound lets the loop below finish: subtracting a duration of zero would never
        // bring _cycleTime down.
        const float duration = std::max(0.001f, _settings.Duration);
        // Bursts due in this cycle; a looping system's later cycles repeat them.
        while (true)
        {
            // A long step can cover several cycles. With a duration of 1 and _cycleTime at 2.5, a
            // burst at 0.2 fires at 2.5, 1.5 and 0.5, so three times. This relies on Bursts being
            // ordered by time, as the first one not yet due holds back those after it.
            while (_nextBurst < _settings.Bursts.size() && _settings.Bursts[_nextBurst].Time <= _cycleTime)
            {
                Spawn(_settings.Bursts[_nextBurst].Count);
                ++_nextBurst;
            }
            if (_cycleTime < duration)
            {
                break;
            }
            if (!_settings.Looping)
            {
                _playing = false;
                break;
            }
            _cycleTime -= duration;
            _nextBurst = 0;
        }
        if (_settings.Rate > 0)
        {
            // The fraction is carried over so that low rates still emit: 30 per second at a step
            // of 0.05 owes 1.5, giving one particle now and two in the next step.
            _emitDebt += _settings.Rate * dt;
            const int due = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(due);
            Spawn(due);
        }
    }
    if (IsAlive())
    {
        Engine::MarkDrifting();
    }
}

void ParticleSystem::Spawn(int count)
{
    if (Owner() == nullptr)
    {
        return;
    }
    const Vector2 centre = Transform().Position().XY();
    float shapeScale = 1;
    // Only the emission radius is scaled, by the x scale; speeds and particle sizes stay as set.
    switch (_settings.Scaling)
    {
    case ScalingMode::Hierarchy:
        shapeScale = Transform().LossyScale().x;
        break;
    case ScalingMode::Local:
        shapeScale = Transform().LocalScale().x;
        break;
    case ScalingMode::Shape:
        break;
    }
    // Once MaxParticles is reached the rest of the count is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _settings.MaxParticles; ++i)
    {
        // The draws below come from one seed in a fixed order, so adding, removing or moving one
        // changes the look of every seed.
        const float placeAngle = NextUnit(_seed) * 2 * std::numbers::pi_v<float>;
        // The square root spreads particles evenly over the disc instead of crowding the centre: a
        // draw of 0.25 lands at half the radius.
        const float placeRadius = std::sqrt(NextUnit(_seed)) * _settings.SpreadRadius * shapeScale;
        // A direction of 90 with a spread of 60 gives angles from 60 up to 120 degrees.
        const float moveAngle = (_settings.Direction + (NextUnit(_seed) - 0.5f) * _settings.SpreadAngle) * DEGREES;
        const float speed = _settings.Speed * (1 - _settings.SpeedVariation * NextUnit(_seed));
        // One factor serves both sizes, so the ratio of start to end size is the same for each
        // particle.
        const float sizeFactor = 1 - _settings.SizeVariation * NextUnit(_seed);
        Particle particle;
        particle.Position = centre + Vector2{std::cos(placeAngle), std::sin(placeAngle)} * placeRadius;
        particle.Velocity = Vector2{std::cos(moveAngle), std::sin(moveAngle)} * speed;
        particle.Rotation = NextUnit(_seed) * 360;
        particle.AngularVelocity = _settings.AngularSpeed * (2 * NextUnit(_seed) - 1);
        particle.StartLifetime =
            std::max(0.001f, _settings.Lifetime * (1 - _settings.LifetimeVariation * NextUnit(_seed)));
        particle.RemainingLifetime = particle.StartLifetime;
        particle.StartSize = _settings.StartSize * sizeFactor;
        particle.EndSize = _settings.EndSize * sizeFactor;
        if (_settings.StartColors.empty())
        {
            particle.StartColor = _settings.StartColor;
        }
        else
        {
            const auto pick =
                static_cast<std::size_t>(NextUnit(_seed) * static_cast<float>(_settings.StartColors.size()));
            particle.StartColor = _settings.StartColors[std::min(pick, _settings.StartColors.size() - 1)];
        }
        _particles.push_back(particle);
    }
}

// The buffer is never shrunk, so only the first entries, as many as the returned count, are
// current.
int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const
{
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, _settings.MaxParticles));
    if (buffer.size() < std::max(capacity, _particles.size()))
    {
        buffer.resize(std::max(capacity, _particles.size()));
    }
    std::copy(_particles.begin(), _particles.end(), buffer.begin());
    return static_cast<int>(_particles.size());
}

float ParticleSystem::CurrentSize(const Particle& particle) const
{
    return Lerp(particle.StartSize, particle.EndSize, particle.NormalizedAge());
}

Color ParticleSystem::CurrentColor(const Particle& particle) const
{
    // The tint's factor starts at 1 and reaches EndTint at death: with a tint alpha of 0, a
    // half-aged particle has half its starting alpha.
    const float t = particle.NormalizedAge();
    const Color& tint = _settings.EndTint;
    const Color& c = particle.StartColor;
    return {c.r * Lerp(1.0f, tint.r, t), c.g * Lerp(1.0f, tint.g, t), c.b * Lerp(1.0f, tint.b, t),
            c.a * Lerp(1.0f, tint.a, t)};
}

int ParticleSystem::CurrentFrame(const Particle& particle) const
{
    const TextureSheetAnimation& sheet = _settings.TextureSheet;
    if (!sheet.Enabled)
    {
        return 0;
    }
    const int frames = std::max(1, sheet.TilesX) * std::max(1, sheet.TilesY);
    const auto frame =
        static_cast<int>(std::floor(particle.NormalizedAge() * static_cast<float>(frames) * sheet.Cycles));
    // Wraps into the sheet: with 4 × 4 tiles and one cycle, age 0.5 shows frame 8, and age 1 gives
    // 16, which becomes 0. Adding frames handles negative Cycles, where -4 becomes 12.
    return ((frame % frames) + frames) % frames;
}

} // namespace Platform
