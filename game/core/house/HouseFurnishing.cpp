/*
 * Furnishes the rooms and marks them with stains while trying to leave passages, reachable objects
 * and views open. KeepOuts runs first and gathers forbidden boxes and sight lines; LayoutPieces
 * then builds the layout's own pieces untested, and later steps seek free spots for additions.
 * Place is the gate for free-standing ones: it asks Clear, builds, and records the box in added_,
 * which later candidates must avoid. Paintings makes its own test against that list, so it follows
 * Extras in each room. Variation comes from fixed arithmetic, so the same layout gives the same
 * result.
 */
#include "game/core/house/HouseFurnishing.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "game/core/house/FurnitureKit.h"
#include "game/core/house/HouseParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace scripts::general {
namespace {

using Room = HouseLayout::Room;
using Object = HouseLayout::Object;
using KeepOut = HouseFurnishing::KeepOut;

constexpr float kDeg = 3.14159265358979f / 180.0f;
// Room rectangles run along the middle of the walls, so the visible inner face lies this far
// inside the rectangle's edge.
constexpr float kFace = HouseLayout::kWallThickness * 0.5f;

/// World box of a box of `size` turned by `yaw` degrees about its centre.
KeepOut Around(glm::vec3 center, glm::vec3 size, float yaw, float grow = 0.0f, float growY = 0.0f) {
    // The absolute cosine and sine give the extent of the turned box along each world axis. A box
    // of 2 by 1 at yaw 90 has c = 0 and s = 1, so its half extents become 0.5 in x and 1 in z. A
    // half turn changes nothing. `grow` widens x and z, `growY` only the height.
    const float c = std::abs(std::cos(yaw * kDeg));
    const float s = std::abs(std::sin(yaw * kDeg));
    const glm::vec3 half{c * size.x * 0.5f + s * size.z * 0.5f + grow, size.y * 0.5f + growY,
                         s * size.x * 0.5f + c * size.z * 0.5f + grow};
    return {center - half, center + half};
}

// The comparisons are strict, so boxes that merely touch do not overlap and pieces may stand
// flush.
bool Overlap(const KeepOut& a, const KeepOut& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

/// Whether the segment p..q passes through the box.
bool SegmentHits(glm::vec3 p, glm::vec3 q, const KeepOut& box) {
    // t0..t1 is the part of the segment still inside all the slabs tested so far, as fractions
    // from p to q. Each axis narrows it, and an empty range means a miss. Running from x = 0 to 4
    // against a box from 1 to 2 leaves 0.25..0.5 after the x axis. Touching counts as a hit.
    float t0 = 0.0f;
    float t1 = 1.0f;
    const glm::vec3 d = q - p;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to a slab has no usable crossing and would divide by almost zero, so
        // only its position matters: outside means a miss, inside puts no limit on t.
        if (std::abs(d[i]) < 1e-6f) {
            if (p[i] < box.min[i] || p[i] > box.max[i]) return false;
            continue;
        }
        float a = (box.min[i] - p[i]) / d[i];
        float b = (box.max[i] - p[i]) / d[i];
        // A segment running towards lower coordinates meets the max face first, so the two
        // crossings are put in order.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Yaw 0 looks along +z and yaw 90 along +x, and a positive pitch looks down.
glm::vec3 Forward(glm::vec3 euler) {
    const float p = euler.x * kDeg;
    const float y = euler.y * kDeg;
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

/// Yaw whose forward is the unit plan direction (dx, dz).
float YawOf(float dx, float dz) {
    // Only the ratio and signs matter, so the direction need not be normalised; Chairs passes a
    // plain difference of positions. (1, 0) gives 90, the inverse of Forward.
    return std::atan2(dx, dz) / kDeg;
}

/// A flat blot of unit radius in the xz plane facing up, with a ragged edge (a stain, a smear).
std::shared_ptr<engine::render::Mesh> Splat(unsigned seed) {
    auto mesh = std::make_shared<engine::render::Mesh>();
    constexpr int kPoints = 18;
    mesh->positions.emplace_back(0.0f);
    for (int i = 0; i < kPoints; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Rim radii lie between 0.65 and 1, so a blot scaled by half a width never grows wider
        // than that width.
        const float r = 0.65f + 0.35f * static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(kPoints);
        mesh->positions.emplace_back(std::cos(a) * r, 0.0f, std::sin(a) * r);
    }
    mesh->normals.assign(mesh->positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    mesh->uvs.assign(mesh->positions.size(), glm::vec2(0.0f));
    for (int i = 0; i < kPoints; ++i) {
        const auto a = static_cast<std::uint32_t>(1 + i);
        // The rim vertices are 1 to 18. The modulo closes the fan: for i = 17, a is 18 and b wraps
        // round to 1.
        const auto b = static_cast<std::uint32_t>(1 + (i + 1) % kPoints);
        // Clockwise seen from above (the engine's front faces).
        mesh->indices.insert(mesh->indices.end(), {0u, b, a});
    }
    mesh->Apply();
    return mesh;
}

bool Interactive(const Object& o) {
    return o.kind == "interactable" || o.kind == "item" || o.kind == "clue";
}

} // namespace

HouseFurnishing::HouseFurnishing(const HouseLayout& layout, HouseParts& parts,
                                 const std::vector<HouseShell::Window>& windows)
    : layout_(layout), parts_(parts), windows_(windows) {}

// Some layout pieces are given with their front to the wall. For types that stand against a wall,
// this compares the distance ahead with the distance behind and adds a half turn when the wall
// ahead is nearer. A tie, an unknown room or another type keeps the given rotation.
glm::vec3 HouseFurnishing::FacingFromWall(const Room* room, const std::string& type, glm::vec3 pos,
                                          glm::vec3 rot) {
    if (!room || !FurnitureKit::StandsAgainstWall(type)) return rot;
    const glm::vec3 f = Forward({0.0f, rot.y, 0.0f});
    // Distance from the centre to the room's inner faces along the piece's front and back.
    auto toWall = [&](float dirX, float dirZ) {
        float best = 1e9f;
        if (dirX > 0.5f) best = room->rect.x1 - kFace - pos.x;
        if (dirX < -0.5f) best = pos.x - (room->rect.x0 + kFace);
        if (dirZ > 0.5f) best = room->rect.z1 - kFace - pos.z;
        if (dirZ < -0.5f) best = pos.z - (room->rect.z0 + kFace);
        return best;
    };
    if (toWall(f.x, f.z) < toWall(-f.x, -f.z)) rot.y += 180.0f;
    return rot;
}

// The order matters. Clear depends on the lists filled by KeepOuts, and within a room Paintings
// must come after Extras so that a tall cabinet added there blocks the picture behind it.
void HouseFurnishing::Build() {
    KeepOuts();
    LayoutPieces();
    for (const Object& o : layout_.objects)
        if (o.IsScenery() && FurnitureKit::TypeOf(o.id) == "table") Chairs(o);
    for (const Room& room : layout_.rooms) {
        Extras(room);
        Paintings(room);
        Stains(room);
    }
}

void HouseFurnishing::KeepOuts() {
    for (const HouseLayout::Door& d : layout_.doors) {
        // The way through, and the sweep of a leaf hinged at either side of the gap.
        const float y = static_cast<float>(d.storey);
        // A leaf adds half the door's width at both sides of the gap. A door 0.9 wide centred at 2
        // thus reserves 0.8 to 3.2 along the wall, and 1.3 on either side of it.
        const float sweep = d.hasLeaf() ? d.width * 0.5f : 0.0f;
        const float t0 = d.center - d.width * 0.5f - 0.3f - sweep;
        const float t1 = d.center + d.width * 0.5f + 0.3f + sweep;
        const float across = std::max(1.3f, d.width + 0.2f);
        // Axis 'x' means the wall stands at a constant x, so `at` is an x coordinate and the gap
        // extends along z.
        if (d.axis == 'x')
            keepOuts_.push_back({{d.at - across, y, t0}, {d.at + across, y + d.height + 0.2f, t1}});
        else
            keepOuts_.push_back({{t0, y, d.at - across}, {t1, y + d.height + 0.2f, d.at + across}});
    }
    for (const HouseLayout::Stair& s : layout_.stairs) {
        const HouseLayout::Rect& f = s.footprint;
        // The box reaches 2.5 above the upper floor, which covers the opening there as well as the
        // flight itself.
        keepOuts_.push_back({{f.x0 - 0.3f, static_cast<float>(s.from), f.z0 - 0.3f},
                             {f.x1 + 0.3f, static_cast<float>(s.to) + 2.5f, f.z1 + 0.3f}});
        // Room to step on at the foot and off at the top.
        const bool alongX = s.nearEnd.size() == 2 && s.nearEnd[1] == 'x';
        const bool plus = !s.nearEnd.empty() && s.nearEnd[0] == '+';
        KeepOut approach{{f.x0, static_cast<float>(s.from), f.z0},
                         {f.x1, static_cast<float>(s.to) + 2.5f, f.z1}};
        if (alongX) {
            // The footprint's box is moved out past the near end and made 1.6 deep. For "+x" with
            // x1 = 6 it covers x from 6 to 7.6 and the full width of the stair in z.
            if (plus)
                approach.min.x = f.x1, approach.max.x = f.x1 + 1.6f;
            else
                approach.max.x = f.x0, approach.min.x = f.x0 - 1.6f;
        } else {
            if (plus)
                approach.min.z = f.z1, approach.max.z = f.z1 + 1.6f;
            else
                approach.max.z = f.z0, approach.min.z = f.z0 - 1.6f;
        }
        keepOuts_.push_back(approach);
    }
    for (const Object& o : layout_.objects) {
        const float floorY = static_cast<float>(o.storey);
        // Every layout object is included, scenery too, so LayoutPieces need not record its pieces
        // again. Sizes are raised to at least 0.05 so paper-thin objects keep some body. The
        // margin is largest for objects the player uses.
        KeepOut k = Around(o.pos, glm::max(o.size, glm::vec3(0.05f)), o.rot.y,
                           Interactive(o)       ? 0.8f
                           : o.kind == "marker" ? 0.5f
                                                : 0.25f,
                           0.1f);
        if (Interactive(o)) {
            // Where the player stands to reach it.
            k.min.y = std::min(k.min.y, floorY);
            k.max.y = std::max(k.max.y, floorY + 2.0f);
        }
        keepOuts_.push_back(k);
    }
    auto column = [&](glm::vec3 foot, float radius) {
        keepOuts_.push_back({foot - glm::vec3(radius, 0.0f, radius), foot + glm::vec3(radius, 2.2f, radius)});
    };
    for (const HouseLayout::Waypoint& w : layout_.waypoints)
        column(w.pos, 0.8f);
    // The start position is treated as 1 above the floor, so the column is lowered to begin at the
    // player's feet.
    column(layout_.playerStart - glm::vec3(0.0f, 1.0f, 0.0f), 1.0f);
    for (const glm::vec3& p : layout_.cameraPoints)
        keepOuts_.push_back({p - glm::vec3(0.6f), p + glm::vec3(0.6f)});
    for (const HouseLayout::View& v : layout_.hints) {
        const glm::vec3 f = Forward(v.rot);
        // A point 4 ahead stands in when the hint's target is neither an object nor a door.
        glm::vec3 target = v.pos + f * 4.0f;
        if (const Object* o = layout_.FindObject(v.target)) {
            target = o->pos;
        } else if (const HouseLayout::Door* d = layout_.FindDoor(v.target)) {
            const float y = static_cast<float>(d->storey) + d->height * 0.5f;
            target = d->axis == 'x' ? glm::vec3(d->at, y, d->center) : glm::vec3(d->center, y, d->at);
        }
        // Two segments per hint: a short one along the view direction, from 1 behind the camera to
        // 1 in front, and one from there to the target. The first also keeps furniture from
        // enclosing the camera.
        sightLines_.emplace_back(v.pos - f, v.pos + f);
        sightLines_.emplace_back(v.pos + f, target);
    }
}

// True only when the turned box passes all tests: inside the room, off the keep-outs and earlier
// additions, out of the sight lines and away from the windows. It changes nothing, so candidates
// can be tried freely.
bool HouseFurnishing::Clear(const Room& room, glm::vec3 center, glm::vec3 size, float yaw) const {
    const KeepOut box = Around(center, size, yaw);
    // The extra 0.01 keeps pieces from lying in the same plane as the wall. Callers must leave at
    // least this much; againstWall leaves 0.03.
    const float margin = kFace + 0.01f;
    if (box.min.x < room.rect.x0 + margin || box.max.x > room.rect.x1 - margin ||
        box.min.z < room.rect.z0 + margin || box.max.z > room.rect.z1 - margin)
        return false;
    for (const KeepOut& k : keepOuts_)
        if (Overlap(box, k)) return false;
    for (const KeepOut& k : added_)
        if (Overlap(box, k)) return false;
    // The piece is enlarged by 0.12 on all sides for the sight test, so a view passes it with some
    // room instead of grazing its edge.
    const KeepOut grown{box.min - glm::vec3(0.12f), box.max + glm::vec3(0.12f)};
    for (const auto& [a, b] : sightLines_)
        if (SegmentHits(a, b, grown)) return false;
    for (const HouseShell::Window& w : windows_) {
        // Swapping the x and z of the inward normal gives the direction along the wall, so the
        // window's width is spread over the right axis.
        const glm::vec3 u = glm::abs(glm::vec3(w.inward.z, 0.0f, w.inward.x));
        const glm::vec3 half = u * (w.width * 0.5f + 0.25f) + glm::vec3(0.0f, w.height * 0.5f + 0.2f, 0.0f);
        const KeepOut win{w.center - half - glm::abs(w.inward) * 0.05f,
                          w.center + half + glm::abs(w.inward) * 0.05f};
        KeepOut reach = win;
        // Nothing tall right in front of a window either.
        reach.min += glm::min(w.inward * 0.8f, glm::vec3(0.0f));
        reach.max += glm::max(w.inward * 0.8f, glm::vec3(0.0f));
        if (Overlap(box, reach)) return false;
    }
    return true;
}

// On failure nothing is built or recorded, so the caller can go on to its next candidate. `center`
// is the middle of the piece, which puts its foot half a height below.
bool HouseFurnishing::Place(const Room& room, const std::string& type, glm::vec3 center, glm::vec3 size,
                            float yaw, bool solid) {
    if (!Clear(room, center, size, yaw)) return false;
    HouseParts::Group& g = parts_.Get(room.name);
    FurnitureKit kit(parts_.palette(), g.batch, *g.solids);
    kit.Build(type, center, size, {0.0f, yaw, 0.0f}, solid);
    // Recording the box is what makes repeated requests work: the next identical piece finds this
    // spot taken and moves on.
    added_.push_back(Around(center, size, yaw));
    return true;
}

// These pieces are built where the layout puts them, with no call to Clear.
void HouseFurnishing::LayoutPieces() {
    for (const Object& o : layout_.objects) {
        if (!o.IsScenery()) continue;
        const std::string type = FurnitureKit::TypeOf(o.id);
        const Room* room = layout_.FindRoom(o.room);
        HouseParts::Group& g = parts_.ForRoom(room ? &room->name : nullptr);
        FurnitureKit kit(parts_.palette(), g.batch, *g.solids);
        // The corrected rotation is not written back. The box in keepOuts_ remains right because a
        // half turn leaves it the same.
        const glm::vec3 rot = FacingFromWall(room, type, o.pos, o.rot);
        // A false result means the type is unknown to the kit; the piece is still there as a
        // crate, so this is only logged.
        if (!kit.Build(type, o.pos, o.size, rot, o.blocksFloor))
            engine::core::Log::Info("HOUSE: " + o.id + " has no piece of its own and is built as a crate");
        ++layoutPieces_;
        if (type == "desk" || type == "clock" || type == "stove") continue;
        // Area decides what is big: 2 by 1.2 gives 2.4 and gets nothing, 2 by 1.3 gives 2.6 and
        // gets a candelabra.
        if (type == "table" && room && room->walls != "stone" && o.size.x * o.size.z > 2.5f) {
            // A candelabra on the big tables.
            const glm::vec3 top{o.pos.x, o.pos.y + o.size.y * 0.5f, o.pos.z};
            for (const float d : {-0.18f, 0.0f, 0.18f}) {
                const glm::vec3 along = o.size.x > o.size.z ? glm::vec3(d, 0, 0) : glm::vec3(0, 0, d);
                // The candles stand in a row along the longer side, 0.18 apart. Their height of
                // 0.28 above the table is the height of the candelabra built below, so the two
                // numbers must change together. The flag is true for the middle candle alone.
                candles_.push_back({top + along + glm::vec3(0.0f, 0.28f, 0.0f), d == 0.0f});
            }
            FurnitureKit stand(parts_.palette(), g.batch, *g.solids);
            stand.Build("candelabra", top + glm::vec3(0.0f, 0.14f, 0.0f), glm::vec3(0.42f, 0.28f, 0.1f),
                        {0.0f, o.size.x > o.size.z ? 0.0f : 90.0f, 0.0f}, false);
        }
    }
    // Candles on the altar's corners, clear of the three places of the ritual's items.
    for (const Object& o : layout_.objects) {
        if (o.id != "Altar") continue;
        const glm::vec3 top{o.pos.x, o.pos.y + o.size.y * 0.5f, o.pos.z};
        // Candles are set in 0.12 from the altar's edges, one at each corner, and their flag is
        // false.
        const float ax = o.size.x * 0.5f - 0.12f;
        const float az = o.size.z * 0.5f - 0.12f;
        for (const float sx : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f})
                candles_.push_back({top + glm::vec3(sx * ax, 0.0f, sz * az), false});
    }
}

void HouseFurnishing::Chairs(const Object& table) {
    const Room* room = layout_.FindRoom(table.room);
    if (!room || room->walls == "stone" || table.size.x < 0.9f || table.size.z < 0.7f) return;
    const glm::vec3 chair{0.44f, 0.95f, 0.44f};
    const float floorY = table.pos.y - table.size.y * 0.5f;
    const bool longX = table.size.x >= table.size.z;
    const float length = longX ? table.size.x : table.size.z;
    const float across = longX ? table.size.z : table.size.x;
    // One place per full 0.8 of length, but at least one. A length of 2.5 gives three, centred at
    // about -0.83, 0 and 0.83.
    const int perSide = std::max(1, static_cast<int>(length / 0.8f));
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < perSide; ++i) {
            const float t =
                -length * 0.5f + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(perSide);
            const float o = side * (across * 0.5f + 0.12f);
            const glm::vec3 c = table.pos + (longX ? glm::vec3(t, 0, o) : glm::vec3(o, 0, t));
            const glm::vec3 at{c.x, floorY + chair.y * 0.5f, c.z};
            // A small turn between -5 and 5 degrees is added to the direction towards the table,
            // chosen by the index: -2, 5 and 1 for the first three. It needs no random state.
            const float yaw =
                YawOf(table.pos.x - at.x, table.pos.z - at.z) + static_cast<float>((i * 7 + 3) % 11) - 5.0f;
            Place(*room, "chair", at, chair, yaw, true);
        }
    }
}

void HouseFurnishing::Paintings(const Room& room) {
    if (room.storey <= 0 || room.walls == "stone" || room.walls == "metal") return;
    // A narrow room is handled as a corridor, with pictures at regular intervals along its long
    // walls. Other rooms get at most one per wall, at its middle, and three in all.
    const bool narrow = std::min(room.rect.width(), room.rect.depth()) < 1.7f;
    int placed = 0;
    struct Wall {
        char axis;
        float at;
        float a;
        float b;
        float inward;
    };
    const HouseLayout::Rect& r = room.rect;
    const Wall walls[] = {{'x', r.x0, r.z0, r.z1, 1.0f},
                          {'x', r.x1, r.z0, r.z1, -1.0f},
                          {'z', r.z0, r.x0, r.x1, 1.0f},
                          {'z', r.z1, r.x0, r.x1, -1.0f}};
    for (const Wall& w : walls) {
        const float face = w.at + w.inward * (kFace + 0.03f);
        const float length = w.b - w.a;
        if (narrow && length < 3.0f) continue;
        const float step = narrow ? 1.9f : length;
        // In a corridor 8 long, the positions are 1.2, 3.1, 5.0 and 6.9 from the wall's start. In
        // other rooms the step is the whole wall, so the loop runs once, or not at all when the
        // wall is 1.2 or shorter.
        for (float t = w.a + (narrow ? 1.2f : length * 0.5f); t < w.b - 0.6f; t += step) {
            if (!narrow && placed >= 3) return;
            // The wide format is tried first and the upright one only if it is blocked. The first
            // that fits ends the search at this position.
            for (const glm::vec2 sz : {glm::vec2(1.1f, 0.75f), glm::vec2(0.55f, 0.75f)}) {
                // With a height of 0.75 the picture spans 1.375 to 2.125 above the floor, so the
                // height test lets a sideboard of 0.9 stand beneath it.
                const float y = room.floorY + 1.75f;
                const glm::vec3 c = w.axis == 'x' ? glm::vec3(face, y, t) : glm::vec3(t, y, face);
                const float yaw =
                    w.axis == 'x' ? (w.inward > 0 ? 90.0f : -90.0f) : (w.inward > 0 ? 0.0f : 180.0f);
                // Paintings hang over furniture; only what hangs on the wall or rises past 1.2 m is in the
                // way.
                const glm::vec3 size{sz.x, sz.y, 0.05f};
                bool blocked = false;
                // Clear is not used because its keep-outs around objects and doors reach into the
                // room and would reject wall space that is free. The tests below look at the
                // objects themselves with smaller margins.
                const KeepOut box = Around(c, size, yaw, 0.15f);
                for (const Object& o : layout_.objects) {
                    if (o.storey != room.storey) continue;
                    const KeepOut k = Around(o.pos, o.size, o.rot.y, 0.1f);
                    if (Overlap(box, k)) blocked = true;
                }
                for (const KeepOut& k : added_)
                    if (Overlap(box, k)) blocked = true;
                for (const HouseLayout::Door& d : layout_.doors) {
                    // Only doors in this very wall count: same storey, same axis and the same
                    // position within 0.01.
                    if (d.storey != room.storey || d.axis != w.axis || std::abs(d.at - w.at) > 0.01f)
                        continue;
                    // For a door 0.9 wide, the wide picture must be centred at least 1.3 from the
                    // door's middle, while the upright one manages with about 1.03.
                    if (std::abs(d.center - t) < d.width * 0.5f + sz.x * 0.5f + 0.3f) blocked = true;
                }
                for (const HouseLayout::Stair& s : layout_.stairs) {
                    if (s.from != room.storey && s.to != room.storey) continue;
                    const KeepOut f{{s.footprint.x0 - 0.2f, room.floorY, s.footprint.z0 - 0.2f},
                                    {s.footprint.x1 + 0.2f, room.floorY + 4.0f, s.footprint.z1 + 0.2f}};
                    if (Overlap(box, f)) blocked = true;
                }
                for (const HouseShell::Window& win : windows_) {
                    // Distance in plan is enough because the picture and a window in the same wall
                    // lie in nearly the same plane. The height check separates storeys.
                    if (glm::distance(glm::vec2(win.center.x, win.center.z), glm::vec2(c.x, c.z)) <
                            win.width * 0.5f + sz.x * 0.5f + 0.4f &&
                        std::abs(win.center.y - c.y) < 2.0f)
                        blocked = true;
                }
                if (blocked) continue;
                HouseParts::Group& g = parts_.Get(room.name);
                FurnitureKit kit(parts_.palette(), g.batch, *g.solids);
                // In narrow rooms the built picture is always 0.5 by 0.7; the format being tried
                // then only sets how much free space is required and recorded.
                kit.Build("painting", c, narrow ? glm::vec3(0.5f, 0.7f, 0.05f) : size, {0.0f, yaw, 0.0f},
                          false);
                added_.push_back(Around(c, size, yaw));
                ++placed;
                break;
            }
        }
    }
}

// Adds what the room's name or walls call for, then a rug in larger papered rooms and beams under
// the highest ceilings. Furniture goes through Place, whereas the rug and beams are built directly
// and not recorded.
void HouseFurnishing::Extras(const Room& room) {
    // Along-the-wall candidates, tried in turn until one keeps clear of everything.
    auto againstWall = [&](const std::string& type, glm::vec3 size, bool solid, float offset = 0.0f) {
        const HouseLayout::Rect& r = room.rect;
        struct Wall {
            char axis;
            float at;
            float a;
            float b;
            float inward;
        };
        const Wall walls[] = {{'z', r.z1, r.x0, r.x1, -1.0f},
                              {'x', r.x0, r.z0, r.z1, 1.0f},
                              {'x', r.x1, r.z0, r.z1, -1.0f},
                              {'z', r.z0, r.x0, r.x1, 1.0f}};
        for (const Wall& w : walls) {
            // The piece's centre lies half its depth plus 0.03 from the wall's inner face. The yaw
            // below then points its front into the room.
            const float face = w.at + w.inward * (kFace + 0.03f + size.z * 0.5f + offset);
            const float yaw =
                w.axis == 'x' ? (w.inward > 0 ? 90.0f : -90.0f) : (w.inward > 0 ? 0.0f : 180.0f);
            // Slides along the wall in steps of 0.35, staying 0.3 from both ends. A piece 1.8 wide
            // on a wall from 0 to 5 is tried from 1.2 until its centre reaches 3.8. A wall that is
            // too short yields no candidate.
            for (float t = w.a + 0.3f + size.x * 0.5f; t < w.b - 0.3f - size.x * 0.5f; t += 0.35f) {
                const glm::vec3 c = w.axis == 'x' ? glm::vec3(face, room.floorY + size.y * 0.5f, t)
                                                  : glm::vec3(t, room.floorY + size.y * 0.5f, face);
                if (Place(room, type, c, size, yaw, solid)) return c;
            }
        }
        // NaN means no spot was found. It compares unequal to everything, itself included, so
        // callers must test it with isnan.
        return glm::vec3(std::nanf(""));
    };
    auto inCorner = [&](const std::string& type, glm::vec3 size, float yaw, bool solid) {
        const HouseLayout::Rect& r = room.rect;
        // Diagonally opposite corners come first, so two pieces of one kind tend to end up far
        // apart.
        for (const glm::vec2 corner :
             {glm::vec2(r.x0, r.z0), glm::vec2(r.x1, r.z1), glm::vec2(r.x1, r.z0), glm::vec2(r.x0, r.z1)}) {
            const glm::vec2 in{corner.x < r.center().x ? 1.0f : -1.0f,
                               corner.y < r.center().y ? 1.0f : -1.0f};
            for (const float pad : {0.2f, 0.6f}) {
                // The larger side is used for both axes, since the yaw is not known to line up
                // with either wall. For a barrel 0.6 across, the centre is 0.55 from both inner
                // faces at the first pad and 0.95 at the second.
                const glm::vec2 p = corner + in * (kFace + 0.05f + pad + std::max(size.x, size.z) * 0.5f);
                const glm::vec3 at{p.x, room.floorY + size.y * 0.5f, p.y};
                if (Place(room, type, at, size, yaw, solid)) return at;
            }
        }
        return glm::vec3(std::nanf(""));
    };
    const float area = room.rect.width() * room.rect.depth();
    // What each kind of room holds besides the layout's own pieces, tried in order; the first keyword of the
    // room's name that fits picks the list.
    enum class Where { Wall, Corner };
    struct Extra {
        const char* type;
        glm::vec3 size;
        Where where;
        int count;
        bool candle;
    };
    struct Flavour {
        const char* keyword;
        std::vector<Extra> extras;
    };
    const glm::vec3 sideboard{1.3f, 0.9f, 0.45f};
    const glm::vec3 tallCabinet{0.7f, 1.8f, 0.42f};
    // Order is significant because keywords are matched as substrings: a name with both "Kitchen"
    // and "Hall" takes the kitchen list. The empty lists also matter, since a match on them stops
    // the search and keeps such a room from falling back to the cellar list. The table is built
    // once, on the first call.
    static const std::vector<Flavour> kFlavours = {
        {"Cell", {}},
        {"Gallery", {}},
        {"Reading",
         {{"bookcase", {1.8f, 2.3f, 0.42f}, Where::Wall, 6, false},
          {"chair", {0.44f, 0.95f, 0.44f}, Where::Corner, 1, false}}},
        {"Archive",
         {{"bookcase", {1.8f, 2.3f, 0.42f}, Where::Wall, 4, false},
          {"crate", {0.6f, 0.5f, 0.5f}, Where::Corner, 1, false}}},
        {"Kitchen",
         {{"shelves", {1.4f, 1.8f, 0.4f}, Where::Wall, 1, false},
          {"barrel", {0.6f, 0.9f, 0.6f}, Where::Corner, 1, false},
          {"sack", {0.5f, 0.6f, 0.4f}, Where::Corner, 2, false}}},
        {"Pantry",
         {{"barrel", {0.6f, 0.9f, 0.6f}, Where::Corner, 2, false},
          {"sack", {0.5f, 0.6f, 0.4f}, Where::Corner, 2, false},
          {"crate", {0.7f, 0.7f, 0.7f}, Where::Corner, 1, false}}},
        {"Bedroom",
         {{"cabinet", {0.5f, 0.62f, 0.4f}, Where::Wall, 1, true},
          {"trunks", {1.2f, 0.5f, 0.6f}, Where::Wall, 1, false},
          {"chair", {0.44f, 0.95f, 0.44f}, Where::Corner, 1, false}}},
        {"Nursery",
         {{"blocks", {0.6f, 0.3f, 0.6f}, Where::Corner, 1, false},
          {"shelves", {1.0f, 1.4f, 0.35f}, Where::Wall, 1, false},
          {"stool", {0.35f, 0.35f, 0.35f}, Where::Corner, 1, false}}},
        {"Dining",
         {{"cabinet", sideboard, Where::Wall, 1, true},
          {"chair", {0.44f, 0.95f, 0.44f}, Where::Corner, 1, false}}},
        {"Parlour",
         {{"bookcase", {1.2f, 2.0f, 0.4f}, Where::Wall, 1, false},
          {"cabinet", sideboard, Where::Wall, 1, true}}},
        {"Sofa",
         {{"cabinet", sideboard, Where::Wall, 1, true},
          {"chair", {0.44f, 0.95f, 0.44f}, Where::Corner, 1, false}}},
        {"Bath",
         {{"cabinet", {0.6f, 1.8f, 0.4f}, Where::Wall, 1, false},
          {"stool", {0.35f, 0.45f, 0.35f}, Where::Corner, 1, false}}},
        {"Wash",
         {{"cabinet", {0.6f, 1.8f, 0.4f}, Where::Wall, 1, false},
          {"stool", {0.35f, 0.45f, 0.35f}, Where::Corner, 1, false}}},
        {"Altar", {{"candlestand", {0.4f, 1.4f, 0.4f}, Where::Corner, 4, true}}},
        {"Morgue",
         {{"metaltable", {0.8f, 0.9f, 1.9f}, Where::Wall, 1, false},
          {"cabinet", tallCabinet, Where::Wall, 1, false}}},
        {"Machine",
         {{"cabinet", tallCabinet, Where::Wall, 2, false},
          {"barrel", {0.6f, 0.9f, 0.6f}, Where::Corner, 2, false}}},
        {"Boiler",
         {{"barrel", {0.6f, 0.9f, 0.6f}, Where::Corner, 2, false},
          {"crate", {0.7f, 0.7f, 0.7f}, Where::Corner, 2, false}}},
        {"Hall",
         {{"cabinet", sideboard, Where::Wall, 1, true},
          {"chair", {0.44f, 0.95f, 0.44f}, Where::Corner, 1, false}}},
        {"Landing", {{"cabinet", {1.0f, 0.85f, 0.42f}, Where::Wall, 1, true}}},
    };
    static const std::vector<Extra> kAttic = {{"crate", {0.8f, 0.8f, 0.8f}, Where::Corner, 2, false},
                                              {"shroud", {1.4f, 1.0f, 0.7f}, Where::Wall, 2, false},
                                              {"trunks", {1.6f, 0.6f, 0.7f}, Where::Corner, 1, false},
                                              {"barrel", {0.6f, 0.9f, 0.6f}, Where::Corner, 1, false}};
    static const std::vector<Extra> kCellar = {{"barrel", {0.6f, 0.9f, 0.6f}, Where::Corner, 1, false}};
    const std::vector<Extra>* extras = nullptr;
    // Storey and wall type take precedence over the name here, so a high room with plank walls
    // gets the attic list whatever it is called.
    if (room.storey >= 15 && room.walls == "planks") extras = &kAttic;
    for (const Flavour& f : kFlavours)
        if (!extras && room.name.find(f.keyword) != std::string::npos) extras = &f.extras;
    if (!extras && room.walls == "stone") extras = &kCellar;
    if (extras) {
        for (const Extra& e : *extras) {
            for (int i = 0; i < e.count; ++i) {
                if (e.where == Where::Wall) {
                    const glm::vec3 at = againstWall(e.type, e.size, true);
                    // A candle is placed only if its cabinet found room, at the piece's centre
                    // plus half its height, that is on its top.
                    if (!std::isnan(at.x) && e.candle)
                        candles_.push_back({at + glm::vec3(0.0f, e.size.y * 0.5f, 0.0f), i == 0});
                } else {
                    const bool solid = std::string(e.type) != "blocks";
                    // The turn varies with the index: 0, 17, 4 and 21 degrees for the first four.
                    const glm::vec3 at = inCorner(e.type, e.size, static_cast<float>(i * 17 % 30), solid);
                    if (!std::isnan(at.x) && e.candle)
                        candles_.push_back({at + glm::vec3(0.0f, e.size.y * 0.5f, 0.0f), i % 2 == 0});
                }
            }
        }
    }
    if (room.walls == "wallpaper" || room.walls == "redwallpaper" || room.walls == "greenwallpaper") {
        if (area > 14.0f) {
            const glm::vec2 c = room.rect.center();
            // The rug leaves 1.2 of floor on each side, up to its maximum size. A room of 5 by 4
            // gets 2.6 by 1.6. In a room about 3.4 across or less it would be 1 or smaller and is
            // left out.
            const glm::vec3 rug{std::min(3.2f, room.rect.width() - 2.4f), 0.012f,
                                std::min(2.2f, room.rect.depth() - 2.4f)};
            bool clear = rug.x > 1.0f && rug.z > 1.0f;
            const KeepOut box = Around({c.x, room.floorY + 0.006f, c.y}, rug, 0.0f);
            // The rug may lie under furniture, so only stairs touching this storey are checked.
            // Clear would reject it for reasons that do not matter on the floor.
            for (const HouseLayout::Stair& s : layout_.stairs)
                if (box.min.x < s.footprint.x1 + 0.3f && s.footprint.x0 - 0.3f < box.max.x &&
                    box.min.z < s.footprint.z1 + 0.3f && s.footprint.z0 - 0.3f < box.max.z &&
                    (s.from == room.storey || s.to == room.storey))
                    clear = false;
            if (clear) {
                HouseParts::Group& g = parts_.Get(room.name);
                FurnitureKit kit(parts_.palette(), g.batch, *g.solids);
                kit.Build("rug", {c.x, room.floorY + 0.006f, c.y}, rug, glm::vec3(0.0f), false);
            }
        }
    }
    if (room.storey >= 15 && room.walls != "metal") {
        // Bare roof beams under the attic's boards, and a ridge beam along the room.
        HouseParts::Group& g = parts_.Get(room.name);
        const auto& wood = parts_.palette().Get("darkwood");
        const HouseLayout::Rect& r = room.rect;
        const bool alongX = r.width() >= r.depth();
        // Half of the beam's height of 0.26, so its upper face meets the ceiling.
        const float y = room.ceilingY() - 0.13f;
        const float length = alongX ? r.width() : r.depth();
        // One cross beam per 2.2 of length, at least one, each in the middle of its share. A room
        // 7 long gets three, at about 1.17, 3.5 and 5.83.
        const int count = std::max(1, static_cast<int>(length / 2.2f));
        for (int i = 0; i < count; ++i) {
            const float t =
                (alongX ? r.x0 : r.z0) + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            if (alongX)
                g.batch.AddBox(wood, {t, y, r.center().y}, {0.18f, 0.26f, r.depth() - 0.2f});
            else
                g.batch.AddBox(wood, {r.center().x, y, t}, {r.width() - 0.2f, 0.26f, 0.18f});
        }
        if (alongX)
            g.batch.AddBox(wood, {r.center().x, y - 0.04f, r.center().y}, {r.width() - 0.2f, 0.2f, 0.16f});
        else
            g.batch.AddBox(wood, {r.center().x, y - 0.04f, r.center().y}, {0.16f, 0.2f, r.depth() - 0.2f});
    }
}

void HouseFurnishing::Stains(const Room& room) {
    // The first three words may occur anywhere in the name, but "Cell" has to be the whole name. A
    // room can be both bloody and damp.
    const bool bloody = room.name.find("Altar") != std::string::npos ||
                        room.name.find("Morgue") != std::string::npos ||
                        room.name.find("Bath") != std::string::npos || room.name == "Cell";
    const bool damp = room.walls == "stone" || room.name.find("Hidden") != std::string::npos;
    if (!bloody && !damp) return;
    HouseParts::Group& g = parts_.Get(room.name);
    const auto& blood = parts_.palette().Get("driedblood");
    const auto& black = parts_.palette().Get("black");
    // The seed comes from the length of the name, so a room looks the same on each run. Every call
    // of next() advances it, and adding or removing one changes all marks drawn later in that
    // room.
    unsigned seed = static_cast<unsigned>(room.name.size() * 2654435761u);
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    auto onStairs = [&](float x, float z) {
        for (const HouseLayout::Stair& s : layout_.stairs)
            if ((s.from == room.storey || s.to == room.storey) && x > s.footprint.x0 - 0.2f &&
                x < s.footprint.x1 + 0.2f && z > s.footprint.z0 - 0.2f && z < s.footprint.z1 + 0.2f)
                return true;
        return false;
    };
    // A blot standing on a wall: the splat turned to face along `normal` (a unit axis).
    auto blot = [&](const HouseSurface& surface, glm::vec3 c, glm::vec3 normal, glm::vec2 size,
                    glm::vec4 tint) {
        const glm::vec3 up{0.0f, 1.0f, 0.0f};
        const glm::vec3 across = glm::cross(up, normal);
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), c) *
                            glm::mat4(glm::vec4(across * size.x * 0.5f, 0.0f), glm::vec4(normal, 0.0f),
                                      glm::vec4(up * size.y * 0.5f, 0.0f), glm::vec4(0, 0, 0, 1));
        // The increment gives each blot its own outline and also shifts the sequence that next()
        // continues from.
        g.batch.Add(surface, Splat(seed++), m, tint);
    };
    const HouseLayout::Rect& r = room.rect;
    if (bloody) {
        // A dragged trail across the floor: smears drawn out along the way it went, a pool where it starts.
        glm::vec2 at{r.x0 + r.width() * (0.25f + 0.5f * next()), r.z0 + r.depth() * (0.25f + 0.5f * next())};
        const float heading = next() * 6.283f;
        const glm::vec2 dir{std::cos(heading), std::sin(heading)};
        const glm::vec2 side{-dir.y, dir.x};
        // The smear's long side is its local z, and a turn about y by this angle brings z onto the
        // heading.
        const float yaw = std::atan2(dir.x, dir.y);
        for (int i = 0; i < 7; ++i) {
            const float along = i == 0 ? 0.0f : 0.25f + 0.3f * static_cast<float>(i);
            const glm::vec2 p = at + dir * along + side * ((next() - 0.5f) * 0.18f);
            // The trail ends at the first mark that would leave the room or land on a stair,
            // instead of skipping it and resuming beyond.
            if (!r.Contains(p.x, p.y) || onStairs(p.x, p.y)) break;
            const float width = i == 0 ? 0.7f + 0.3f * next() : 0.12f + 0.12f * next();
            const float length = i == 0 ? width * (0.7f + 0.3f * next()) : 0.25f + 0.3f * next();
            const glm::mat4 m =
                glm::translate(glm::mat4(1.0f),
                               {p.x, room.floorY + 0.001f + 0.0003f * static_cast<float>(i), p.y}) *
                glm::rotate(glm::mat4(1.0f), yaw + (next() - 0.5f) * 0.3f, glm::vec3(0, 1, 0)) *
                glm::scale(glm::mat4(1.0f), {width * 0.5f, 1.0f, length * 0.5f});
            g.batch.Add(blood, Splat(seed + static_cast<unsigned>(i)), m);
        }
    }
    if (damp) {
        // Dark blooms of damp rising from the floor along a wall or two.
        for (int k = 0; k < 3; ++k) {
            // next() can return exactly 1, and the factor 3.99 keeps the result within 0 to 3 even
            // then. 0 and 1 are the walls at x0 and x1, 2 and 3 those at z0 and z1.
            const int side = static_cast<int>(next() * 3.99f);
            const bool alongX = side >= 2;
            const float t = alongX ? r.x0 + 0.6f + (r.width() - 1.2f) * next()
                                   : r.z0 + 0.6f + (r.depth() - 1.2f) * next();
            const float face = side == 0   ? r.x0 + kFace + 0.002f
                               : side == 1 ? r.x1 - kFace - 0.002f
                               : side == 2 ? r.z0 + kFace + 0.002f
                                           : r.z1 - kFace - 0.002f;
            bool nearDoor = false;
            // Blooms spread around t, so a door in the same wall rules the spot out within half
            // its width plus 1. The attempt is then dropped, not moved, and a room may end up with
            // fewer than three patches.
            for (const HouseLayout::Door& d : layout_.doors)
                if (d.storey == room.storey && d.axis == (alongX ? 'z' : 'x') &&
                    std::abs(d.at - (alongX ? (side == 2 ? r.z0 : r.z1) : (side == 0 ? r.x0 : r.x1))) <
                        0.01f &&
                    std::abs(d.center - t) < d.width * 0.5f + 1.0f)
                    nearDoor = true;
            if (nearDoor) continue;
            for (int i = 0; i < 3; ++i) {
                const float w = 0.5f + 0.6f * next();
                const float h = 0.4f + 0.7f * next();
                const float u = t + (next() - 0.5f) * 0.6f;
                // The centre is only 0.35 of the height above the floor while the blot may reach
                // half its height down, so its foot is cut off by the floor and the stain seems to
                // rise from it.
                const glm::vec3 c = alongX ? glm::vec3(u, room.floorY + h * 0.35f, face)
                                           : glm::vec3(face, room.floorY + h * 0.35f, u);
                const glm::vec3 inward = side == 0   ? glm::vec3(1, 0, 0)
                                         : side == 1 ? glm::vec3(-1, 0, 0)
                                         : side == 2 ? glm::vec3(0, 0, 1)
                                                     : glm::vec3(0, 0, -1);
                // Each of the three overlapping blots stands 0.001 further from the wall, for the
                // same reason as the steps in the trail.
                blot(black, c + inward * (0.001f * static_cast<float>(i)), inward, {w, h},
                     {5.5f, 5.0f, 4.4f, 1.0f});
            }
        }
    }
}

} // namespace scripts::general
