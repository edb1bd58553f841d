/*
 * Turns a HouseLayout into slabs, walls, trim, bars, windows and a porch, mostly as axis-aligned
 * boxes added to the batches and colliders of HouseParts groups. Build drives it: slabs and walls
 * room by room, then passes over the layout's doors, overrides and blocks, then windows. The wall
 * passes share helpers: EdgesOf gives a room's sides, GapsOn the holes on a wall line, OuterParts
 * the stretches without a neighbour, and WallBox turns wall distances into a box. Batched geometry
 * becomes draw objects only when HouseParts::Flush runs.
 */
#include "game/core/house/HouseShell.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Primitives.h"
#include "game/core/house/HouseParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace scripts::general {
namespace {

using Room = HouseLayout::Room;
using Rect = HouseLayout::Rect;

// Thickness of one skin, and so the distance from a wall's centre line to either face; Edge::at
// and Door::at name the centre line.
constexpr float kHalf = HouseLayout::kWallThickness * 0.5f;
constexpr float kFloorSlab = 0.4f;   // the floor's half of the slab between storeys
constexpr float kCeilingSlab = 0.4f; // the ceiling's half
constexpr float kLining = 0.05f;     // door linings take this much from the wall on each side of a gap
constexpr float kCasing = 0.09f;     // width of the architrave round a doorway
// Two wall lines closer than this count as one; it is also the length a piece must exceed for
// Minus and Skin to keep it.
constexpr float kSame = 0.01f;

using Span = std::pair<float, float>;

/// `span` minus `cuts`, as sorted pieces longer than a centimetre.
std::vector<Span> Minus(Span span, std::vector<Span> cuts) {
    // Sorting lets one pass work, with `at` as the end of what is already covered, so cuts may
    // overlap or come in any order. For 0..10 minus 2..4 and 3..5, the first cut yields 0..2 and
    // moves `at` to 4, the second yields nothing and moves it to 5, and the tail gives 5..10. A
    // reversed span yields nothing.
    std::sort(cuts.begin(), cuts.end());
    std::vector<Span> out;
    float at = span.first;
    for (const Span& c : cuts) {
        if (c.second <= at || c.first >= span.second) continue;
        if (c.first - at > kSame) out.emplace_back(at, c.first);
        at = std::max(at, c.second);
    }
    if (span.second - at > kSame) out.emplace_back(at, span.second);
    return out;
}

/// A box on a wall line: `t0..t1` along the wall, `o0..o1` off its centre line (signed), `y0..y1` up.
struct WallBox {
    char axis;
    float at;
    glm::vec3 center;
    glm::vec3 size;

    // The offsets may come in either order, as their lengths are taken absolute, so callers can
    // multiply them by a side of +1 or -1. Heights are not: y0 must lie below y1. With at = 5 and
    // offsets 0..-0.1 the box is centred at 4.95 across the wall and is 0.1 thick.
    WallBox(char axis, float at, float t0, float t1, float o0, float o1, float y0, float y1)
        : axis(axis), at(at) {
        const float t = (t0 + t1) * 0.5f;
        const float o = at + (o0 + o1) * 0.5f;
        const float lenT = std::abs(t1 - t0);
        const float lenO = std::abs(o1 - o0);
        center = axis == 'x' ? glm::vec3(o, (y0 + y1) * 0.5f, t) : glm::vec3(t, (y0 + y1) * 0.5f, o);
        size = axis == 'x' ? glm::vec3(lenO, y1 - y0, lenT) : glm::vec3(lenT, y1 - y0, lenO);
    }
};

// The same axis mapping as WallBox, for a single point: `t` runs along the wall and `o` is the
// signed offset from its centre line.
glm::vec3 PlanPoint(char axis, float at, float t, float o, float y) {
    return axis == 'x' ? glm::vec3(at + o, y, t) : glm::vec3(t, y, at + o);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.Overlaps(b);
}

} // namespace

// Both are kept by reference and must outlive the shell.
HouseShell::HouseShell(const HouseLayout& layout, HouseParts& parts) : layout_(layout), parts_(parts) {}

std::string HouseShell::FloorSurface(const Room& room) {
    if (room.walls == "stone") return "stone";
    if (room.walls == "plaster" || room.walls == "metal") return "tiles";
    if (room.walls == "planks") return "darkplanks";
    // Wallpapered rooms end up here, as does a wall name not listed above.
    return "planks";
}

std::string HouseShell::CeilingSurface(const Room& room) {
    if (room.walls == "planks" || room.walls == "stone") return "darkplanks";
    if (room.walls == "metal") return "metal";
    return "plaster";
}

// Nothing is cleared first, so a second call would append the boxes and windows again.
void HouseShell::Build() {
    for (const Room& room : layout_.rooms) {
        Slabs(room);
        Walls(room);
    }
    Frames();
    Bars();
    Masses();
    Porch();
    for (const Room& room : layout_.rooms)
        Windows(room);
}

void HouseShell::Slabs(const Room& room) {
    HouseParts::Group& g = parts_.Get(room.name);
    std::vector<Rect> below;
    std::vector<Rect> above;
    for (const HouseLayout::Stair& s : layout_.stairs) {
        // A stair's opening cuts the floor of the storey it arrives at and the ceiling of the
        // storey it leaves upwards, so both halves of the slab are open over the same rectangle.
        if (s.to == room.storey && Overlaps(s.opening, room.rect)) below.push_back(s.opening);
        if (s.from == room.storey && s.to > room.storey && Overlaps(s.opening, room.rect))
            above.push_back(s.opening);
    }
    const auto& floor = parts_.palette().Get(FloorSurface(room));
    for (const Rect& r : HouseGeometry::Subtract(room.rect, below)) {
        // Centred half a slab down so that the top face is exactly floorY; the ceiling below is
        // centred half a slab up, with its underside at ceilingY.
        const glm::vec3 c{r.center().x, room.floorY - kFloorSlab * 0.5f, r.center().y};
        const glm::vec3 size{r.width(), kFloorSlab, r.depth()};
        g.batch.AddBox(floor, c, size);
        g.solids->AddBox(c, size);
    }
    const auto& ceiling = parts_.palette().Get(CeilingSurface(room));
    for (const Rect& r : HouseGeometry::Subtract(room.rect, above)) {
        const glm::vec3 c{r.center().x, room.ceilingY() + kCeilingSlab * 0.5f, r.center().y};
        const glm::vec3 size{r.width(), kCeilingSlab, r.depth()};
        g.batch.AddBox(ceiling, c, size);
        // Drawn with the room's group, but the collider goes to the shared loose set instead of
        // g.solids, to stay out of the navigation mesh.
        parts_.looseSolids().AddBox(c, size);
    }
}

std::vector<HouseShell::Edge> HouseShell::EdgesOf(const Room& room) const {
    const Rect& r = room.rect;
    // The low sides face the room in the positive direction and the high sides in the negative.
    // Two rooms sharing a wall therefore give edges with opposite `inward`, which OuterParts
    // relies on.
    return {
        {&room, 'x', r.x0, r.z0, r.z1, 1.0f},
        {&room, 'x', r.x1, r.z0, r.z1, -1.0f},
        {&room, 'z', r.z0, r.x0, r.x1, 1.0f},
        {&room, 'z', r.z1, r.x0, r.x1, -1.0f},
    };
}

// Collects the holes on one wall line, with positions along the wall measured from `a`. The
// callers here pass 0, so their gaps are in plan coordinates; heights are above the floor.
std::vector<HouseShell::Gap> HouseShell::GapsOn(int storey, char axis, float at, float a) const {
    std::vector<Gap> gaps;
    for (const HouseLayout::Door& d : layout_.doors) {
        if (d.storey != storey || d.axis != axis || std::abs(d.at - at) > kSame) continue;
        const float lining = kLining;
        // The hole is wider and taller than the door by the lining that Frames puts into it. A
        // door centred at 4, 1 wide and 2.1 high, cuts 3.45..4.55 up to 2.15. With a sill the hole
        // also starts one lining lower.
        gaps.push_back({d.center - d.width * 0.5f - lining - a, d.center + d.width * 0.5f + lining - a,
                        d.sill > 0.0f ? d.sill - lining : 0.0f, d.height + lining});
    }
    for (const HouseLayout::WallOverride& w : layout_.wallOverrides) {
        if (w.storey != storey) continue;
        // An override is given by two plan points; equal y values mean the wall runs along x, and
        // so has axis 'z'.
        const bool alongX = std::abs(w.from.y - w.to.y) < kSame;
        const char wAxis = alongX ? 'z' : 'x';
        const float wAt = alongX ? w.from.y : w.from.x;
        if (wAxis != axis || std::abs(wAt - at) > kSame) continue;
        const float t0 = alongX ? std::min(w.from.x, w.to.x) : std::min(w.from.y, w.to.y);
        const float t1 = alongX ? std::max(w.from.x, w.to.x) : std::max(w.from.y, w.to.y);
        // Overrides of whatever kind remove the wall over its full height, hence limits far beyond
        // a room. Frames recognises them by this very low bottom, so it must stay under -1.
        gaps.push_back({t0 - a, t1 - a, -10.0f, 100.0f});
    }
    return gaps;
}

// Returns the stretches of an edge with neither a room nor a solid block on the far side in the
// same storey. An edge 0..10 with a neighbour along 0..6 leaves 6..10.
std::vector<Span> HouseShell::OuterParts(const Edge& e) const {
    std::vector<Span> covered;
    for (const Room& other : layout_.rooms) {
        // The edge's own room is told apart by address, so the edge must come from a room in
        // layout_.rooms and not from a copy.
        if (&other == e.room || other.storey != e.room->storey) continue;
        for (const Edge& o : EdgesOf(other)) {
            if (o.axis == e.axis && std::abs(o.at - e.at) < kSame && o.inward == -e.inward)
                covered.emplace_back(o.a, o.b);
        }
    }
    for (const HouseLayout::Block& b : layout_.blocks) {
        if (b.storey != e.room->storey) continue;
        const float lo = e.axis == 'x' ? b.rect.x0 : b.rect.z0;
        const float hi = e.axis == 'x' ? b.rect.x1 : b.rect.z1;
        // A point just beyond the wall line decides whether a block lies behind it, so a block
        // that only touches the wall from the room's side does not count.
        const float outside = e.at - e.inward * 0.05f;
        if (outside > lo && outside < hi) {
            if (e.axis == 'x')
                covered.emplace_back(b.rect.z0, b.rect.z1);
            else
                covered.emplace_back(b.rect.x0, b.rect.x1);
        }
    }
    return Minus({e.a, e.b}, covered);
}

// Tests points on the same storey from 0.3 to just under 40 units out, at steps of 0.4. The
// starting distance keeps the first sample off the wall line itself.
bool HouseShell::IsOutside(int storey, glm::vec2 point, glm::vec2 outward) const {
    // Walk away from the wall: an inner courtyard or a gap between rooms meets another room or mass.
    for (float d = 0.3f; d < 40.0f; d += 0.4f) {
        const glm::vec2 p = point + outward * d;
        if (layout_.RoomAt(storey, p.x, p.y)) return false;
        for (const HouseLayout::Block& b : layout_.blocks)
            if (b.storey == storey && b.rect.Contains(p.x, p.y)) return false;
    }
    return true;
}

void HouseShell::Walls(const Room& room) {
    const float top = room.ceiling;
    // A room overhead matters because its own outer skin begins kSlabThickness below its floor;
    // this room's outer skin then ends at the ceiling instead of covering the ceiling slab too.
    bool roomAbove = false;
    for (const Room& r : layout_.rooms)
        if (r.storey > room.storey && Overlaps(r.rect, room.rect)) roomAbove = true;
    for (const Edge& e : EdgesOf(room)) {
        // One list serves the inner skin, the trims and the outer skins, so their holes line up.
        const std::vector<Gap> gaps = GapsOn(room.storey, e.axis, e.at, 0.0f);
        Skin(e, true, gaps, room.floorY, 0.0f, top, room.walls);
        Trims(e, gaps);
        // The outside face runs past the slabs so the house reads as one block from the porch.
        for (const Span& part : OuterParts(e)) {
            // Work on a copy: only walls along x are lengthened, and only where the part reaches
            // the edge's real end. This fills the kHalf square at an outer corner that neither
            // wall's outer skin would cover, without running into a neighbour.
            Edge outer = e;
            outer.a = part.first;
            outer.b = part.second;
            if (e.axis == 'z') {
                if (std::abs(outer.a - e.a) < kSame) outer.a -= kHalf;
                if (std::abs(outer.b - e.b) < kSame) outer.b += kHalf;
            }
            // The middle of the part decides the surface for its whole length: stone when the view
            // outwards is open, plaster when it meets a room or block.
            const glm::vec2 mid = e.axis == 'x' ? glm::vec2(e.at, (outer.a + outer.b) * 0.5f)
                                                : glm::vec2((outer.a + outer.b) * 0.5f, e.at);
            const glm::vec2 outward = e.axis == 'x' ? glm::vec2(-e.inward, 0.0f) : glm::vec2(0.0f, -e.inward);
            const bool outside = IsOutside(room.storey, mid, outward);
            Skin(outer, false, gaps, room.floorY, -HouseLayout::kSlabThickness,
                 top + (roomAbove ? 0.0f : kCeilingSlab), outside ? "stone" : "plaster");
        }
    }
}

void HouseShell::Skin(const Edge& e, bool inner, const std::vector<Gap>& gaps, float floorY, float bottom,
                      float top, const std::string& surface) {
    HouseParts::Group& g = parts_.Get(e.room->name);
    const auto& material = parts_.palette().Get(surface);
    // Skins along z stop short of the corners, where the skins along x already stand.
    const float a = e.axis == 'x' && inner ? e.a + kHalf : e.a;
    const float b = e.axis == 'x' && inner ? e.b - kHalf : e.b;
    if (b - a <= kSame) return;
    // Openings are measured from the skin's own lower corner. A gap 3.45..4.55 in a skin starting
    // at 1 becomes 2.45..3.55. An outer skin has a negative `bottom`, so a door at floor level
    // starts above its foot and the strip beside the slab stays closed.
    std::vector<HouseGeometry::Opening> openings;
    for (const Gap& gap : gaps)
        openings.push_back({gap.from - a, gap.to - a, gap.bottom - bottom, gap.top - bottom});
    // Both skins start at the centre line and grow to opposite sides, the inner one towards the
    // room, so they meet without overlapping.
    const float o1 = (inner ? e.inward : -e.inward) * kHalf;
    for (const HouseGeometry::Piece& p : HouseGeometry::CutOpenings(b - a, top - bottom, openings)) {
        const WallBox box(e.axis, e.at, a + p.from, a + p.to, 0.0f, o1, floorY + bottom + p.bottom,
                          floorY + bottom + p.top);
        g.batch.AddBox(material, box.center, box.size);
        g.solids->AddBox(box.center, box.size);
    }
}

void HouseShell::Trims(const Edge& e, const std::vector<Gap>& gaps) {
    const Room& room = *e.room;
    if (room.walls == "stone" || room.walls == "metal") return;
    HouseParts::Group& g = parts_.Get(room.name);
    // The inner faces of the adjoining walls stand kHalf in from the corners, so the trims run
    // just between them.
    const float a = e.a + kHalf;
    const float b = e.b - kHalf;
    const float face = e.inward * kHalf;
    struct Band {
        float y0;
        float y1;
        float proud;
        const char* surface;
    };
    // The skirting is common to the rooms that get this far; wallpapered ones add a rail at
    // mid-height and a moulding under the ceiling. `proud` is how far a band stands out from the
    // wall.
    std::vector<Band> bands = {{0.0f, 0.14f, 0.025f, "darkwood"}};
    if (room.walls == "wallpaper" || room.walls == "redwallpaper" || room.walls == "greenwallpaper") {
        bands.push_back({0.86f, 0.91f, 0.02f, "darkwood"});
        bands.push_back({room.ceiling - 0.12f, room.ceiling, 0.05f, "plaster"});
    }
    for (const Band& band : bands) {
        // A gap cuts a band only where their heights overlap: a hatch hole starting at 0.45 leaves
        // the skirting whole but cuts the rail at 0.86 if it reaches that high. The extra kCasing
        // stops the band at the architrave's outer edge. Trims are drawn without colliders.
        std::vector<Span> cuts;
        for (const Gap& gap : gaps)
            if (gap.bottom < band.y1 && gap.top > band.y0)
                cuts.emplace_back(gap.from - kCasing, gap.to + kCasing);
        for (const Span& s : Minus({a, b}, cuts)) {
            const WallBox box(e.axis, e.at, s.first, s.second, face, face + e.inward * band.proud,
                              room.floorY + band.y0, room.floorY + band.y1);
            g.batch.AddBox(parts_.palette().Get(band.surface), box.center, box.size);
        }
    }
}

void HouseShell::Frames() {
    for (const HouseLayout::Door& d : layout_.doors) {
        // A door inside an override stands in a stretch with no wall, so there is no hole to line.
        // Door gaps never start below -1, so the low bottom singles out the overrides.
        bool barred = false;
        for (const Gap& gap : GapsOn(d.storey, d.axis, d.at, 0.0f))
            if (gap.bottom < -1.0f && gap.from <= d.center && gap.to >= d.center) barred = true;
        if (barred) continue; // the cell's gate hangs in the bars, which frame it themselves
        const Room* a = layout_.FindRoom(d.roomA);
        const Room* b = layout_.FindRoom(d.roomB);
        // Either side may have no room, as at a front door. The first room found supplies the
        // floor height and the group; with neither, the door gets no frame.
        const Room* owner = a ? a : b;
        if (!owner) continue;
        HouseParts::Group& g = parts_.Get(owner->name);
        // Stone on either side wins over the hatch's iron, and also drops the architraves further
        // down.
        const bool stone = (a && a->walls == "stone") || (b && b->walls == "stone");
        const auto& lining = parts_.palette().Get(stone ? "stone" : d.kind == "hatch" ? "iron" : "darkwood");
        const float y = owner->floorY;
        const float t0 = d.center - d.width * 0.5f;
        const float t1 = d.center + d.width * 0.5f;
        const float bottom = y + (d.sill > 0.0f ? d.sill - kLining : 0.0f);
        const float top = y + d.height;
        // The lining passes through both skins and stands 2 cm out of each face, hiding the cut
        // edges.
        const float o = kHalf + 0.02f;
        // Two jambs and a head fill the margin GapsOn added, leaving the door's own width clear.
        // For a door centred at 4 and 1 wide, the jambs fill 3.45..3.5 and 4.5..4.55.
        const WallBox parts[] = {
            {d.axis, d.at, t0 - kLining, t0, -o, o, bottom, top + kLining},
            {d.axis, d.at, t1, t1 + kLining, -o, o, bottom, top + kLining},
            {d.axis, d.at, t0, t1, -o, o, top, top + kLining},
        };
        for (const WallBox& box : parts) {
            g.batch.AddBox(lining, box.center, box.size);
            g.solids->AddBox(box.center, box.size);
        }
        // A raised opening needs a fourth side, which fills the lining's depth under the sill
        // height.
        if (d.sill > 0.0f) {
            const WallBox sill(d.axis, d.at, t0, t1, -o, o, bottom, y + d.sill);
            g.batch.AddBox(lining, sill.center, sill.size);
            g.solids->AddBox(sill.center, sill.size);
        }
        if (stone) continue;
        // Architraves on each face that has a room behind it.
        for (const float side : {-1.0f, 1.0f}) {
            const Room* faceRoom = nullptr;
            for (const Room* r : {a, b}) {
                if (!r) continue;
                // The room's centre tells which side it is on: centre 2 and wall 5 give -3, so
                // that room is behind side -1. A side without a room gets no architrave.
                const float mid = (d.axis == 'x') ? r->rect.center().x : r->rect.center().y;
                if ((mid - d.at) * side > 0.0f) faceRoom = r;
            }
            if (!faceRoom) continue;
            const float f0 = side * kHalf;
            const float f1 = side * (kHalf + 0.03f);
            // The architrave begins where the lining ends and is kCasing wide, the same margin
            // Trims leaves free. It reaches down to the floor, or below the lining when there is a
            // sill.
            const float cTop = top + kLining + kCasing;
            const float cBottom = d.sill > 0.0f ? bottom - kCasing : y;
            const WallBox casing[] = {
                {d.axis, d.at, t0 - kLining - kCasing, t0 - kLining, f0, f1, cBottom, cTop},
                {d.axis, d.at, t1 + kLining, t1 + kLining + kCasing, f0, f1, cBottom, cTop},
                {d.axis, d.at, t0 - kLining, t1 + kLining, f0, f1, top + kLining, cTop},
            };
            // Added to the group of the room that sees this face, which may differ from the
            // owner's, and drawn without a collider.
            for (const WallBox& box : casing)
                parts_.Get(faceRoom->name).batch.AddBox(lining, box.center, box.size);
            if (d.sill > 0.0f) {
                const WallBox under(d.axis, d.at, t0 - kLining, t1 + kLining, f0, f1, cBottom, bottom);
                parts_.Get(faceRoom->name).batch.AddBox(lining, under.center, under.size);
            }
        }
    }
}

void HouseShell::Bars() {
    for (const HouseLayout::WallOverride& w : layout_.wallOverrides) {
        if (w.kind != "bars") continue;
        const bool alongX = std::abs(w.from.y - w.to.y) < kSame;
        const char axis = alongX ? 'z' : 'x';
        const float at = alongX ? w.from.y : w.from.x;
        const float t0 = alongX ? std::min(w.from.x, w.to.x) : std::min(w.from.y, w.to.y);
        const float t1 = alongX ? std::max(w.from.x, w.to.x) : std::max(w.from.y, w.to.y);
        const glm::vec2 mid = alongX ? glm::vec2((t0 + t1) * 0.5f, at) : glm::vec2(at, (t0 + t1) * 0.5f);
        const Room* room = nullptr;
        for (const Room& r : layout_.rooms) {
            if (r.storey != w.storey) continue;
            // The bars may stand exactly on a room's boundary, so the rectangle is grown a little
            // before the test. If two rooms share that line, the later one in the layout takes the
            // bars.
            const Rect grown{r.rect.x0 - kSame, r.rect.z0 - kSame, r.rect.x1 + kSame, r.rect.z1 + kSame};
            if (grown.Contains(mid.x, mid.y)) room = &r;
        }
        if (!room) continue;
        // The gate of the bars (the cell's door) leaves a gap up to its height.
        float gate0 = 0.0f;
        float gate1 = 0.0f;
        float gateTop = 0.0f;
        // With no door strictly between the ends, all three gate values stay 0, and `gate1 >
        // gate0` serves below as the test for a gate.
        for (const HouseLayout::Door& d : layout_.doors) {
            if (d.storey == w.storey && d.axis == axis && std::abs(d.at - at) < kSame && d.center > t0 &&
                d.center < t1) {
                gate0 = d.center - d.width * 0.5f;
                gate1 = d.center + d.width * 0.5f;
                gateTop = d.height;
            }
        }
        HouseParts::Group& g = parts_.Get(room->name);
        const auto& iron = parts_.palette().Get("iron");
        const float y0 = room->floorY;
        const float y1 = room->ceilingY();
        const std::shared_ptr<engine::render::Mesh> full =
            engine::render::Primitives::Cylinder(0.018f, y1 - y0, 6);
        // One mesh for the bars from floor to ceiling and one for those that start above the gate,
        // each shared by its bars.
        const std::shared_ptr<engine::render::Mesh> upper =
            engine::render::Primitives::Cylinder(0.018f, y1 - (y0 + gateTop), 6);
        // Bars stand 0.12 apart, the first 0.06 in from the end. A stretch 0..1 gets bars at 0.06,
        // 0.18 and so on up to 0.90, as the next would pass the limit of 0.97.
        for (float t = t0 + 0.06f; t < t1 - 0.03f; t += 0.12f) {
            // Without a gate this can still be true near t = 0, but gateTop is then 0 and both
            // choices give the same bar.
            const bool overGate = t > gate0 - 0.02f && t < gate1 + 0.02f;
            const float bottom = overGate ? y0 + gateTop : y0;
            const glm::vec3 c = PlanPoint(axis, at, t, 0.0f, (bottom + y1) * 0.5f);
            g.batch.Add(iron, overGate ? upper : full, glm::translate(glm::mat4(1.0f), c));
        }
        for (const float h : {0.12f, 1.15f, gateTop, y1 - y0 - 0.15f}) {
            // Bands starting no higher than the gate's top are broken at the gate. With gateTop 2
            // in a room 3 high, those at 0.12, 1.15 and 2 are broken, while the one at 2.85 runs
            // the full width.
            const bool low = h < gateTop + 0.01f && gate1 > gate0;
            for (const Span& s : low ? Minus({t0, t1}, {{gate0, gate1}}) : std::vector<Span>{{t0, t1}}) {
                const WallBox band(axis, at, s.first, s.second, -0.03f, 0.03f, y0 + h, y0 + h + 0.06f);
                g.batch.AddBox(iron, band.center, band.size);
            }
        }
        // The bars stop bodies but not the interaction and drop rays, which reach the button through them.
        HouseSolids solids(g.root->transform(), "Bars", engine::physics::LayerMask::kIgnoreRaycastLayer);
        // Collision uses thin solid panels rather than single bars: floor to ceiling on both sides
        // of the gate, or one panel for the whole stretch when there is none.
        for (const Span& s :
             gate1 > gate0 ? Minus({t0, t1}, {{gate0, gate1}}) : std::vector<Span>{{t0, t1}}) {
            const WallBox box(axis, at, s.first, s.second, -0.03f, 0.03f, y0, y1);
            solids.AddBox(box.center, box.size);
        }
        // Closes the part above the gate, so only the gate's own opening is left free.
        if (gate1 > gate0) {
            const WallBox box(axis, at, gate0, gate1, -0.03f, 0.03f, y0 + gateTop, y1);
            solids.AddBox(box.center, box.size);
        }
    }
}

void HouseShell::Masses() {
    HouseParts::Group& g = parts_.Get("Masonry");
    for (const HouseLayout::Block& b : layout_.blocks) {
        // The storey number itself serves as the height of the floor here. The mass reaches down
        // past the slab and up 4.2 plus the ceiling slab, so one on storey 5 ends at 9.6.
        const float y0 = static_cast<float>(b.storey) - HouseLayout::kSlabThickness;
        const float y1 = static_cast<float>(b.storey) + 4.2f + kCeilingSlab;
        const glm::vec3 c{b.rect.center().x, (y0 + y1) * 0.5f, b.rect.center().y};
        const glm::vec3 size{b.rect.width(), y1 - y0, b.rect.depth()};
        g.batch.AddBox(parts_.palette().Get("stone"), c, size);
        g.solids->AddBox(c, size);
    }
}

void HouseShell::Porch() {
    for (const HouseLayout::Door& d : layout_.doors) {
        const Room* inside = layout_.FindRoom(d.roomA);
        // A front door is one with a known roomA and an empty roomB; other doors get no porch.
        if (!d.roomB.empty() || !inside) continue;
        const float roomSide = d.axis == 'x' ? inside->rect.center().x : inside->rect.center().y;
        // Points away from the room. Every offset below is multiplied by it, so the same distances
        // work whichever way the door faces.
        const float out = roomSide < d.at ? 1.0f : -1.0f;
        // The same group ForRoom(nullptr) returns. It must be asked for as loose here too, since
        // this call may be the one that creates it.
        HouseParts::Group& g = parts_.Get("Outside", true);
        const auto& stone = parts_.palette().Get("stone");
        const float y = inside->floorY;
        const float t0 = d.center - d.width * 0.5f - 1.6f;
        const float t1 = d.center + d.width * 0.5f + 1.6f;
        // The porch boards, two steps down to the yard and a dark yard under the fog.
        const WallBox deck(d.axis, d.at, t0, t1, out * kHalf, out * 3.2f, y - 0.5f, y);
        g.batch.AddBox(stone, deck.center, deck.size);
        g.solids->AddBox(deck.center, deck.size);
        // The steps cover offsets 3.2..3.55 and 3.55..3.9, with tops 0.17 and 0.34 below the deck.
        // The yard's surface is at 0.5 below, so the three drops are nearly equal. The steps' feet
        // go down to 0.9, under the yard.
        for (int step = 0; step < 2; ++step) {
            const float o0 = out * (3.2f + 0.35f * static_cast<float>(step));
            const WallBox s(d.axis, d.at, t0, t1, o0, o0 + out * 0.35f, y - 0.9f,
                            y - 0.17f - 0.17f * static_cast<float>(step));
            g.batch.AddBox(stone, s.center, s.size);
            g.solids->AddBox(s.center, s.size);
        }
        // The yard starts at the wall: nothing of it runs in under the house.
        const glm::vec3 yard = PlanPoint(d.axis, d.at, d.center, out * (kHalf + 30.0f), y - 0.55f);
        // The 60 across the wall belongs with the 30 in the offset above: half the depth puts the
        // near edge exactly on the wall's outer face. Change both together.
        const glm::vec3 yardSize = d.axis == 'x' ? glm::vec3(60.0f, 0.1f, 80.0f) : glm::vec3(80.0f, 0.1f, 60.0f);
        g.batch.AddBox(parts_.palette().Get("earth"), yard, yardSize);
        g.solids->AddBox(yard, yardSize);
        // Two posts and a little roof over the door.
        const auto& wood = parts_.palette().Get("darkwood");
        // The posts stand 0.2 in from the deck's ends and reach the roof's underside at y + 3.
        // They block movement, while the roof is only drawn.
        for (const float t : {t0 + 0.2f, t1 - 0.2f}) {
            const WallBox post(d.axis, d.at, t - 0.08f, t + 0.08f, out * 2.9f, out * 3.06f, y, y + 3.0f);
            g.batch.AddBox(wood, post.center, post.size);
            g.solids->AddBox(post.center, post.size);
        }
        const WallBox roof(d.axis, d.at, t0, t1, out * kHalf, out * 3.3f, y + 3.0f, y + 3.12f);
        g.batch.AddBox(wood, roof.center, roof.size);
    }
}

void HouseShell::Windows(const Room& room) {
    if (room.storey <= 0) return; // the cellars are underground
    // Attic windows are narrower and lower in height but sit higher up the wall.
    const bool attic = room.storey >= 15;
    const float width = attic ? 0.45f : 1.0f;
    const float sill = attic ? 1.5f : 0.95f;
    const float height = attic ? 0.9f : 1.55f;
    // Counts across all the room's walls, so a room gets at most two windows and the edges that
    // come first in EdgesOf have first choice.
    int placed = 0;
    for (const Edge& e : EdgesOf(room)) {
        for (const Span& part : OuterParts(e)) {
            const glm::vec2 outward = e.axis == 'x' ? glm::vec2(-e.inward, 0.0f) : glm::vec2(0.0f, -e.inward);
            const glm::vec2 mid = e.axis == 'x' ? glm::vec2(e.at, (part.first + part.second) * 0.5f)
                                                : glm::vec2((part.first + part.second) * 0.5f, e.at);
            if (!IsOutside(room.storey, mid, outward)) continue;
            // Keep clear of doorways, of everything standing against this wall and of what hangs on it.
            std::vector<Span> cuts;
            for (const Gap& gap : GapsOn(room.storey, e.axis, e.at, 0.0f))
                cuts.emplace_back(gap.from - 0.5f, gap.to + 0.5f);
            for (const HouseLayout::Object& o : layout_.objects) {
                if (o.storey != room.storey || o.kind == "marker") continue;
                // The signed distance from the wall rejects objects more than 0.3 behind it or too
                // far into the room. An object 1.2 across has a reach of 1.6, so one centred 1.5
                // away still blocks a window.
                const float off = (e.axis == 'x' ? o.pos.x : o.pos.z) - e.at;
                const float reach = std::max(o.size.x, o.size.z) * 0.5f + 1.0f;
                if (off * e.inward < -0.3f || std::abs(off) > reach) continue;
                const float t = e.axis == 'x' ? o.pos.z : o.pos.x;
                // The larger footprint side is used because rotation is not looked at; with 0.4 to
                // spare, an object 1.2 across blocks 1.0 on each side of its centre.
                const float half = std::max(o.size.x, o.size.z) * 0.5f + 0.4f;
                cuts.emplace_back(t - half, t + half);
            }
            for (const HouseLayout::Stair& s : layout_.stairs) {
                const Rect& f = s.footprint;
                const float lo = e.axis == 'x' ? f.z0 : f.x0;
                const float hi = e.axis == 'x' ? f.z1 : f.x1;
                const float near0 = e.axis == 'x' ? f.x0 : f.z0;
                const float near1 = e.axis == 'x' ? f.x1 : f.z1;
                // A stair counts on both storeys it joins, if either of its sides lies within 1 of
                // this wall.
                if ((s.from == room.storey || s.to == room.storey) &&
                    std::min(std::abs(near0 - e.at), std::abs(near1 - e.at)) < 1.0f)
                    cuts.emplace_back(lo - 0.3f, hi + 0.3f);
            }
            // Windows keep 0.6 from the ends of the outer part. A part shorter than 1.2 gives a
            // reversed span here, for which Minus returns nothing.
            for (const Span& clear : Minus({part.first + 0.6f, part.second - 0.6f}, cuts)) {
                const float clearLength = clear.second - clear.first;
                if (clearLength < width + 0.2f) continue;
                // One window per full 3.5 of clear wall, but at least one and at most two, each
                // centred in an equal share. A clear length of 8 gives two, at 2 and 6 from its
                // start.
                const int count = std::min(2, std::max(1, static_cast<int>(clearLength / 3.5f)));
                for (int i = 0; i < count && placed < 2; ++i, ++placed) {
                    const float t = clear.first +
                                    clearLength * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
                    Window w;
                    w.room = room.name;
                    w.width = width;
                    w.height = height;
                    // The centre lies on the inner face, not the wall's centre line. An ordinary
                    // window has its centre 0.95 + 0.775 = 1.725 above the floor.
                    w.center =
                        PlanPoint(e.axis, e.at, t, e.inward * kHalf, room.floorY + sill + height * 0.5f);
                    w.inward = e.axis == 'x' ? glm::vec3(e.inward, 0, 0) : glm::vec3(0, 0, e.inward);
                    windows_.push_back(w);
                }
            }
        }
    }
    HouseParts::Group& g = parts_.Get(room.name);
    const auto& wood = parts_.palette().Get("darkwood");
    const auto& glass = parts_.palette().Get("moonglass");
    const auto& beam = parts_.palette().Get("moonbeam");
    // windows_ collects the windows of every room handled so far, so those of other rooms must be
    // skipped or they would be drawn again.
    for (const Window& w : windows_) {
        if (w.room != room.name) continue;
        const glm::vec3 n = w.inward;
        // Along the wall: z for a wall facing x, x for one facing z.
        const glm::vec3 u = glm::abs(glm::vec3(n.z, 0.0f, n.x));
        // Turns sizes along the wall, up and along the normal into world axes, which works because
        // the normal lies on x or z. For n = (1, 0, 0) the result is (lenN, lenY, lenU).
        auto box = [&](float lenU, float lenY, float lenN) {
            return glm::vec3(u.x * lenU + std::abs(n.x) * lenN, lenY, u.z * lenU + std::abs(n.z) * lenN);
        };
        // The pane is 1 cm thick and moved out by half of that, so its back rests on the wall
        // face; no hole is cut.
        g.batch.AddBox(glass, w.center + n * 0.005f, box(w.width, w.height, 0.01f));
        const float fw = 0.07f;
        const float halfW = w.width * 0.5f;
        const float halfH = w.height * 0.5f;
        g.batch.AddBox(wood, w.center + glm::vec3(0, halfH + fw * 0.5f, 0) + n * 0.03f,
                       box(w.width + 2 * fw, fw, 0.06f));
        // The bottom piece is twice as deep as the rest of the frame and 0.1 wider, making a
        // window board.
        g.batch.AddBox(wood, w.center - glm::vec3(0, halfH + fw * 0.5f, 0) + n * 0.06f,
                       box(w.width + 2 * fw + 0.1f, fw, 0.12f));
        g.batch.AddBox(wood, w.center + u * (halfW + fw * 0.5f) + n * 0.03f, box(fw, w.height, 0.06f));
        g.batch.AddBox(wood, w.center - u * (halfW + fw * 0.5f) + n * 0.03f, box(fw, w.height, 0.06f));
        // Two thin glazing bars divide the pane: one upright in the middle and one across, a
        // little above the centre.
        g.batch.AddBox(wood, w.center + n * 0.02f, box(0.035f, w.height, 0.03f));
        g.batch.AddBox(wood, w.center + glm::vec3(0, halfH * 0.3f, 0) + n * 0.02f,
                       box(w.width, 0.035f, 0.03f));
        // A faint slanting shaft of moonlight falling from the pane to the floor.
        const float floorY = room.floorY;
        // The shaft moves 0.8 into the room for each unit it falls, so a pane centred 1.725 up
        // lights the floor 1.38 from the wall.
        const float drop = w.center.y - floorY;
        const glm::vec3 top = w.center + n * 0.05f;
        const glm::vec3 foot = glm::vec3(w.center.x, floorY + 0.01f, w.center.z) + n * (drop * 0.8f);
        const glm::vec3 mid = (top + foot) * 0.5f;
        const glm::vec3 dir = foot - top;
        const float len = glm::length(dir);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), mid);
        // Horizontal and along the wall. The cross product needs `dir` to lean away from the
        // vertical, which the inward shift of the foot provides; a vertical shaft would give a
        // zero vector that cannot be normalized.
        const glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)));
        const glm::vec3 normal = glm::normalize(glm::cross(side, dir));
        // The columns map local x across the shaft, y to its normal and z down its length,
        // matching the width and length given to the plane.
        m *= glm::mat4(glm::vec4(side, 0), glm::vec4(normal, 0), glm::vec4(glm::normalize(dir), 0),
                       glm::vec4(0, 0, 0, 1));
        g.batch.Add(beam, engine::render::Primitives::Plane(w.width, len, 1), m, glm::vec4(1.0f));
    }
}

} // namespace scripts::general
