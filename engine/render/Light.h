#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::render {

enum class LightType { Directional, Point, Spot };

/// A light source on its object: directional lights shine along the object's forward, spots from its
/// position along its forward, points in every direction. Light falls smoothly to zero at `range`.
class Light : public engine::core::Component {
public:
    Light() = default;
    Light(const Light& other) = default;
    ~Light() override;

    /// Directional, point or spot.
    LightType type = LightType::Point;
    /// Colour, 0..1 per channel.
    glm::vec3 color{1.0f};
    /// Brightness multiplier, >= 0 (1 is a plain lamp; flickers move it).
    float intensity = 1.0f;
    /// Reach of point and spot lights, metres (> 0).
    float range = 10.0f;
    /// Full cone angle of a spot light, degrees (1..179).
    float spotAngle = 30.0f;
    /// May cast shadows; at the ultra quality level the most important such light does.
    bool shadows = true;

    /// Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render
