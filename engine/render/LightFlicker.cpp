#include "engine/render/LightFlicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

float Lattice(std::int64_t i, std::uint32_t seed) {
    auto h = static_cast<std::uint32_t>(i) * 0x9e3779b1u ^ seed * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// Smooth 1D value noise, 0..1.
float Noise(double x, std::uint32_t seed) {
    const double fl = std::floor(x);
    const auto i = static_cast<std::int64_t>(fl);
    const auto f = static_cast<float>(x - fl);
    const float s = f * f * (3.0f - 2.0f * f);
    return Lattice(i, seed) + (Lattice(i + 1, seed) - Lattice(i, seed)) * s;
}

} // namespace

float LightFlicker::IntensityAt(double t) const {
    const double x = t * static_cast<double>(std::max(speed, 0.0f));
    // A slow wander plus quick small tremors; sharp dips come from raising the sum to a power.
    const float n = 0.65f * Noise(x, seed) + 0.35f * Noise(x * 3.7, seed + 17u);
    const float dip = std::pow(n, 3.0f);
    return baseIntensity * (1.0f - std::clamp(amount, 0.0f, 1.0f) * dip);
}

void LightFlicker::Update() {
    if (Light* light = gameObject().GetComponent<Light>())
        light->intensity = IntensityAt(engine::core::Time::time());
}

} // namespace engine::render
