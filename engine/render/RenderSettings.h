#pragma once

#include <glm/glm.hpp>

namespace engine::render {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Scene-wide lighting and fog.
class RenderSettings {
public:
    /// Light every surface gets regardless of lamps, 0..1 per channel.
    static glm::vec3 ambientLight;
    /// Distance fog on or off.
    static bool fog;
    /// Colour far surfaces fade into, 0..1 per channel.
    static glm::vec3 fogColor;
    /// How fog thickens with distance.
    static FogMode fogMode;
    /// Linear fog: distances in metres from the camera where fog starts and where it is complete.
    static float fogStartDistance;
    static float fogEndDistance;
    /// Exponential fog: density per metre.
    static float fogDensity;

    /// Back to the defaults (dim grey ambient, no fog, no storey or room culling); for scene loads and tests.
    static void Reset();
};

} // namespace engine::render
