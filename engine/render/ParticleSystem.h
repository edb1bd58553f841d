#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::render {

/// A CPU particle effect drawn as camera-facing soft sprites: particles are emitted at a rate from a sphere
/// around the object, fly, change colour and size over their life and die. It simulates in world space while
/// the renderer draws it (so headless runs spend nothing on it); Simulate can also be called directly.
class ParticleSystem : public engine::core::Component {
public:
    enum class Preset { Fire, Embers, Smoke };

    /// A colour at a point of a particle's life, 0 (born) to 1 (dies).
    struct ColorKey {
        float time;
        glm::vec4 color;
    };

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float startSize;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(Preset preset);
    /// A copy has the same settings and starts empty, playing on enable like a new effect.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    /// Sets every setting below to a preset's look.
    void ApplyPreset(Preset preset);

    /// Particles per second, >= 0.
    float emissionRate = 10.0f;
    /// Seconds a particle lives, chosen between the two.
    float lifetimeMin = 1.0f;
    float lifetimeMax = 1.5f;
    /// Starting speed, metres per second, along a direction within `spreadAngle` degrees of the object's up.
    float speedMin = 0.5f;
    float speedMax = 1.0f;
    float spreadAngle = 15.0f;
    /// Radius of the sphere particles start in, metres.
    float shapeRadius = 0.05f;
    /// Sprite size at birth, metres, and its multiplier at death.
    float sizeMin = 0.1f;
    float sizeMax = 0.2f;
    float sizeOverLife = 0.5f;
    /// Acceleration, metres per second squared (negative y falls; smoke and fire rise with positive y).
    glm::vec3 acceleration{0.0f};
    /// Velocity lost per second (0 none, 1 all within about a second).
    float drag = 0.0f;
    /// Colour over life, keys in increasing time; alpha fades the sprite.
    std::vector<ColorKey> colorOverLife{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    /// Adds light (fire, embers) instead of covering what is behind (smoke).
    bool additive = true;
    /// At most this many alive at once (1..10000).
    int maxParticles = 200;
    /// Starts emitting when enabled.
    bool playOnAwake = true;
    /// Seed of the effect's own random numbers (the game's shared generator is never touched).
    std::uint32_t seed = 1;

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing_; }
    /// Emits `count` particles now (even while stopped).
    void Emit(int count);
    /// Advances the effect by `deltaTime` seconds; `emissionScale` (0..1) thins the emission for lower
    /// quality levels.
    void Simulate(float deltaTime, float emissionScale = 1.0f);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Colour at life fraction t (0..1) from colorOverLife.
    glm::vec4 ColorAt(float t) const;

    static const std::vector<ParticleSystem*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();

    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool started_ = false;
    std::uint64_t rng_ = 0;
};

} // namespace engine::render
