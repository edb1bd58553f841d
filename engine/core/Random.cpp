/*
 * Draws repeatable pseudo-random numbers from one 64-bit state that each draw advances once. The
 * static functions forward to one process-wide generator, so their callers share a single sequence
 * and the order of calls decides who gets which number.
 */
#include "engine/core/Random.h"

namespace engine::core {

void RandomGenerator::Seed(std::uint32_t seed) {
    // splitmix64 spreads small seeds over the whole state.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = z ^ (z >> 31);
}

std::uint32_t RandomGenerator::NextUInt() {
    // PCG-XSH-RR: small, fast and with a fixed, documented output sequence.
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns the left shift into 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomGenerator::ToUnit(std::uint32_t bits) {
    // The top 24 bits over 2^24 - 1: exactly 0 and exactly 1 are both reachable.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply and keep the high half: for [0, 10), a draw of 0x80000000 gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((NextUInt() * span) >> 32));
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator(1);
    return generator;
}

void Random::InitState(std::uint32_t seed) { Shared().Seed(seed); }
float Random::value() { return Shared().Value(); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }

} // namespace engine::core
