#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace engine::render {
class Texture;
}

namespace scripts::objects {

/// Small pictures of the house's HUD drawn in code: round stick plates and the hand of the hand button.
class HudPictures {
public:
    /// A disc of `colour` with a soft edge and a lighter ring `ring` (0..1 of the radius, 0: none) on a
    /// clear background, `size` pixels square.
    static std::shared_ptr<engine::render::Texture> Disc(int size, glm::vec4 colour, float ring);
    /// An arrow head pointing right (">"), `size` pixels square.
    static std::shared_ptr<engine::render::Texture> Chevron(int size, glm::vec4 colour);
    /// An open hand, fingers up, in `colour` on a clear background, `size` pixels square.
    static std::shared_ptr<engine::render::Texture> Hand(int size, glm::vec4 colour);
};

} // namespace scripts::objects
