#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scripts::objects {

/// One primitive of an item's model, in the item's own space (metres, degrees).
struct ItemPart {
    enum class Shape { Box, Cylinder, Cone, Sphere, Capsule, Torus, Digits };
    Shape shape = Shape::Box;
    /// Box extents.
    glm::vec3 size{0.01f};
    /// Cylinder, cone, sphere and capsule radius; the torus's ring radius.
    float radius = 0.01f;
    /// Cylinder, cone and capsule length along y; the height of drawn digits.
    float height = 0.01f;
    /// The torus tube's radius.
    float minor = 0.002f;
    /// The digits drawn (0-9 and '-').
    std::string text;
    glm::vec3 pos{0.0f};
    glm::vec3 rot{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f};
};

/// How an item kind looks: its model's parts and how it is turned in its close-up and lying in the house.
struct ItemRecipe {
    std::vector<ItemPart> parts;
    /// Turn of the model in its close-up and icon, Euler degrees.
    glm::vec3 view{0.0f};
    /// Turn of the model lying in the house before the layout's turn, Euler degrees.
    glm::vec3 lie{0.0f};
    /// Highlight sharpness 0..1.
    float gloss = 0.3f;
    /// Whether the lying item pulses.
    bool glow = true;
};

} // namespace scripts::objects
