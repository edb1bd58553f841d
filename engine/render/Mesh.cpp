#include "engine/render/Mesh.h"

namespace engine::render {

Mesh::Mesh(const Mesh& other)
    : name(other.name), positions(other.positions), normals(other.normals), uvs(other.uvs),
      colors(other.colors), indices(other.indices), boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_), revision_(other.revision_) {}

Mesh::~Mesh() = default;

void Mesh::Apply() {
    ++revision_;
    if (positions.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
        return;
    }
    boundsMin_ = boundsMax_ = positions.front();
    for (const glm::vec3& p : positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

bool Mesh::IsValid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (!colors.empty() && colors.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= positions.size()) return false;
    return true;
}

} // namespace engine::render
