#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <vector>

namespace Platform
{

// A small emitter of sprite particles drawn in the UI, around the object's position.
class ParticleSystem : public Graphic
{
public:
    struct Settings
    {
        std::shared_ptr<Sprite> ParticleSprite;
        float Rate = 30; // particles per second
        float Lifetime = 0.6f;
        float Speed = 120; // canvas units per second
        float StartSize = 36;
        float EndSize = 8;
        Color StartColor = Color::White();
        Color EndColor = Color::White().WithAlpha(0);
        float SpreadRadius = 40; // emission area around the centre
        int MaxParticles = 60;
    };

    Settings& GetSettings() { return _settings; }
    void Play();
    void Stop(); // stops emitting; live particles fade out
    void Clear();
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    bool Raycast(Vector2) const override { return false; }
    void Update() override;
    void Draw(Renderer& renderer, float alpha) override;

private:
    struct Particle
    {
        Vector2 Position; // world
        Vector2 Velocity;
        float Age = 0;
        float Rotation = 0;
    };
    Settings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _emitDebt = 0;
    unsigned _seed = 12345;
};

} // namespace Platform
