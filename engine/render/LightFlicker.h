#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine::render {

/// Makes the Light on the same object flicker like a weak bulb or a flame: its intensity dips below
/// `baseIntensity` by up to `amount` (0..1), in a pattern that depends only on game time and `seed`.
class LightFlicker : public engine::core::Component {
public:
    /// Intensity without a dip, >= 0.
    float baseIntensity = 1.0f;
    /// Largest dip as a fraction of baseIntensity, 0..1.
    float amount = 0.25f;
    /// Dips per second, roughly.
    float speed = 8.0f;
    /// Pattern of the dips; lamps with other seeds flicker out of step.
    std::uint32_t seed = 1;

    /// The intensity at game time `t` seconds.
    float IntensityAt(double t) const;

protected:
    void Update() override;
};

} // namespace engine::render
