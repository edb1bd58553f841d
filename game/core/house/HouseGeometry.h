#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace scripts::general {

/// Plan geometry of the house builder: floor rectangles with holes cut for stairs, walls with doorways and
/// windows cut out. Plan coordinates are world x and z in metres.
class HouseGeometry {
public:
    /// An axis-aligned rectangle of the plan, x0 <= x1 and z0 <= z1.
    struct Rect {
        float x0 = 0.0f;
        float z0 = 0.0f;
        float x1 = 0.0f;
        float z1 = 0.0f;

        float width() const { return x1 - x0; }
        float depth() const { return z1 - z0; }
        glm::vec2 center() const { return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f}; }
        bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
        /// True when the two share more than a line.
        bool Overlaps(const Rect& other) const {
            return x0 < other.x1 && other.x0 < x1 && z0 < other.z1 && other.z0 < z1;
        }
    };

    /// A gap in a wall: `from`..`to` metres along the wall from its start, `bottom`..`top` metres above
    /// the wall's foot (a doorway has bottom 0).
    struct Opening {
        float from = 0.0f;
        float to = 0.0f;
        float bottom = 0.0f;
        float top = 2.1f;
    };

    /// A solid block of a wall, in the same terms as Opening.
    struct Piece {
        float from = 0.0f;
        float to = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };

    /// `rect` minus every hole, as rectangles that do not overlap; slivers under 1 cm are dropped.
    static std::vector<Rect> Subtract(const Rect& rect, const std::vector<Rect>& holes);
    /// The solid pieces of a wall `length` long and `height` high once the openings are cut out. Openings
    /// are clipped to the wall; overlapping ones merge where they cross.
    static std::vector<Piece> CutOpenings(float length, float height, const std::vector<Opening>& openings);
};

} // namespace scripts::general
