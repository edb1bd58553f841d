#include "game/core/house/HouseGeometry.h"

#include <algorithm>

namespace scripts::general {
namespace {

constexpr float kSliver = 0.01f;

bool Solid(const HouseGeometry::Rect& r) {
    return r.width() >= kSliver && r.depth() >= kSliver;
}

} // namespace

std::vector<HouseGeometry::Rect> HouseGeometry::Subtract(const Rect& rect, const std::vector<Rect>& holes) {
    std::vector<Rect> pieces;
    if (Solid(rect)) pieces.push_back(rect);
    std::vector<Rect> next;
    for (const Rect& hole : holes) {
        next.clear();
        for (const Rect& p : pieces) {
            if (!p.Overlaps(hole)) {
                next.push_back(p);
                continue;
            }
            // Full-depth strips left and right of the hole, then what is left before and behind it: on a
            // wall (x along it, z up) these are the jambs, the sill and the lintel.
            const float hx0 = std::max(p.x0, hole.x0);
            const float hx1 = std::min(p.x1, hole.x1);
            const Rect parts[] = {
                {p.x0, p.z0, hx0, p.z1},
                {hx1, p.z0, p.x1, p.z1},
                {hx0, p.z0, hx1, std::max(p.z0, hole.z0)},
                {hx0, std::min(p.z1, hole.z1), hx1, p.z1},
            };
            for (const Rect& part : parts)
                if (Solid(part)) next.push_back(part);
        }
        pieces.swap(next);
    }
    return pieces;
}

std::vector<HouseGeometry::Piece> HouseGeometry::CutOpenings(float length, float height,
                                                             const std::vector<Opening>& openings) {
    std::vector<Rect> holes;
    holes.reserve(openings.size());
    for (const Opening& o : openings)
        holes.push_back({o.from, o.bottom, o.to, o.top});
    std::vector<Piece> out;
    for (const Rect& r : Subtract({0.0f, 0.0f, length, height}, holes))
        out.push_back({r.x0, r.x1, r.z0, r.z1});
    return out;
}

} // namespace scripts::general
