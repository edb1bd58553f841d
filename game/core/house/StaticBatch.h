#pragma once

#include "game/core/house/HouseSurface.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core

namespace engine::render {
class Material;
class Mesh;
} // namespace engine::render

namespace scripts::general {

/// Gathers the static geometry of one part of the house (a room, a stairwell) and draws it with one merged
/// mesh per material, so a room costs a handful of draw calls however much furniture it holds. Texture
/// coordinates are taken from world positions (metres), so wallpaper and planks run on across the pieces
/// of a wall and the boards of a floor.
class StaticBatch {
public:
    /// Adds `mesh` placed by `transform` (local to world) with `material`, its colour multiplied by `tint`.
    void Add(const std::shared_ptr<engine::render::Material>& material,
             std::shared_ptr<engine::render::Mesh> mesh, const glm::mat4& transform,
             glm::vec4 tint = glm::vec4(1.0f));
    /// Adds `mesh` drawn in `surface` (its tint times `tint`).
    void Add(const HouseSurface& surface, std::shared_ptr<engine::render::Mesh> mesh,
             const glm::mat4& transform, glm::vec4 tint = glm::vec4(1.0f));
    /// Adds a box of `size` metres centred at `center`, turned by Euler angles `euler` (degrees).
    void AddBox(const HouseSurface& surface, glm::vec3 center, glm::vec3 size,
                glm::vec4 tint = glm::vec4(1.0f), glm::vec3 euler = glm::vec3(0.0f));
    /// Parts added since the last Flush.
    int partCount() const;

    /// Creates one child of `parent` per material (named `name` and the material's position in the batch),
    /// each drawing all its parts merged; then empties the batch. `castShadows` applies to all of them but
    /// glowing and see-through materials. Returns the objects made.
    std::vector<engine::core::GameObject*> Flush(engine::core::Transform& parent, const std::string& name,
                                                 bool castShadows = true);
    /// Makes every mesh of the next Flush report at least this box (world metres) as its bounds, through one
    /// zero-area triangle that draws nothing. The renderer gives each draw the lights nearest its bounds, so
    /// a room's pieces bounded by the whole room always take the room's own lamps (which hang inside it)
    /// first, before the brighter lamps of the room under its floor.
    void SetBounds(glm::vec3 min, glm::vec3 max);

    /// World-based texture coordinates: each vertex gets the two world axes across its face (the face's
    /// normal picks them), in metres.
    static void ProjectUvs(engine::render::Mesh& mesh);

private:
    struct Part {
        std::shared_ptr<engine::render::Mesh> mesh;
        glm::mat4 transform;
        glm::vec4 tint;
    };
    struct Group {
        std::shared_ptr<engine::render::Material> material;
        std::vector<Part> parts;
    };
    std::vector<Group> groups_;
    bool padded_ = false;
    glm::vec3 padMin_{0.0f};
    glm::vec3 padMax_{0.0f};
};

} // namespace scripts::general
