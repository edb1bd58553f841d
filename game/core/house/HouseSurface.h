#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace engine::render {
class Material;
}

namespace scripts::general {

/// A surface of the house: a shared material and the tint its pieces carry in their vertex colours, so that
/// many surfaces (dark and light wood, three wallpapers) draw with one material.
struct HouseSurface {
    std::shared_ptr<engine::render::Material> material;
    glm::vec4 tint{1.0f};
};

} // namespace scripts::general
