#include "engine/render/Primitives.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979f;

/// Adds vertices and triangles; every triangle is wound clockwise as seen from the side its vertex
/// normals point to, so callers only pick the vertices.
struct Builder {
    Mesh& mesh;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        const glm::vec3 cr =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Left-handed: clockwise seen from the front means the cross product points along the normal.
        if (glm::dot(cr, n) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    /// A flat rectangle: centre, normal, two half-extent axes; uv from the axes' lengths when tiling.
    void Face(glm::vec3 centre, glm::vec3 normal, glm::vec3 halfU, glm::vec3 halfV, float uvPerMetre) {
        const glm::vec2 span = uvPerMetre > 0.0f
                                   ? glm::vec2(glm::length(halfU), glm::length(halfV)) * 2.0f * uvPerMetre
                                   : glm::vec2(1.0f);
        const std::uint32_t a = Vertex(centre - halfU - halfV, normal, {0.0f, 0.0f});
        const std::uint32_t b = Vertex(centre + halfU - halfV, normal, {span.x, 0.0f});
        const std::uint32_t c = Vertex(centre + halfU + halfV, normal, {span.x, span.y});
        const std::uint32_t d = Vertex(centre - halfU + halfV, normal, {0.0f, span.y});
        Quad(a, b, c, d);
    }
    /// A grid of (columns+1) × (rows+1) vertices from `at(column, row)` joined by quads.
    template <class F> void Grid(int columns, int rows, F at) {
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c)
                at(c, r);
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t i =
                    first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
        }
    }
};

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
    mesh->name = name;
    mesh->Apply();
    return mesh;
}

void AddBox(Builder& b, glm::vec3 centre, glm::vec3 size, float uvPerMetre) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x{h.x, 0, 0};
    const glm::vec3 y{0, h.y, 0};
    const glm::vec3 z{0, 0, h.z};
    b.Face(centre + x, {1, 0, 0}, z, y, uvPerMetre);
    b.Face(centre - x, {-1, 0, 0}, -z, y, uvPerMetre);
    b.Face(centre + y, {0, 1, 0}, x, z, uvPerMetre);
    b.Face(centre - y, {0, -1, 0}, x, -z, uvPerMetre);
    b.Face(centre + z, {0, 0, 1}, -x, y, uvPerMetre);
    b.Face(centre - z, {0, 0, -1}, x, y, uvPerMetre);
}

void AddCap(Builder& b, float y, float radius, float normalY, int segments) {
    const std::uint32_t centre = b.Vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, {0, normalY, 0},
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        b.Tri(centre, first + static_cast<std::uint32_t>(i),
              first + static_cast<std::uint32_t>((i + 1) % segments));
}

} // namespace

std::shared_ptr<Mesh> Primitives::Box(glm::vec3 size, float uvPerMetre) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    AddBox(b, glm::vec3(0.0f), glm::abs(size), uvPerMetre);
    return Finish(mesh, "Box");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions, float uvPerMetre) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(subdivisions, 1, 256);
    const glm::vec2 uvSpan = uvPerMetre > 0.0f ? glm::vec2(width, depth) * uvPerMetre : glm::vec2(1.0f);
    b.Grid(n, n, [&](int c, int r) {
        const float u = static_cast<float>(c) / static_cast<float>(n);
        const float v = static_cast<float>(r) / static_cast<float>(n);
        b.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, glm::vec2(u, v) * uvSpan);
    });
    return Finish(mesh, "Plane");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(segments, 3, 256);
    b.Grid(n, 1, [&](int c, int r) {
        const float a = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(n);
        const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        b.Vertex(dir * radius + glm::vec3(0, (static_cast<float>(r) - 0.5f) * height, 0), dir,
                 {static_cast<float>(c) / static_cast<float>(n), static_cast<float>(r)});
    });
    AddCap(b, height * 0.5f, radius, 1.0f, n);
    AddCap(b, -height * 0.5f, radius, -1.0f, n);
    return Finish(mesh, "Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments, bool capped) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(segments, 3, 256);
    const float slope = height > 0.0f ? radius / height : 0.0f;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        const float am = (a0 + a1) * 0.5f;
        auto normal = [&](float a) { return glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a))); };
        const std::uint32_t p0 = b.Vertex({std::cos(a0) * radius, -height * 0.5f, std::sin(a0) * radius},
                                          normal(a0), {static_cast<float>(i) / static_cast<float>(n), 0.0f});
        const std::uint32_t p1 =
            b.Vertex({std::cos(a1) * radius, -height * 0.5f, std::sin(a1) * radius}, normal(a1),
                     {static_cast<float>(i + 1) / static_cast<float>(n), 0.0f});
        // One tip vertex per side keeps the shading smooth around the cone.
        const std::uint32_t tip = b.Vertex({0.0f, height * 0.5f, 0.0f}, normal(am),
                                           {(static_cast<float>(i) + 0.5f) / static_cast<float>(n), 1.0f});
        b.Tri(p0, p1, tip);
    }
    if (capped) AddCap(b, -height * 0.5f, radius, -1.0f, n);
    return Finish(mesh, "Cone");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(segments, 3, 256);
    const int m = std::clamp(rings, 2, 256);
    b.Grid(n, m, [&](int c, int r) {
        const float u = static_cast<float>(c) / static_cast<float>(n);
        const float v = static_cast<float>(r) / static_cast<float>(m);
        const float theta = v * kPi;
        const float phi = u * 2.0f * kPi;
        const glm::vec3 dir{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
        b.Vertex(dir * radius, dir, {u, 1.0f - v});
    });
    return Finish(mesh, "Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(segments, 3, 256);
    const int half = std::clamp(rings, 1, 128);
    const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    // Rows 0..half are the top cap, half+1..2*half+1 the bottom cap; the band between them is the straight
    // part.
    b.Grid(n, 2 * half + 1, [&](int c, int r) {
        const bool top = r <= half;
        const int k = top ? r : r - 1;
        const float theta = static_cast<float>(k) / static_cast<float>(2 * half) * kPi;
        const float phi = static_cast<float>(c) / static_cast<float>(n) * 2.0f * kPi;
        const glm::vec3 dir{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
        const glm::vec3 p = dir * radius + glm::vec3(0.0f, top ? straight : -straight, 0.0f);
        b.Vertex(p, dir,
                 {static_cast<float>(c) / static_cast<float>(n), 0.5f + p.y / std::max(height, 1e-4f)});
    });
    return Finish(mesh, "Capsule");
}

std::shared_ptr<Mesh> Primitives::Torus(float majorRadius, float minorRadius, int majorSegments,
                                        int minorSegments) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(majorSegments, 3, 256);
    const int m = std::clamp(minorSegments, 3, 256);
    b.Grid(n, m, [&](int c, int r) {
        const float u = static_cast<float>(c) / static_cast<float>(n);
        const float v = static_cast<float>(r) / static_cast<float>(m);
        const float a = u * 2.0f * kPi;
        const float t = v * 2.0f * kPi;
        const glm::vec3 ring{std::cos(a), 0.0f, std::sin(a)};
        const glm::vec3 normal = ring * std::cos(t) + glm::vec3(0.0f, std::sin(t), 0.0f);
        b.Vertex(ring * majorRadius + normal * minorRadius, normal, {u, v});
    });
    return Finish(mesh, "Torus");
}

std::shared_ptr<Mesh> Primitives::Stairs(float width, float height, float depth, int steps,
                                         float uvPerMetre) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const int n = std::clamp(steps, 1, 256);
    const float rise = height / static_cast<float>(n);
    const float run = depth / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Each step is a block from the floor up to its tread, so the flight is solid underneath.
        const float top = rise * static_cast<float>(i + 1);
        AddBox(b, {0.0f, top * 0.5f, run * (static_cast<float>(i) + 0.5f)}, {width, top, run}, uvPerMetre);
    }
    return Finish(mesh, "Stairs");
}

std::shared_ptr<Mesh> Primitives::Merge(const std::vector<Part>& parts) {
    auto mesh = std::make_shared<Mesh>();
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& src = *part.mesh;
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring transform turns windings round; swapping two corners keeps the front side in front.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (size_t i = 0; i < src.positions.size(); ++i) {
            mesh->positions.push_back(glm::vec3(part.transform * glm::vec4(src.positions[i], 1.0f)));
            const glm::vec3 n = i < src.normals.size() ? normalMatrix * src.normals[i] : glm::vec3(0, 1, 0);
            mesh->normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : n);
            mesh->uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
            mesh->colors.push_back(part.color * (i < src.colors.size() ? src.colors[i] : glm::vec4(1.0f)));
        }
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            const std::uint32_t a = base + src.indices[i];
            const std::uint32_t b = base + src.indices[i + 1];
            const std::uint32_t c = base + src.indices[i + 2];
            if (mirrored)
                mesh->indices.insert(mesh->indices.end(), {a, c, b});
            else
                mesh->indices.insert(mesh->indices.end(), {a, b, c});
        }
    }
    return Finish(mesh, "Merged");
}

} // namespace engine::render
