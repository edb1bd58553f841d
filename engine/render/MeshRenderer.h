#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine::render {

class Material;
class Mesh;

/// Draws a mesh at its object's transform with a material.
class MeshRenderer : public engine::core::Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    /// A copy shares the mesh and the shared material; an own material instance is copied too.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    /// The material several renderers may share; changing it changes all of them.
    std::shared_ptr<Material> sharedMaterial;
    /// This renderer's own material: on first use a copy of the shared material replaces it for this renderer
    /// only (a plain "Standard" material when there is none).
    Material& material();
    /// Drawn into the main light's shadow map (ultra quality).
    bool castShadows = true;

    /// World-space bounds of the mesh at the current transform.
    void GetWorldBounds(glm::vec3& min, glm::vec3& max) const;
    /// Local-to-world matrix, cached by the transform's version.
    const glm::mat4& localToWorld() const;

    /// Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownsMaterial_ = false;
    mutable unsigned long long cachedVersion_ = ~0ull;
    mutable glm::mat4 cachedMatrix_{1.0f};
};

} // namespace engine::render
