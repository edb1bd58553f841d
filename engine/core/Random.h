#pragma once

#include <cstdint>

namespace engine::core {

/// A seedable generator with portable output: the same seed gives the same draws on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextUInt();
    /// Uniform float in [0, 1]; both 0 and 1 can be drawn.
    float Value() { return ToUnit(NextUInt()); }
    /// The float in [0, 1] that a raw draw maps to: 0 → 0, 0xFFFFFFFF → 1, 2^24 evenly spaced steps.
    static float ToUnit(std::uint32_t bits);
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform integer in [min, max); answers min when max <= min.
    int Range(int min, int max);

private:
    std::uint64_t state_ = 0;
};

/// The game's shared generator (seeded by --seed).
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static RandomGenerator& Shared();
};

} // namespace engine::core
