/*
 * Queues meshes with their placements by material, then merges each material's parts into one mesh
 * on one object. Adding only queues: nothing enters the scene until Flush, which merges, projects
 * texture coordinates, pads the bounds if asked and empties the queue. SetBounds therefore has to
 * come before the Flush it is meant to affect.
 */
#include "game/core/house/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace scripts::general {

using engine::render::Material;
using engine::render::Mesh;
using engine::render::Primitives;

// A null mesh or material is dropped without notice. Materials are matched by pointer, so two
// equal but separate ones make two groups, and the order of first use sets each group's number in
// Flush.
void StaticBatch::Add(const std::shared_ptr<Material>& material, std::shared_ptr<Mesh> mesh,
                      const glm::mat4& transform, glm::vec4 tint) {
    if (!mesh || !material) return;
    Group* group = nullptr;
    for (Group& g : groups_)
        if (g.material == material) group = &g;
    if (!group) group = &groups_.emplace_back(Group{material, {}});
    group->parts.push_back({std::move(mesh), transform, tint});
}

void StaticBatch::Add(const HouseSurface& surface, std::shared_ptr<Mesh> mesh, const glm::mat4& transform,
                      glm::vec4 tint) {
    Add(surface.material, std::move(mesh), transform, surface.tint * tint);
}

void StaticBatch::AddBox(const HouseSurface& surface, glm::vec3 center, glm::vec3 size, glm::vec4 tint,
                         glm::vec3 euler) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    // With the rotation on the right the box turns about its own centre before it is moved; the
    // other order would swing it round the world origin.
    if (euler != glm::vec3(0.0f)) m *= glm::mat4_cast(engine::core::EulerToQuat(euler));
    Add(surface, Primitives::Box(size), m, tint);
}

void StaticBatch::SetBounds(glm::vec3 min, glm::vec3 max) {
    padded_ = true;
    padMin_ = min;
    padMax_ = max;
}

int StaticBatch::partCount() const {
    int n = 0;
    for (const Group& g : groups_)
        n += static_cast<int>(g.parts.size());
    return n;
}

std::vector<engine::core::GameObject*> StaticBatch::Flush(engine::core::Transform& parent,
                                                          const std::string& name, bool castShadows) {
    std::vector<engine::core::GameObject*> made;
    std::vector<Primitives::Part> parts;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const Group& g = groups_[i];
        parts.clear();
        for (const Part& p : g.parts)
            parts.push_back({p.mesh.get(), p.transform, p.tint});
        std::shared_ptr<Mesh> merged = Primitives::Merge(parts);
        // This has to follow the merge, which brings the parts into world space, so that
        // neighbouring pieces share one mapping.
        ProjectUvs(*merged);
        if (padded_ && !merged->positions.empty()) {
            // The two padding corners follow the real vertices and grow all four arrays alike.
            // After 24 vertices they are 24 and 25, and the triangle 24, 24, 25 has no area.
            const auto first = static_cast<std::uint32_t>(merged->positions.size());
            for (const glm::vec3& p : {padMin_, padMax_}) {
                merged->positions.push_back(p);
                merged->normals.emplace_back(0.0f, 1.0f, 0.0f);
                merged->uvs.emplace_back(0.0f);
                merged->colors.emplace_back(1.0f);
            }
            merged->indices.insert(merged->indices.end(), {first, first, first + 1});
        }
        merged->name = name;
        merged->Apply();
        engine::core::GameObject& go =
            engine::core::SceneManager::CreateObject(name + " " + std::to_string(i), &parent);
        auto& renderer = go.AddComponent<engine::render::MeshRenderer>(std::move(merged), g.material);
        // Glowing bulbs and flames sit round their own lights: they must not shadow them.
        renderer.castShadows = castShadows && !g.material->IsKeywordEnabled("_EMISSION") &&
                               g.material->blendMode == engine::render::BlendMode::Opaque;
        made.push_back(&go);
    }
    // The merge works from bare pointers to meshes these groups own, so they are cleared only
    // after the last one.
    groups_.clear();
    return made;
}

void StaticBatch::ProjectUvs(Mesh& mesh) {
    mesh.uvs.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        // The normal's sign does not matter, and a vertex without a normal counts as facing up. A
        // wall with normal (0, 0, -1) maps the point (2, 1.5, 4) to (2, 1.5).
        const glm::vec3 n = i < mesh.normals.size() ? glm::abs(mesh.normals[i]) : glm::vec3(0, 1, 0);
        // Walls facing x run along z, walls facing z along x, floors and tops take the plan.
        if (n.y >= n.x && n.y >= n.z)
            mesh.uvs[i] = {p.x, p.z};
        else if (n.x >= n.z)
            mesh.uvs[i] = {p.z, p.y};
        else
            mesh.uvs[i] = {p.x, p.y};
    }
}

} // namespace scripts::general
