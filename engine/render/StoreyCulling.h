#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::render {

/// Floors that hide what lies beyond them. In a building of storeys stacked on slabs, an eye inside one
/// storey sees nothing of the others except through openings in the slabs (stairwells), and only when it
/// is near one. Each storey owns a band of heights, from its floor less the slab to the next floor less
/// the slab; a mesh whose bounds lie wholly in the band of a storey the eye cannot see is not drawn, and a
/// light standing in one lights nothing. Meshes that span bands (stairs, outside walls) are always drawn,
/// and an eye outside the building, or above or below every band, sees everything.
///
///     StoreyCulling::Set({.floors = {0, 5, 10, 15}, .slab = 0.4f, .footprint = {{-13, -14}, {22, 15}},
///                         .openings = {{10.0f, {-1.3f, 9.0f}, {1.1f, 13.6f}}}});
///     const auto view = StoreyCulling::From(camera.transform().position());
///     if (view.SeesBox(lo, hi)) Draw(...);
class StoreyCulling {
public:
    /// A hole in the floor at height `floorY`, a rectangle in plan (x, z).
    struct Opening {
        float floorY = 0.0f;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    struct Setup {
        /// Floor heights, lowest first; empty turns the culling off.
        std::vector<float> floors;
        /// How far below a floor's top its slab reaches: the storey's band starts there.
        float slab = 0.4f;
        /// The building in plan (x, z); an eye outside it sees every storey.
        glm::vec2 footprintMin{-1e9f};
        glm::vec2 footprintMax{1e9f};
        std::vector<Opening> openings;
        /// Plan distance from an opening within which the storey beyond it shows.
        float openingReach = 10.0f;
        /// How far a storey's meshes may reach below and above its band and still count as its own (an
        /// outside wall that runs down past the slab, bounds that end exactly on the band's edge).
        float slackBelow = 0.05f;
        float slackAbove = 0.05f;
    };

    /// What one eye sees.
    class View {
    public:
        /// False only when the box lies wholly in the band of a storey this eye cannot see.
        bool SeesBox(const glm::vec3& lo, const glm::vec3& hi) const;
        bool SeesPoint(const glm::vec3& p) const { return SeesBox(p, p); }
        /// The storeys seen, bit i for storey i; all bits when nothing is culled.
        std::uint32_t visibleStoreys() const { return visible_; }

    private:
        friend class StoreyCulling;
        const Setup* setup_ = nullptr;
        std::uint32_t visible_ = ~0u;
    };

    static void Set(Setup setup);
    static const Setup& current();
    static void Clear();
    static bool enabled();
    static View From(const glm::vec3& eye);
};

} // namespace engine::render
