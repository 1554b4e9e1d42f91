#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <vector>

namespace Platform
{

class Material;

// A small particle emitter: emission over time and in bursts, motion, and colour and size over each particle's life,
// in world (canvas) units around the object's position. It draws nothing itself: a UI graphic on the same object
// reads its particles and draws them.
class ParticleSystem : public Component
{
public:
    // What scales the emission area: the whole hierarchy's scale, the object's own, or the shape alone (unscaled).
    enum class ScalingMode
    {
        Hierarchy,
        Local,
        Shape
    };
    struct Burst
    {
        float Time = 0; // seconds into the cycle
        int Count = 0;
    };
    // A picture cut into TilesX × TilesY frames, played Cycles times over a particle's life (rows from the top).
    struct TextureSheetAnimation
    {
        bool Enabled = false;
        int TilesX = 1;
        int TilesY = 1;
        float Cycles = 1;
    };
    struct Settings
    {
        float Duration = 1;       // seconds of one emission cycle
        bool Looping = true;      // a new cycle follows; otherwise emission stops after Duration
        bool PlayOnAwake = false; // plays anew from the cycle's start whenever the object is enabled
        float Rate = 30;          // particles per second
        std::vector<Burst> Bursts;
        float Lifetime = 0.6f;
        float LifetimeVariation = 0; // a particle lives Lifetime × (1 − variation … 1)
        float Speed = 120;           // canvas units per second
        float SpeedVariation = 0.5f; // a particle starts at Speed × (1 − variation … 1)
        float Direction = 90;        // degrees counter-clockwise from +x: the middle of the emission cone
        float SpreadAngle = 360;     // width of the cone, degrees
        float Gravity = 0;           // canvas units per second², downwards
        float StartSize = 36;
        float EndSize = 8;
        float SizeVariation = 0;                     // a particle's sizes are scaled by (1 − variation … 1)
        Color StartColor = Color::White();           // used when StartColors is empty
        std::vector<Color> StartColors;              // one picked at random per particle
        Color EndTint = Color::White().WithAlpha(0); // the start colour is multiplied towards this over the life
        float AngularSpeed = 0;                      // degrees per second, either way
        float SpreadRadius = 40;                     // emission area around the centre
        int MaxParticles = 60;
        ScalingMode Scaling = ScalingMode::Hierarchy;
        TextureSheetAnimation TextureSheet;
    };
    struct Particle
    {
        Vector2 Position; // world
        Vector2 Velocity;
        float Rotation = 0; // degrees
        float AngularVelocity = 0;
        float StartLifetime = 1;
        float RemainingLifetime = 0;
        float StartSize = 0;
        float EndSize = 0;
        Color StartColor = Color::White();
        float NormalizedAge() const; // 0 at birth, 1 at death
    };

    Settings& GetSettings() { return _settings; }
    const Settings& GetSettings() const { return _settings; }

    void Play(); // from a stopped system: a new cycle from its start
    void Stop(); // stops emitting; live particles play out
    void Clear();
    void Emit(int count);
    void SetRandomSeed(unsigned seed) { _seed = seed; } // systems side by side look different with different seeds
    bool IsPlaying() const { return _playing; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    // Advances by `seconds`, emitting as a playing system does, and the systems of the children with it when asked.
    // From the first call on the system advances only when simulated: the graphic that draws it drives its clock.
    void Simulate(float seconds, bool withChildren = true);

    // Copies the live particles into `buffer`, grown to MaxParticles when smaller; returns how many there are.
    int GetParticles(std::vector<Particle>& buffer) const;
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;
    int CurrentFrame(const Particle& particle) const; // of the texture sheet, 0 when it is off

    // The particle renderer's material: "_MainTex" is the picture of one particle.
    const std::shared_ptr<Material>& RendererMaterial() const { return _rendererMaterial; }
    void SetRendererMaterial(std::shared_ptr<Material> material) { _rendererMaterial = std::move(material); }

    void OnEnable() override;
    void Update() override;

private:
    void Advance(float seconds);
    void Spawn(int count);

    Settings _settings;
    std::vector<Particle> _particles;
    std::shared_ptr<Material> _rendererMaterial;
    bool _playing = false;
    bool _driven = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    std::size_t _nextBurst = 0;
    unsigned _seed = 12345;
};

} // namespace Platform
