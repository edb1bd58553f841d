#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::render {

/// Rooms and the openings between them. An eye in one room sees another only through a chain of openings
/// (doorways, arches, bars, stairwells) that it can see through, each narrowing the part of the screen the
/// next room can show in. A mesh that lies wholly in one room the eye cannot see is not drawn. Meshes that
/// lie in no room or across rooms (walls shared by two, a door leaf in its frame, stairs between storeys)
/// are always drawn, and so is everything when the eye is in no room.
///
///     CellCulling::Set({.cells = {{{0, 0, 0}, {4, 3, 5}}, {{4, 0, 0}, {9, 3, 5}}},
///                       .portals = {{0, 1, {corner0, corner1, corner2, corner3}}}});
///     const auto view = CellCulling::From(cameraPosition, projection * worldToCamera);
///     if (view.SeesBox(lo, hi)) Draw(...);
class CellCulling {
public:
    /// A room: the box of air between its walls, floor and ceiling.
    struct Cell {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    /// An opening between two cells, as the four corners of its quad.
    struct Portal {
        int a = 0;
        int b = 0;
        std::array<glm::vec3, 4> corners{};
    };
    struct Setup {
        std::vector<Cell> cells;
        std::vector<Portal> portals;
        /// How far a room's meshes may reach past its box and still count as its own (the walls round it,
        /// the slabs below and above). A mesh within this reach of two rooms belongs to neither.
        glm::vec3 reach{0.6f, 0.85f, 0.6f};
    };

    class View {
    public:
        /// False only when the box lies wholly in one room and the eye cannot see into that room.
        bool SeesBox(const glm::vec3& lo, const glm::vec3& hi) const;
        /// Whether cell `index` is seen; every cell is seen when nothing is culled.
        bool SeesCell(int index) const;
        bool culling() const { return setup_ != nullptr; }

    private:
        friend class CellCulling;
        const Setup* setup_ = nullptr;
        std::vector<std::uint8_t> seen_;
    };

    static void Set(Setup setup);
    static const Setup& current();
    static void Clear();
    static bool enabled();
    /// What an eye at `eye` sees through a camera with this view-projection matrix.
    static View From(const glm::vec3& eye, const glm::mat4& viewProjection);
    /// The one cell whose reach holds the whole box, or -1.
    static int CellOf(const glm::vec3& lo, const glm::vec3& hi);
};

} // namespace engine::render
