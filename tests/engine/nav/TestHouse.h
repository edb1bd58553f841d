#pragma once

// A house built in code for navigation tests and benchmarks: storeys 5 m apart (floor tops at y = 0, 5,
// 10, ...) on a 12 x 10 m footprint, each split by a wall at x = 6 with a doorway at z 8.5..9.5, joined by
// straight flights (0.2 m risers, or one ramp) that run along +z from z = 1 to z = 8.5, alternately at
// x 0.5..1.7 and x 10.3..11.5, each under an opening in the floor above.

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine::nav::testing {

struct HouseBox {
    glm::vec3 center;
    glm::vec3 size;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

constexpr float kStoreyHeight = 5.0f;
constexpr float kWidth = 12.0f;
constexpr float kDepth = 10.0f;
constexpr float kStairStart = 1.0f;
constexpr float kStairEnd = 8.5f;
constexpr float kStripWidth = 1.2f;

/// Left edge (x) of the strip that flight `flight` climbs in.
inline float StripX(int flight) {
    return flight % 2 == 0 ? 0.5f : kWidth - 0.5f - kStripWidth;
}

inline std::vector<HouseBox> HouseBoxes(int storeys, bool ramps) {
    std::vector<HouseBox> boxes;
    const float slab = 0.2f;
    auto add = [&](float x0, float x1, float y0, float y1, float z0, float z1) {
        if (x1 - x0 > 1e-4f && z1 - z0 > 1e-4f)
            boxes.push_back(
                {{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {x1 - x0, y1 - y0, z1 - z0}});
    };
    for (int s = 0; s < storeys; ++s) {
        const float y = kStoreyHeight * static_cast<float>(s);
        if (s == 0) {
            add(0, kWidth, y - slab, y, 0, kDepth);
        } else {
            // The floor around the opening the flight from below arrives through.
            const float sx = StripX(s - 1);
            add(0, sx, y - slab, y, 0, kDepth);
            add(sx + kStripWidth, kWidth, y - slab, y, 0, kDepth);
            add(sx, sx + kStripWidth, y - slab, y, 0, kStairStart);
            add(sx, sx + kStripWidth, y - slab, y, kStairEnd, kDepth);
        }
        add(5.9f, 6.1f, y, y + 2.5f, 0, 8.5f);
        add(5.9f, 6.1f, y, y + 2.5f, 9.5f, kDepth);
        if (s + 1 == storeys) break;
        const float sx = StripX(s);
        const float run = kStairEnd - kStairStart;
        if (ramps) {
            const float angle = std::atan2(kStoreyHeight, run);
            const float length = std::sqrt(run * run + kStoreyHeight * kStoreyHeight);
            const glm::vec3 normal(0.0f, std::cos(angle), -std::sin(angle));
            const glm::vec3 mid(sx + kStripWidth * 0.5f, y + kStoreyHeight * 0.5f,
                                (kStairStart + kStairEnd) * 0.5f);
            boxes.push_back({mid - normal * (slab * 0.5f),
                             {kStripWidth, slab, length},
                             glm::angleAxis(-angle, glm::vec3(1, 0, 0))});
        } else {
            const int steps = 25;
            const float tread = run / steps;
            for (int i = 0; i < steps; ++i)
                add(sx, sx + kStripWidth, y, y + kStoreyHeight * static_cast<float>(i + 1) / steps,
                    kStairStart + tread * static_cast<float>(i),
                    kStairStart + tread * static_cast<float>(i + 1));
        }
    }
    return boxes;
}

inline NavMeshGeometry HouseGeometry(int storeys, bool ramps) {
    NavMeshGeometry g;
    for (const HouseBox& b : HouseBoxes(storeys, ramps))
        g.AddBox(b.center, b.size, b.rotation);
    return g;
}

/// The house as scene objects: a root with a NavMeshSource and one box collider child per box.
inline core::GameObject& BuildHouseObjects(core::Scene& scene, int storeys, bool ramps) {
    core::GameObject& root = scene.CreateObject("House");
    root.AddComponent<NavMeshSource>();
    int n = 0;
    for (const HouseBox& b : HouseBoxes(storeys, ramps)) {
        core::GameObject& part = scene.CreateObject("Part" + std::to_string(n++), &root.transform());
        part.transform().SetPosition(b.center);
        part.transform().SetRotation(b.rotation);
        part.AddComponent<physics::BoxCollider>(glm::vec3(0.0f), b.size);
    }
    return root;
}

} // namespace engine::nav::testing
