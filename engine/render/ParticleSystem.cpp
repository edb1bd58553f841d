#include "engine/render/ParticleSystem.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

ParticleSystem::ParticleSystem(Preset preset) {
    ApplyPreset(preset);
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), emissionRate(other.emissionRate), lifetimeMin(other.lifetimeMin),
      lifetimeMax(other.lifetimeMax), speedMin(other.speedMin), speedMax(other.speedMax),
      spreadAngle(other.spreadAngle), shapeRadius(other.shapeRadius), sizeMin(other.sizeMin),
      sizeMax(other.sizeMax), sizeOverLife(other.sizeOverLife), acceleration(other.acceleration),
      drag(other.drag), colorOverLife(other.colorOverLife), additive(other.additive),
      maxParticles(other.maxParticles), playOnAwake(other.playOnAwake), seed(other.seed) {}
ParticleSystem::~ParticleSystem() {
    RenderList<ParticleSystem>::Remove(this);
}

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this);
    if (!started_) {
        started_ = true;
        if (playOnAwake) Play();
    }
}

void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(this);
}
const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return RenderList<ParticleSystem>::All();
}

void ParticleSystem::ApplyPreset(Preset preset) {
    switch (preset) {
    case Preset::Fire:
        emissionRate = 60.0f;
        lifetimeMin = 0.5f;
        lifetimeMax = 0.9f;
        speedMin = 0.3f;
        speedMax = 0.6f;
        spreadAngle = 12.0f;
        shapeRadius = 0.06f;
        sizeMin = 0.12f;
        sizeMax = 0.2f;
        sizeOverLife = 0.3f;
        acceleration = {0.0f, 0.8f, 0.0f};
        drag = 0.5f;
        colorOverLife = {{0.0f, {1.0f, 0.85f, 0.4f, 0.0f}},
                         {0.15f, {1.0f, 0.6f, 0.15f, 0.9f}},
                         {0.6f, {0.9f, 0.25f, 0.05f, 0.6f}},
                         {1.0f, {0.3f, 0.05f, 0.0f, 0.0f}}};
        additive = true;
        maxParticles = 120;
        break;
    case Preset::Embers:
        emissionRate = 8.0f;
        lifetimeMin = 1.5f;
        lifetimeMax = 3.0f;
        speedMin = 0.3f;
        speedMax = 0.9f;
        spreadAngle = 35.0f;
        shapeRadius = 0.12f;
        sizeMin = 0.015f;
        sizeMax = 0.03f;
        sizeOverLife = 0.6f;
        acceleration = {0.0f, 0.25f, 0.0f};
        drag = 0.3f;
        colorOverLife = {{0.0f, {1.0f, 0.7f, 0.3f, 1.0f}},
                         {0.7f, {1.0f, 0.4f, 0.1f, 0.8f}},
                         {1.0f, {0.6f, 0.1f, 0.0f, 0.0f}}};
        additive = true;
        maxParticles = 60;
        break;
    case Preset::Smoke:
        emissionRate = 6.0f;
        lifetimeMin = 3.0f;
        lifetimeMax = 5.0f;
        speedMin = 0.15f;
        speedMax = 0.35f;
        spreadAngle = 20.0f;
        shapeRadius = 0.1f;
        sizeMin = 0.25f;
        sizeMax = 0.4f;
        sizeOverLife = 3.0f;
        acceleration = {0.0f, 0.05f, 0.0f};
        drag = 0.2f;
        colorOverLife = {{0.0f, {0.25f, 0.24f, 0.22f, 0.0f}},
                         {0.2f, {0.25f, 0.24f, 0.22f, 0.35f}},
                         {1.0f, {0.2f, 0.2f, 0.2f, 0.0f}}};
        additive = false;
        maxParticles = 60;
        break;
    }
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitDebt_ = 0.0f;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::Random01() {
    // PCG step on the effect's own state, seeded lazily so copies with another seed differ.
    if (rng_ == 0)
        rng_ = (0x853c49e6748fea9bull ^ (static_cast<std::uint64_t>(seed) * 0x9e3779b97f4a7c15ull)) | 1u;
    rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
    const auto x = static_cast<std::uint32_t>(((rng_ >> 18u) ^ rng_) >> 27u);
    const auto rot = static_cast<std::uint32_t>(rng_ >> 59u);
    const std::uint32_t r = (x >> rot) | (x << ((32u - rot) & 31u));
    return static_cast<float>(r >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const int cap = std::clamp(maxParticles, 1, 10000);
    const engine::core::Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rot = t.rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
        Particle p;
        // A point in the unit ball by rejection keeps the spread even.
        glm::vec3 offset;
        do {
            offset = glm::vec3(Random01(), Random01(), Random01()) * 2.0f - 1.0f;
        } while (glm::dot(offset, offset) > 1.0f);
        p.position = origin + rot * (offset * shapeRadius);
        const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)) * std::sqrt(Random01());
        const float around = Random01() * 6.2831853f;
        const glm::vec3 dir{std::sin(spread) * std::cos(around), std::cos(spread),
                            std::sin(spread) * std::sin(around)};
        p.velocity = rot * dir * glm::mix(speedMin, speedMax, Random01());
        p.age = 0.0f;
        p.lifetime = std::max(0.01f, glm::mix(lifetimeMin, lifetimeMax, Random01()));
        p.startSize = glm::mix(sizeMin, sizeMax, Random01());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime, float emissionScale) {
    if (deltaTime <= 0.0f) return;
    const float keep = std::exp(-std::max(drag, 0.0f) * deltaTime);
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity = (p.velocity + acceleration * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    emitDebt_ += std::max(emissionRate, 0.0f) * std::clamp(emissionScale, 0.0f, 1.0f) * deltaTime;
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
}

glm::vec4 ParticleSystem::ColorAt(float t) const {
    if (colorOverLife.empty()) return glm::vec4(1.0f);
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& a = colorOverLife[i - 1];
        const ColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return glm::mix(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLife.back().color;
}

} // namespace engine::render
