#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine::core {
class GameObject;
class Scene;
} // namespace engine::core

namespace scripts::general {

/// What the house scene's builders share while they put the house together: the scene, the level layout
/// (content/house/layout.json), the root of the 3D house and the root of the on-screen canvas.
struct HouseBuild {
    engine::core::Scene& scene;
    const nlohmann::json& layout;
    engine::core::GameObject& world;
    engine::core::GameObject& canvas;

    /// The first object of the scene with this name (inactive included), or nullptr.
    engine::core::GameObject* Find(const std::string& name) const;
};

} // namespace scripts::general
