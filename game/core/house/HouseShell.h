#pragma once

#include "game/core/house/HouseLayout.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scripts::general {

class HouseParts;

/// The rooms' shells: floor and ceiling slabs (with the stairwells cut out), walls with their doorways,
/// arches and the hatch cut out and framed, the cell's bars, skirting boards and picture rails, windows with
/// the moon behind them, the solid masses and the porch outside the front door. Every wall is built as two
/// half-thickness skins, one per side, so each room shows its own surface on its side.
class HouseShell {
public:
    /// A window drawn on an outside wall (the wall stays solid: the night outside is only seen).
    struct Window {
        std::string room;
        /// Centre of the pane on the wall's inner face, the unit normal into the room, width and height.
        glm::vec3 center{0.0f};
        glm::vec3 inward{0.0f};
        float width = 1.0f;
        float height = 1.4f;
    };

    HouseShell(const HouseLayout& layout, HouseParts& parts);

    void Build();

    const std::vector<Window>& windows() const { return windows_; }

    /// Floor surface of a room: "planks" rooms get dark boards, cellars flagstones, washrooms tiles.
    static std::string FloorSurface(const HouseLayout::Room& room);
    /// Ceiling surface of a room.
    static std::string CeilingSurface(const HouseLayout::Room& room);

private:
    struct Edge {
        const HouseLayout::Room* room;
        char axis; // 'x': the wall stands at x = at and runs along z; 'z': at z = at, along x
        float at;
        float a; // interval along the wall
        float b;
        float inward; // +1 or -1 along the wall's normal axis, towards the room
    };
    struct Gap {
        float from;
        float to;
        float bottom; // above the floor
        float top;
    };

    void Slabs(const HouseLayout::Room& room);
    void Walls(const HouseLayout::Room& room);
    void Skin(const Edge& edge, bool inner, const std::vector<Gap>& gaps, float floorY, float bottom,
              float top, const std::string& surface);
    void Trims(const Edge& edge, const std::vector<Gap>& gaps);
    void Frames();
    void Bars();
    void Masses();
    void Porch();
    void Windows(const HouseLayout::Room& room);

    std::vector<Gap> GapsOn(int storey, char axis, float at, float a) const;
    std::vector<std::pair<float, float>> OuterParts(const Edge& edge) const;
    bool IsOutside(int storey, glm::vec2 point, glm::vec2 outward) const;
    std::vector<Edge> EdgesOf(const HouseLayout::Room& room) const;

    const HouseLayout& layout_;
    HouseParts& parts_;
    std::vector<Window> windows_;
};

} // namespace scripts::general
