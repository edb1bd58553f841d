/*
 * Checks the generated meshes: valid arrays, unit normals, outward winding, expected bounds,
 * texture tiling and merging. A table of shapes goes through one common set of checks, and a
 * winding helper is shared with the merge test. That helper indexes the arrays directly, so a mesh
 * has to pass IsValid before it is handed over.
 */
#include "engine/render/Primitives.h"

#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::render {
namespace {

/// Every triangle must face where its vertices' normals point: clockwise seen from that side, which in a
/// left-handed world means the edge cross product points along the normals.
void ExpectWoundOutwards(const Mesh& mesh, const std::string& what) {
    int wrong = 0;
    // Indices are read in threes; the bound keeps an incomplete last triple from being read past
    // the end.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i];
        const auto b = mesh.indices[i + 1];
        const auto c = mesh.indices[i + 2];
        const glm::vec3 cross =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // The sum is left unnormalised because only the sign of the dot product matters.
        const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // A triangle with almost no area has no usable direction, so it is skipped. This can
        // happen where a shape's vertices meet in one point.
        if (glm::length(cross) > 1e-9f && glm::dot(cross, n) < 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles wound against their normals";
}

TEST(PrimitivesTest, EveryShapeIsValidClosedToItsNormalsAndSizedAsAsked) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        glm::vec3 boundsMin;
        glm::vec3 boundsMax;
    };
    // The expected bounds also fix each shape's origin. A cylinder of height 2 spans y -1 to 1,
    // and a capsule of height 3 spans -1.5 to 1.5 with its caps included. The torus reaches 1 +
    // 0.25 = 1.25. Stairs are the exception: they start at y 0 and z 0 and are centred only in x.
    const Case cases[] = {
        {"box",
         [] {
             return Primitives::Box({2, 1, 4});
         },
         {-1, -0.5f, -2},
         {1, 0.5f, 2}},
        {"plane", [] { return Primitives::Plane(3, 2, 4); }, {-1.5f, 0, -1}, {1.5f, 0, 1}},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 16); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", [] { return Primitives::Cone(0.5f, 1, 16); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", [] { return Primitives::Sphere(1, 16, 12); }, {-1, -1, -1}, {1, 1, 1}},
        {"capsule",
         [] { return Primitives::Capsule(0.5f, 3, 12, 6); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f}},
        {"torus",
         [] { return Primitives::Torus(1, 0.25f, 24, 12); },
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f}},
        {"stairs", [] { return Primitives::Stairs(1, 1.5f, 3, 5); }, {-0.5f, 0, 0}, {0.5f, 1.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        ASSERT_TRUE(mesh->IsValid());
        ASSERT_GT(mesh->triangleCount(), 0);
        for (const glm::vec3& n : mesh->normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        ExpectWoundOutwards(*mesh, c.name);
        for (int k = 0; k < 3; ++k) {
            // The tolerance leaves room for round shapes made of flat segments, whose outermost
            // vertices can fall slightly short of the ideal size.
            EXPECT_NEAR(mesh->boundsMin()[k], c.boundsMin[k], 0.02f) << "axis " << k;
            EXPECT_NEAR(mesh->boundsMax()[k], c.boundsMax[k], 0.02f) << "axis " << k;
        }
    }
}

TEST(PrimitivesTest, NormalsPointAwayFromTheCentreOfRoundShapes) {
    // Both shapes are centred on the origin, so a vertex's position also serves as its outward
    // direction.
    for (const auto& mesh : {Primitives::Sphere(1, 12, 8), Primitives::Capsule(0.5f, 2, 12, 4)}) {
        for (size_t i = 0; i < mesh->positions.size(); ++i)
            EXPECT_GT(glm::dot(mesh->normals[i], mesh->positions[i]), 0.0f) << mesh->name << " vertex " << i;
    }
}

TEST(PrimitivesTest, TilingMapsTextureCoordinatesToMetres) {
    const auto stretched = Primitives::Box({4, 1, 1});
    const auto tiled = Primitives::Box({4, 1, 1}, 0.5f);
    // The maximum is taken over both coordinates, so the test does not depend on which of them
    // runs along the long side.
    float stretchedMax = 0.0f;
    float tiledMax = 0.0f;
    for (const glm::vec2& uv : stretched->uvs)
        stretchedMax = std::max({stretchedMax, uv.x, uv.y});
    for (const glm::vec2& uv : tiled->uvs)
        tiledMax = std::max({tiledMax, uv.x, uv.y});
    EXPECT_FLOAT_EQ(stretchedMax, 1.0f);
    EXPECT_FLOAT_EQ(tiledMax, 2.0f); // the 4 m side at half a repeat per metre
}

TEST(PrimitivesTest, MergeMovesTurnsAndColoursParts) {
    const auto box = Primitives::Box(glm::vec3(1.0f));
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Scaling by -1 on one axis mirrors the box, which reverses the winding of its triangles. The
    // final winding check passes only if Merge turns them back.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    const auto merged = Primitives::Merge({{box.get(), moved, {1, 0, 0, 1}},
                                           {box.get(), turned, {0, 1, 0, 1}},
                                           {box.get(), mirrored, {0, 0, 1, 1}},
                                           {nullptr, moved, {1, 1, 1, 1}}});
    ASSERT_TRUE(merged->IsValid());
    // Four parts go in but three are counted: the one with a null mesh adds nothing.
    EXPECT_EQ(merged->vertexCount(), 3 * box->vertexCount());
    EXPECT_EQ(merged->triangleCount(), 3 * box->triangleCount());
    // The moved unit box is centred at x 5 and reaches 5 + 0.5 = 5.5; the other two stay around
    // the origin.
    EXPECT_NEAR(merged->boundsMax().x, 5.5f, 1e-5f);
    EXPECT_EQ(merged->colors[0], glm::vec4(1, 0, 0, 1));
    // Parts keep their order, so the last vertex is blue from the mirrored box. White here would
    // mean the null part had added vertices.
    EXPECT_EQ(merged->colors.back(), glm::vec4(0, 0, 1, 1));
    ExpectWoundOutwards(*merged, "merged");
}

TEST(MeshTest, IsValidCatchesIndicesPastTheVerticesAndMismatchedArrays) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh.indices = {0, 2, 1};
    EXPECT_TRUE(mesh.IsValid());
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    mesh.indices = {0, 2, 3};
    EXPECT_FALSE(mesh.IsValid());
    // The good indices are put back first, so that the missing texture coordinate is the only
    // thing wrong.
    mesh.indices = {0, 2, 1};
    mesh.uvs.pop_back();
    EXPECT_FALSE(mesh.IsValid());
}

} // namespace
} // namespace engine::render
