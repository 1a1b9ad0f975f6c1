// A particle system: emission over time and in bursts, lifetime, start speed/size/colour,
// size-over-lifetime and colour-over-lifetime keys, gravity, simulation speed, looping and
// duration, world or local simulation; drawn as a sprite or a procedural glow dot, usually
// additive. Simulated in Update with scaled time times simulationSpeed. Its randomness is its
// own, so effects never shift the game's random sequence.
#pragma once
#include <random>
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

struct GradientColorKey {
    Color color = Color::white();
    float time = 0;
    void Serialize(Archive& ar);
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    void Serialize(Archive& ar);
};
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    void SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
        colorKeys = std::move(c);
        alphaKeys = std::move(a);
    }
    // White and opaque where there are no keys; clamped outside the first and last key.
    Color Evaluate(float t) const;
    void Serialize(Archive& ar);
};
struct CurveKey {
    float time = 0, value = 1;
    void Serialize(Archive& ar);
};
struct Burst {
    float time = 0;
    int count = 10;
    void Serialize(Archive& ar);
};

enum class SimulationSpace { Local = 0, World = 1 };

class ParticleSystem : public RenderComponent {
public:
    ParticleSystem() { sortingLayerName = "Effect"; }

    // Settings (serialised under these names).
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;                 // world units
    Color startColor = Color::white();
    float gravityModifier = 0;           // times -9.81 units/s²
    float simulationSpeed = 1;
    int maxParticles = 1000;
    float rateOverTime = 10;             // particles per second while playing
    std::vector<Burst> bursts;           // at times within each cycle
    float shapeRadius = 0;               // spawn inside a circle of this radius
    float shapeAngle = 360;              // spread in degrees around the object's up
    std::vector<CurveKey> sizeOverLifetime;  // size multiplier by normalised age
    Gradient colorOverLifetime;
    SimulationSpace simulationSpace = SimulationSpace::World;
    SpritePtr sprite;                    // null: the glow dot
    bool additive = true;

    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    // Removes live particles.
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }
    void Emit(int count);
    // Advances by dt seconds of effect time (simulationSpeed applies).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(Renderer& r, const CameraView& view) override;
    void Serialize(Archive& ar) override;

    // The shared glow dot (radial falloff, white).
    static SpritePtr GlowDot();

private:
    struct Particle {
        Vector2 pos, vel;
        float age = 0, life = 1, size = 1;
        Color color;
    };
    float SizeFactor(float t) const;
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    // World-space emitters spread a frame's new particles along the way the object moved in it,
    // so a fast shot leaves a continuous trail rather than a dot per frame.
    Vector2 lastPos_{};
    bool hasLastPos_ = false;
    float cycleTime_ = 0, emitCarry_ = 0;
    size_t nextBurst_ = 0;
    std::minstd_rand rng_{0x5eed};
};

}  // namespace eng
