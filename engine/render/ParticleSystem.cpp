// Particle emission, simulation and drawing.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpriteRecipe.h"

namespace eng {

// Spawns, ages, moves and draws particles from serialised settings. Play resets the emission
// clock; Simulate, called by Update with the frame time, moves the live particles first and then
// adds new ones through Emit and Spawn. Draw turns each particle into a quad, sampling the size
// and colour keys at its normalised age. The cycle time, the fractional emission carry and the
// next burst index persist between steps, so emission depends on them being reset together.
void GradientColorKey::Serialize(Archive& ar) {
    ar("color", color);
    ar("time", time);
}
void GradientAlphaKey::Serialize(Archive& ar) {
    ar("alpha", alpha);
    ar("time", time);
}
void Gradient::Serialize(Archive& ar) {
    ar("colorKeys", colorKeys);
    ar("alphaKeys", alphaKeys);
}
void CurveKey::Serialize(Archive& ar) {
    ar("time", time);
    ar("value", value);
}
void Burst::Serialize(Archive& ar) {
    ar("time", time);
    ar("count", count);
}

namespace {
// Interpolates linearly between the two keys around t and holds the end values outside them. Needs
// at least one key, sorted by time. Alpha 1 at time 0 and 0 at time 1 give 0.75 at t = 0.25. Two
// keys with the same time make a step: the first holds up to and including that time, the second
// takes over after it.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
// Holds three channels only, so the alpha of a colour key never enters the blend.
struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
};
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color out = Color::white();
    if (!colorKeys.empty()) {
        auto keys = colorKeys;
        // Keys may be stored in any order, and Sample needs them sorted. Sorting a copy leaves the
        // stored list as it is, and the stable sort keeps keys of equal time in their listed
        // order.
        std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        Rgb c = Sample(keys, t, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
        out = {c.r, c.g, c.b, 1};
    }
    if (!alphaKeys.empty()) {
        auto keys = alphaKeys;
        std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        out.a = Sample(keys, t, [](const GradientAlphaKey& k) { return k.alpha; });
    }
    return out;
}

SpritePtr ParticleSystem::GlowDot() {
    // Built on first use and then shared by the systems that have no sprite of their own.
    static SpritePtr dot = [] {
        std::string error;
        return SpriteFromRecipe(nlohmann::json::parse(
                                    R"({"size":[32,32],"shapes":[{"type":"glow","radius":16,"falloff":2}]})"),
                                "particle-glow", error);
    }();
    return dot;
}

float ParticleSystem::SizeFactor(float t) const {
    if (sizeOverLifetime.empty()) return 1;
    auto keys = sizeOverLifetime;
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return Sample(keys, t, [](const CurveKey& k) { return k.value; });
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A second Play during a run changes nothing. After Stop, it starts a new cycle rather than
    // resuming the old one.
    if (playing_) return;
    playing_ = true;
    // Simulate walks the bursts with an index and stops at the first one that is not due, so they
    // must be in time order.
    std::stable_sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles over maxParticles are dropped, not postponed. Works whether or not the system is
    // playing.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const Transform* t = transform();
    Vector3 up3 = t->TransformDirection(Vector3::up());
    float baseAngle = std::atan2(up3.y, up3.x);
    float a = baseAngle + (u(rng_) - 0.5f) * shapeAngle * Mathf::Deg2Rad;
    // The square root spreads spawn points evenly over the circle's area; a plain random radius
    // would crowd the centre. A draw of 0.25 lands at half the radius.
    float ra = u(rng_) * 2 * Mathf::PI, rr = shapeRadius * std::sqrt(u(rng_));
    Particle p;
    Vector2 offset{std::cos(ra) * rr, std::sin(ra) * rr};
    if (simulationSpace == SimulationSpace::World) {
        Vector3 o = t->position();
        p.pos = Vector2{o.x, o.y} + offset;
    } else {
        p.pos = offset;
    }
    p.vel = Vector2{std::cos(a), std::sin(a)} * startSpeed;
    // Draw divides age by life, so life must stay above zero.
    p.life = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    dt *= simulationSpeed;
    if (dt <= 0) return;
    float g = -9.81f * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y += g * dt;
        p.pos += p.vel * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    Vector3 here = transform()->position();
    Vector2 now{here.x, here.y};
    Vector2 from = hasLastPos_ ? lastPos_ : now;
    // Updated even when not playing, so a later Play does not smear its first particles across the
    // distance moved while idle.
    lastPos_ = now;
    hasLastPos_ = true;
    if (!playing_) return;
    // Particles from this index on are born in this step; only they are spread along the path
    // below.
    size_t first = particles_.size();
    // Emission within the cycle; a looping system starts the next cycle where this one ends.
    float remaining = dt;
    while (remaining > 0 && playing_) {
        // A step never crosses the end of the cycle. With duration 5, cycle time 4.9 and 0.3 s to
        // go, it takes 0.1, wraps to 0, then takes the other 0.2.
        float step = std::min(remaining, std::max(duration - cycleTime_, 0.f));
        float end = cycleTime_ + step;
        for (; nextBurst_ < bursts.size(); ++nextBurst_) {
            if (bursts[nextBurst_].time > end) break;
            Emit(bursts[nextBurst_].count);
        }
        emitCarry_ += rateOverTime * step;
        // The fraction is carried over, so slow rates still emit: at 10 per second and 0.016 s
        // steps the carry grows by 0.16 and yields a particle on the seventh step, leaving 0.12.
        int n = int(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        cycleTime_ = end;
        remaining -= step;
        if (cycleTime_ >= duration) {
            // A zero duration ends here even when looping; its steps have no length, so the loop
            // would otherwise never finish.
            if (!looping || duration <= 0) {
                playing_ = false;
                break;
            }
            cycleTime_ = 0;
            nextBurst_ = 0;
        }
    }
    if (simulationSpace == SimulationSpace::World && from != now) {
        size_t n = particles_.size() - first;
        for (size_t i = 0; i < n; ++i) {
            // The last particle stays at the current position and earlier ones lie further back:
            // with four, the first is moved three quarters of the way to the old position.
            float f = static_cast<float>(i + 1) / static_cast<float>(n);
            particles_[first + i].pos += (from - now) * (1 - f);
        }
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Draw(Renderer& r, const CameraView& view) {
    if (particles_.empty()) return;
    SpritePtr spr = sprite ? sprite : GlowDot();
    if (!spr || !spr->texture) return;
    const Transform* t = transform();
    float ppu = view.pixelsPerUnit();
    for (const Particle& p : particles_) {
        float age = p.age / p.life;
        Vector2 world = p.pos;
        if (simulationSpace == SimulationSpace::Local) {
            Vector3 w = t->TransformPoint(Vector3(p.pos));
            world = {w.x, w.y};
        }
        float px = p.size * SizeFactor(age) * ppu;
        if (px <= 0) continue;
        // p.size sets the height and the width follows the sprite's aspect: a 64x32 region at px =
        // 100 is drawn 200x100.
        Quad q = SpriteQuad(*spr, view.WorldToPixel(world), {px * spr->rect.width / std::max(spr->rect.height, 1.f), px});
        q.tint = p.color * colorOverLifetime.Evaluate(age);
        q.blend = additive ? BlendMode::Additive : BlendMode::Normal;
        r.DrawQuad(q);
    }
}

// Covers settings only; live particles, the cycle clock and the random state are not stored.
void ParticleSystem::Serialize(Archive& ar) {
    ar("duration", duration);
    ar("looping", looping);
    ar("playOnAwake", playOnAwake);
    ar("startLifetime", startLifetime);
    ar("startSpeed", startSpeed);
    ar("startSize", startSize);
    ar("startColor", startColor);
    ar("gravityModifier", gravityModifier);
    ar("simulationSpeed", simulationSpeed);
    ar("maxParticles", maxParticles);
    ar("rateOverTime", rateOverTime);
    ar("bursts", bursts);
    ar("shapeRadius", shapeRadius);
    ar("shapeAngle", shapeAngle);
    ar("sizeOverLifetime", sizeOverLifetime);
    ar("colorOverLifetime", colorOverLifetime);
    ar("simulationSpace", simulationSpace);
    ar("sprite", sprite);
    ar("additive", additive);
    ar("sortingLayerName", sortingLayerName);
    ar("sortingOrder", sortingOrder);
}

KORVANE_COMPONENT_AS(eng::ParticleSystem, "ParticleSystem");

}  // namespace eng
