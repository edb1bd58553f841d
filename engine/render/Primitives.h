#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine::render {

class Mesh;

/// Procedural meshes with normals and texture coordinates, centred on the origin unless told otherwise.
/// `uvPerMetre` > 0 maps texture coordinates to metres × uvPerMetre (textures tile at a fixed scale
/// whatever the size); 0 stretches the texture once over each face.
class Primitives {
public:
    /// A box of `size` metres: 24 vertices, flat faces.
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f), float uvPerMetre = 0.0f);
    /// A flat rectangle in the xz plane facing +y, `width` along x and `depth` along z, split into
    /// `subdivisions` (1..256) squares a side.
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1,
                                       float uvPerMetre = 0.0f);
    /// An upright cylinder along y with caps; `segments` 3..256 around.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// An upright cone along y, base at -height/2, tip at +height/2; `capped` closes the base (an open cone
    /// makes a lamp shade).
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                      bool capped = true);
    /// A UV sphere; `segments` 3..256 around, `rings` 2..256 from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    /// An upright capsule along y, `height` tip to tip (at least 2 × radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                         int rings = 8);
    /// A ring in the xz plane around y.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f,
                                       int majorSegments = 24, int minorSegments = 12);
    /// A solid flight of `steps` (1..256) rising along +z: `width` along x, total `height` and `depth`; the
    /// origin is at the bottom of the first step's front edge, centred in x.
    static std::shared_ptr<Mesh> Stairs(float width = 1.0f, float height = 1.0f, float depth = 2.0f,
                                        int steps = 6, float uvPerMetre = 0.0f);

    /// One part of a merged mesh: a mesh placed by a local-to-merged matrix.
    struct Part {
        const Mesh* mesh = nullptr;
        glm::mat4 transform{1.0f};
        /// Vertex colour for the part (multiplied into the material colour).
        glm::vec4 color{1.0f};
    };
    /// All parts in one mesh (normals follow the transforms; vertex colours carry each part's colour).
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts);
};

} // namespace engine::render
