#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"

namespace engine::render {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> meshIn, std::shared_ptr<Material> materialIn)
    : mesh(std::move(meshIn)), sharedMaterial(std::move(materialIn)) {}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows) {
    if (other.ownsMaterial_ && other.sharedMaterial) {
        sharedMaterial = std::make_shared<Material>(*other.sharedMaterial);
        ownsMaterial_ = true;
    }
}

MeshRenderer::~MeshRenderer() {
    RenderList<MeshRenderer>::Remove(this);
}
void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(this);
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return RenderList<MeshRenderer>::All();
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

const glm::mat4& MeshRenderer::localToWorld() const {
    const engine::core::Transform& t = transform();
    if (t.version() != cachedVersion_) {
        cachedMatrix_ = t.localToWorldMatrix();
        cachedVersion_ = t.version();
    }
    return cachedMatrix_;
}

void MeshRenderer::GetWorldBounds(glm::vec3& min, glm::vec3& max) const {
    if (!mesh) {
        min = max = transform().position();
        return;
    }
    const glm::mat4& m = localToWorld();
    const glm::vec3 lo = mesh->boundsMin();
    const glm::vec3 hi = mesh->boundsMax();
    // Transforming the centre and the absolute extents gives the tight box of the turned box.
    const glm::vec3 centre = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
    const glm::vec3 half = (hi - lo) * 0.5f;
    const glm::mat3 a(m);
    const glm::vec3 extent = glm::abs(a[0]) * half.x + glm::abs(a[1]) * half.y + glm::abs(a[2]) * half.z;
    min = centre - extent;
    max = centre + extent;
}

} // namespace engine::render
