/*
 * Builds furniture from boxes, cylinders, spheres and tori measured off a bounding box, sending
 * what is drawn to the static batch and what blocks to the house solids. Build stores the
 * placement in pos_, rot_, size_, frame_ and seed_ and then calls one piece method, and the piece
 * methods read those members, so they mean nothing outside a Build call. A piece works in local
 * space with the origin at the centre of its box, y up, and the front toward +z. Surfaces are
 * fetched by name through M, and the small helpers Box, Cylinder, Sphere and Solid carry local
 * coordinates into the world. TypeOf turns an object id into the type word that Build and
 * StandsAgainstWall compare exactly.
 */
#include "game/core/house/FurnitureKit.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/core/house/HousePalette.h"
#include "game/core/house/HouseSolids.h"
#include "game/core/house/StaticBatch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace scripts::general {
namespace {

using engine::render::Primitives;

// Takes Euler angles in degrees. An exact zero skips the quaternion and gives a true identity, so
// unturned parts pick up no rounding from the conversion.
glm::mat4 Turn(glm::vec3 euler) {
    return euler == glm::vec3(0.0f) ? glm::mat4(1.0f) : glm::mat4_cast(engine::core::EulerToQuat(euler));
}

} // namespace

FurnitureKit::FurnitureKit(HousePalette& palette, StaticBatch& batch, HouseSolids& solids)
    : palette_(palette), batch_(batch), solids_(solids) {}

// Picks the longest listed word contained in the id, with case respected. "ChildCot" holds both
// "Cot" (3) and "ChildCot" (8) and so becomes childcot; "RockingChair" holds "Rocking" (7) and
// "Chair" (5) and becomes rockingchair. Build also knows painting, rug, candelabra, candlestand,
// shroud, stool, sack and blocks, which no word here yields, so callers must name those types
// directly.
std::string FurnitureKit::TypeOf(const std::string& id) {
    // The first word that fits names the piece: "PantryShelves" is shelves, "KitchenTable" a table.
    static const std::vector<std::pair<const char*, const char*>> kWords = {
        {"Cot", "cot"},
        {"ChildCot", "childcot"},
        {"Bucket", "bucket"},
        {"Boiler", "boiler"},
        {"Coal", "coalheap"},
        {"Counter", "counter"},
        {"Stove", "stove"},
        {"Shelves", "shelves"},
        {"Bookcase", "bookcase"},
        {"Clock", "clock"},
        {"Sofa", "sofa"},
        {"Armchair", "armchairs"},
        {"Piano", "piano"},
        {"Bath", "bath"},
        {"Sink", "sink"},
        {"Specimen", "metaltable"},
        {"Dissection", "metaltable"},
        {"Bed", "bed"},
        {"Rocking", "rockingchair"},
        {"ToyChest", "toychest"},
        {"Fireplace", "fireplace"},
        {"Desk", "desk"},
        {"Bench", "bench"},
        {"MorgueCabinet", "morguecabinet"},
        {"Panel", "panel"},
        {"Generator", "generator"},
        {"Trunk", "trunks"},
        {"Crate", "crate"},
        {"Table", "table"},
        {"Chair", "chair"},
        {"Cabinet", "cabinet"},
        {"Barrel", "barrel"},
        {"Drain", "drain"},
        {"Wall", "wall"},
        {"Pad", "plate"},
    };
    std::string best;
    size_t bestLength = 0;
    for (const auto& [word, type] : kWords) {
        const std::string w = word;
        // The strict comparison leaves a tie with the earlier row: an id holding both "Table" and
        // "Chair", five letters each, is a table. Reordering rows of equal length can therefore
        // change a result.
        if (id.find(w) != std::string::npos && w.size() > bestLength) {
            best = type;
            bestLength = w.size();
        }
    }
    // Empty when no word fits; handed to Build as it is, that draws the crate and answers false.
    return best;
}

// Expects a type word as TypeOf gives it, not an object id. The match is on the whole word, so
// "cabinet" is in the list while "morguecabinet" is not.
bool FurnitureKit::StandsAgainstWall(const std::string& type) {
    static const char* kTypes[] = {"shelves", "bookcase",  "counter", "stove",   "clock", "sofa",     "piano",
                                   "sink",    "fireplace", "bed",     "cabinet", "panel", "generator"};
    return std::find_if(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; }) !=
           std::end(kTypes);
}

// Piece methods keep the returned reference while they ask for further surfaces (Bed holds its
// wood across the linen and fabric lookups), so a later Get must not invalidate an earlier result.
const HouseSurface& FurnitureKit::M(const char* surface) {
    return palette_.Get(surface);
}

// Centre and size are in the piece's local space, and size is the full extent. The turn is applied
// before the translation, so a part spins about its own centre; with the two swapped, a tilted
// part would swing around the middle of the piece.
void FurnitureKit::Box(const HouseSurface& surface, glm::vec3 center, glm::vec3 size, glm::vec4 tint,
                       glm::vec3 euler) {
    batch_.Add(surface, Primitives::Box(size), frame_ * glm::translate(glm::mat4(1.0f), center) * Turn(euler),
               tint);
}

// The axis runs along y until turned: {90, 0, 0} lays it along z, as for a dial, and {0, 0, 90}
// along x, as for a trunk lid. The angles come before the tint here, the reverse of Box, so a
// tinted upright cylinder has to pass a zero turn explicitly.
void FurnitureKit::Cylinder(const HouseSurface& surface, glm::vec3 center, float radius, float height,
                            int segments, glm::vec3 euler, glm::vec4 tint) {
    batch_.Add(surface, Primitives::Cylinder(radius, height, segments),
               frame_ * glm::translate(glm::mat4(1.0f), center) * Turn(euler), tint);
}

// The mesh has radius 0.5, hence a diameter of 1, which makes the scale the full width, height and
// depth of the ellipsoid rather than its radii.
void FurnitureKit::Sphere(const HouseSurface& surface, glm::vec3 center, glm::vec3 scale, glm::vec4 tint) {
    batch_.Add(surface, Primitives::Sphere(0.5f, 10, 7),
               frame_ * glm::translate(glm::mat4(1.0f), center) * glm::scale(glm::mat4(1.0f), scale), tint);
}

// Adds a collider given in local coordinates. The centre goes through the frame with w = 1 so that
// the position is included, while the size stays unturned and travels with the piece's rotation.
// Parts with a tilt of their own can't be expressed here.
void FurnitureKit::Solid(glm::vec3 center, glm::vec3 size) {
    solids_.AddBox(glm::vec3(frame_ * glm::vec4(center, 1.0f)), size, rot_);
}

// Places one piece with `pos` at the centre of its box, so something standing on the floor needs
// pos.y at floor height plus half its height. Answers false only for a type it doesn't know. Types
// are compared exactly and in lower case.
bool FurnitureKit::Build(const std::string& type, glm::vec3 pos, glm::vec3 size, glm::vec3 rot, bool solid) {
    pos_ = pos;
    rot_ = rot;
    // A flat or zero extent becomes 0.02, so a rug given no height still has thickness. This is
    // only a floor for the whole piece: many parts subtract fixed margins, such as the 0.16 off a
    // table's aprons, so real furniture must be well larger than those.
    size_ = glm::max(size, glm::vec3(0.02f));
    frame_ = glm::translate(glm::mat4(1.0f), pos) * Turn(rot);
    // The seed comes from the position, so the same shelf gets the same books on every build. At
    // (2, 0, 3) the sum is 146 + 453 = 599 and the seed 600. The absolute value comes first
    // because converting a negative float to unsigned is undefined.
    seed_ = static_cast<unsigned>(std::abs(pos.x * 73.0f + pos.z * 151.0f + pos.y * 17.0f)) + 1u;
    bool known = true;
    // Set for pieces that lay down their own colliders around an opening; a single box over the
    // whole piece would close the opening again.
    bool hollow = false;
    // The comma in the bath, fireplace and morguecabinet branches keeps the call and the flag in
    // one statement, so neither escapes its else-if.
    if (type == "table")
        Table(false);
    else if (type == "chair")
        Chair();
    else if (type == "bed")
        Bed();
    else if (type == "childcot")
        ChildCot();
    else if (type == "cot")
        Cot();
    else if (type == "shelves")
        Shelves(false);
    else if (type == "bookcase")
        Shelves(true);
    else if (type == "cabinet")
        Cabinet();
    else if (type == "counter")
        Counter();
    else if (type == "stove")
        Stove();
    else if (type == "clock")
        Clock();
    else if (type == "sofa")
        Sofa();
    else if (type == "armchairs")
        Armchairs();
    else if (type == "piano")
        Piano();
    else if (type == "bath")
        Bath(), hollow = true;
    else if (type == "sink")
        Sink();
    else if (type == "fireplace")
        Fireplace(), hollow = true;
    else if (type == "desk")
        Desk();
    else if (type == "bench")
        Bench();
    else if (type == "boiler")
        Boiler();
    else if (type == "coalheap")
        CoalHeap();
    else if (type == "trunks")
        Trunks();
    else if (type == "bucket")
        Bucket();
    else if (type == "toychest")
        ToyChest();
    else if (type == "rockingchair")
        RockingChair();
    else if (type == "morguecabinet")
        MorgueCabinet(), hollow = true;
    else if (type == "metaltable")
        MetalTable();
    else if (type == "generator")
        Generator();
    else if (type == "panel")
        Panel();
    else if (type == "painting")
        Painting();
    else if (type == "rug")
        Rug();
    else if (type == "barrel")
        Barrel();
    else if (type == "crate")
        Crate();
    else if (type == "candelabra")
        Candelabra();
    else if (type == "candlestand")
        CandleStand();
    else if (type == "shroud")
        Shroud();
    else if (type == "stool")
        Stool();
    else if (type == "sack")
        Sack();
    else if (type == "blocks")
        Blocks();
    else if (type == "drain" || type == "wall")
        return true; // drawn by the bath and the shell
    else if (type == "plate")
        Plate();
    else {
        // An unknown type still puts a crate of the requested size in place, so the spot isn't
        // left empty, and the caller learns of it from the result.
        Crate();
        known = false;
    }
    // The default collider is the full box, centred on the piece. `solid` governs only this one:
    // the hollow pieces add theirs inside their own methods whatever its value. Drain and wall
    // have returned before this point and get none.
    if (solid && !hollow) Solid(glm::vec3(0.0f), size_);
    return known;
}

// `heavy` changes thicknesses only: the top goes from 0.05 to 0.08 and the legs from 0.06 to 0.09,
// while the outer size stays that of the box.
void FurnitureKit::Table(bool heavy) {
    const glm::vec3 s = size_;
    const float top = heavy ? 0.08f : 0.05f;
    const float leg = heavy ? 0.09f : 0.06f;
    const auto& wood = M("wood");
    Box(wood, {0, s.y * 0.5f - top * 0.5f, 0}, {s.x, top, s.z});
    // Legs run from the floor to the underside of the top. For a table 0.8 high the length is 0.75
    // and the centre -0.025, which spans -0.4 to 0.35, just where the 0.05 top begins.
    const float legH = s.y - top;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Box(M("darkwood"),
                {sx * (s.x * 0.5f - 0.07f), -s.y * 0.5f + legH * 0.5f, sz * (s.z * 0.5f - 0.07f)},
                {leg, legH, leg});
    // The extra 0.05 is half the apron's height of 0.1, so its upper edge meets the underside of
    // the top. At 0.8 high it is centred at 0.3 and spans 0.25 to 0.35.
    const float apronY = s.y * 0.5f - top - 0.05f;
    Box(M("darkwood"), {0, apronY, s.z * 0.5f - 0.08f}, {s.x - 0.16f, 0.1f, 0.025f});
    Box(M("darkwood"), {0, apronY, -s.z * 0.5f + 0.08f}, {s.x - 0.16f, 0.1f, 0.025f});
    Box(M("darkwood"), {s.x * 0.5f - 0.08f, apronY, 0}, {0.025f, 0.1f, s.z - 0.16f});
    Box(M("darkwood"), {-s.x * 0.5f + 0.08f, apronY, 0}, {0.025f, 0.1f, s.z - 0.16f});
}

void FurnitureKit::Chair() {
    const glm::vec3 s = size_;
    // The seat is a fixed 0.46 above the floor however tall the chair is; extra height only
    // lengthens the back.
    const float seatY = -s.y * 0.5f + 0.46f;
    const auto& wood = M("darkwood");
    Box(wood, {0, seatY, 0.02f}, {s.x, 0.05f, s.z - 0.04f});
    for (const float sx : {-1.0f, 1.0f}) {
        // Front legs are 0.44 tall and the seat's underside is at 0.435, so they end 5 mm inside
        // it and no gap shows.
        Box(wood, {sx * (s.x * 0.5f - 0.03f), -s.y * 0.5f + 0.22f, s.z * 0.5f - 0.05f},
            {0.04f, 0.44f, 0.04f});
        // The height term works out to 0, so these posts are centred on the box and run its full
        // height, serving as rear legs and as the uprights of the back.
        Box(wood, {sx * (s.x * 0.5f - 0.03f), (-s.y * 0.5f + s.y * 0.5f) * 0.5f, -s.z * 0.5f + 0.03f},
            {0.04f, s.y, 0.04f});
    }
    // The rails sit 0.61, 0.75 and 0.89 above the floor. The uppermost one reaches 0.915, so a
    // chair needs at least that height for its posts to hold it.
    for (int i = 0; i < 3; ++i)
        Box(wood, {0, seatY + 0.15f + 0.14f * static_cast<float>(i), -s.z * 0.5f + 0.03f},
            {s.x - 0.06f, 0.05f, 0.025f});
}

// The head is at -z. Heights are counted from the floor `b` and don't scale with the size, so
// size_.y only decides where the floor lies and how tall the collider is.
void FurnitureKit::Bed() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& wood = M("darkwood");
    // The layers stack by number: legs 0 to 0.16, frame 0.16 to 0.34, mattress 0.34 to 0.50.
    // Moving one means moving those above it.
    Box(wood, {0, b + 0.25f, 0}, {s.x, 0.18f, s.z});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Box(wood, {sx * (s.x * 0.5f - 0.04f), b + 0.08f, sz * (s.z * 0.5f - 0.04f)},
                {0.08f, 0.16f, 0.08f});
    Box(M("linen"), {0, b + 0.42f, 0.02f}, {s.x - 0.08f, 0.16f, s.z - 0.1f}, {0.85f, 0.8f, 0.72f, 1});
    // The pillow spans 0.48 to 0.58 and so sinks 2 cm into the mattress instead of resting on a
    // shared plane.
    Box(M("linen"), {0, b + 0.53f, -s.z * 0.5f + 0.3f}, {s.x * 0.7f, 0.1f, 0.35f});
    // A heavy blanket over the foot, hanging down at the sides.
    Box(M("fabric"), {0, b + 0.515f, s.z * 0.15f}, {s.x - 0.02f, 0.04f, s.z * 0.62f});
    // The side falls span 0.23 to 0.53 and overlap the edge of the blanket's top sheet, which lies
    // between 0.495 and 0.535, so the fold has no open seam.
    Box(M("fabric"), {s.x * 0.5f, b + 0.38f, s.z * 0.15f}, {0.03f, 0.3f, s.z * 0.62f});
    Box(M("fabric"), {-s.x * 0.5f, b + 0.38f, s.z * 0.15f}, {0.03f, 0.3f, s.z * 0.62f});
    Box(wood, {0, b + 0.55f, -s.z * 0.5f + 0.03f}, {s.x + 0.06f, 1.1f, 0.06f});
    Box(wood, {0, b + 0.3f, s.z * 0.5f - 0.03f}, {s.x + 0.06f, 0.6f, 0.06f});
}

// Mattress, base and slat centres keep fixed heights above the floor, while the corner posts, the
// top rails and the slats' length follow the height of the box.
void FurnitureKit::ChildCot() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& wood = M("wood");
    Box(M("linen"), {0, b + 0.38f, 0}, {s.x - 0.08f, 0.1f, s.z - 0.08f}, {0.7f, 0.66f, 0.6f, 1});
    Box(wood, {0, b + 0.31f, 0}, {s.x - 0.04f, 0.04f, s.z - 0.04f});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Box(wood, {sx * (s.x * 0.5f - 0.03f), 0, sz * (s.z * 0.5f - 0.03f)}, {0.05f, s.y, 0.05f});
    for (const float sz : {-1.0f, 1.0f}) {
        Box(wood, {0, s.y * 0.5f - 0.03f, sz * (s.z * 0.5f - 0.03f)}, {s.x, 0.04f, 0.04f});
        // Slats start 0.12 in from the corner and follow every 0.1 until 0.08 short of the other
        // one. A side 0.75 long begins at -0.255 and must stay below 0.295, which gives six slats,
        // the last at 0.245.
        for (float x = -s.x * 0.5f + 0.12f; x < s.x * 0.5f - 0.08f; x += 0.1f)
            Box(wood, {x, b + 0.6f, sz * (s.z * 0.5f - 0.03f)}, {0.02f, s.y - 0.35f, 0.02f});
    }
    for (const float sx : {-1.0f, 1.0f}) {
        Box(wood, {sx * (s.x * 0.5f - 0.03f), s.y * 0.5f - 0.03f, 0}, {0.04f, 0.04f, s.z});
        for (float z = -s.z * 0.5f + 0.12f; z < s.z * 0.5f - 0.08f; z += 0.1f)
            Box(wood, {sx * (s.x * 0.5f - 0.03f), b + 0.6f, z}, {0.02f, s.y - 0.35f, 0.02f});
    }
}

void FurnitureKit::Cot() {
    // A prison cot along its x: iron tubes, a sagging stained mattress, the pillow at the +x end.
    const glm::vec3 s = size_;
    // The floor in local coordinates. Other pieces use the same name for it, and adding a height
    // to it gives a level that doesn't depend on the size of the box.
    const float b = -s.y * 0.5f;
    const auto& iron = M("iron");
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Box(iron, {sx * (s.x * 0.5f - 0.03f), b + 0.16f, sz * (s.z * 0.5f - 0.03f)},
                {0.04f, 0.32f, 0.04f});
    for (const float sz : {-1.0f, 1.0f})
        Box(iron, {0, b + 0.3f, sz * (s.z * 0.5f - 0.03f)}, {s.x, 0.04f, 0.04f});
    for (const float sx : {-1.0f, 1.0f})
        Box(iron, {sx * (s.x * 0.5f - 0.03f), b + 0.3f, 0}, {0.04f, 0.04f, s.z});
    Box(M("linen"), {0, b + 0.37f, 0}, {s.x - 0.06f, 0.11f, s.z - 0.06f}, {0.62f, 0.56f, 0.45f, 1});
    // The stain is a thin slab from 0.4255 to 0.4305, just clear of the mattress top at 0.425; on
    // the same plane the two would flicker.
    Box(M("linen"), {0.05f, b + 0.428f, -0.05f}, {0.5f, 0.005f, 0.35f}, {0.35f, 0.24f, 0.16f, 1});
    Box(M("linen"), {s.x * 0.5f - 0.25f, b + 0.46f, 0}, {0.35f, 0.07f, s.z * 0.6f}, {0.8f, 0.76f, 0.68f, 1});
    Box(iron, {s.x * 0.5f - 0.03f, b + 0.45f, 0}, {0.04f, 0.3f, s.z});
}

// Draws a bookcase when `books` is true and a larder with jars and sacks otherwise; the carcass
// and the boards are the same. The back panel is at -z and the contents face +z.
void FurnitureKit::Shelves(bool books) {
    const glm::vec3 s = size_;
    const auto& wood = M("darkwood");
    Box(wood, {-s.x * 0.5f + 0.025f, 0, 0}, {0.05f, s.y, s.z});
    Box(wood, {s.x * 0.5f - 0.025f, 0, 0}, {0.05f, s.y, s.z});
    Box(wood, {0, 0, -s.z * 0.5f + 0.01f}, {s.x, s.y, 0.02f});
    // One row per full 0.42 of height, but never fewer than two. A height of 2.0 gives 4.76, cut
    // to 4 rows, and a step of 0.5.
    const int rows = std::max(2, static_cast<int>(s.y / 0.42f));
    const float step = s.y / static_cast<float>(rows);
    // Works on a local copy, so seed_ keeps the value Build gave it and drawing again gives the
    // same contents.
    unsigned r = seed_;
    // A linear congruential generator that relies on unsigned arithmetic wrapping around. It
    // answers from the middle bits because the lowest ones repeat quickly, and its range includes
    // both 0 and 1. Adding, removing or reordering a draw changes everything placed after it.
    auto next = [&r]() {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>((r >> 8) & 0xffff) / 65535.0f;
    };
    const glm::vec4 bookTints[] = {{0.45f, 0.12f, 0.1f, 1}, {0.15f, 0.22f, 0.14f, 1}, {0.3f, 0.22f, 0.12f, 1},
                                   {0.12f, 0.12f, 0.2f, 1}, {0.4f, 0.33f, 0.2f, 1},   {0.2f, 0.1f, 0.08f, 1}};
    // Runs to rows inclusive because there is one more board than there are rows; the last pass
    // lays the top board and leaves before filling it.
    for (int i = 0; i <= rows; ++i) {
        const float y = -s.y * 0.5f + step * static_cast<float>(i);
        // The clamp keeps the top board inside the box. At height 2.0 its y is 1.0, and 1.015 is
        // held to 0.985, so the 0.03 board ends flush at 1.0.
        Box(wood, {0, std::min(y + 0.015f, s.y * 0.5f - 0.015f), 0.0f}, {s.x - 0.1f, 0.03f, s.z - 0.02f});
        if (i == rows) break;
        // Rows of books (or jars and sacks in a larder), with a gap here and there.
        float x = -s.x * 0.5f + 0.07f;
        // Every path through the loop moves x forward, by at least 0.1 for a gap, 0.034 for a book
        // and 0.128 for a jar or sack, which is what ends it.
        while (x < s.x * 0.5f - 0.1f) {
            const float gap = next();
            // Around one draw in eight leaves an empty stretch of 0.1 to 0.3.
            if (gap < 0.12f) {
                x += 0.1f + next() * 0.2f;
                continue;
            }
            if (books) {
                const float bw = 0.03f + next() * 0.04f;
                // Limited by the row so that books stay below the next board: with a step of 0.3
                // none is taller than 0.24.
                const float bh = std::min(step - 0.06f, 0.2f + next() * 0.14f);
                const float bd = std::min(s.z - 0.06f, 0.2f + next() * 0.06f);
                // The draw can be exactly 1, and 1 x 5.99 still cuts to index 5, the last of the
                // six tints; a factor of 6 would read past the end.
                const glm::vec4 tint = bookTints[static_cast<int>(next() * 5.99f)];
                const bool leaning = next() < 0.06f;
                // Standing on the board's upper face at y + 0.03, books of differing depth are
                // lined up by their front, 2 cm behind the shelf's edge.
                Box(M("canvas"), {x + bw * 0.5f, y + 0.03f + bh * 0.5f, s.z * 0.5f - bd * 0.5f - 0.02f},
                    {bw, bh, bd}, tint, leaning ? glm::vec3(0, 0, 12.0f) : glm::vec3(0.0f));
                x += bw + 0.004f;
            } else {
                // The radius is 0.04 to 0.08. About seven in ten are upright jars, split evenly
                // between glass and porcelain, and the rest are sacks.
                const float jr = 0.04f + next() * 0.04f;
                const float jh = std::min(step - 0.08f, 0.1f + next() * 0.15f);
                if (next() < 0.7f)
                    Cylinder(M(next() < 0.5f ? "moonglass" : "porcelain"),
                             {x + jr, y + 0.03f + jh * 0.5f, 0.02f}, jr, jh, 10);
                else
                    Sphere(M("linen"), {x + jr * 1.5f, y + 0.03f + jh * 0.45f, 0.0f},
                           {jr * 3.0f, jh * 0.9f, jr * 2.5f}, {0.5f, 0.42f, 0.3f, 1});
                // A sack is 3 radii wide and a jar 2, both starting at x, so a step of 3.2 radii
                // keeps neighbours apart in either case.
                x += jr * 3.2f;
            }
        }
    }
}

void FurnitureKit::Cabinet() {
    const glm::vec3 s = size_;
    const auto& wood = M("darkwood");
    Box(wood, {0, -0.03f, 0}, {s.x, s.y - 0.06f, s.z});
    Box(M("wood"), {0, s.y * 0.5f - 0.03f, 0.01f}, {s.x + 0.04f, 0.06f, s.z + 0.03f});
    // Two doors only above a width of 1.0. At 1.2 each is allotted 0.56 and the centres fall at
    // -0.28 and 0.28.
    const int doors = s.x > 1.0f ? 2 : 1;
    const float dw = (s.x - 0.08f) / static_cast<float>(doors);
    for (int i = 0; i < doors; ++i) {
        const float x = -s.x * 0.5f + 0.04f + dw * (static_cast<float>(i) + 0.5f);
        Box(M("wood"), {x, -0.02f, s.z * 0.5f + 0.01f}, {dw - 0.04f, s.y - 0.2f, 0.02f});
        // The first door has its knob toward +x and the second toward -x, so a pair meets in the
        // middle: at width 1.2 the knobs are at -0.084 and 0.084. A single door has it on the +x
        // side.
        Sphere(M("brass"), {x + (i == 0 ? dw * 0.35f : -dw * 0.35f), 0.0f, s.z * 0.5f + 0.03f},
               glm::vec3(0.035f));
    }
}

void FurnitureKit::Counter() {
    const glm::vec3 s = size_;
    Box(M("darkwood"), {0, -0.04f, -0.02f}, {s.x, s.y - 0.08f, s.z - 0.04f});
    Box(M("wood"), {0, s.y * 0.5f - 0.03f, 0.01f}, {s.x, 0.06f, s.z + 0.02f});
    // Fronts repeat every 0.6 and are 0.54 wide, leaving 6 cm between them. A counter 2.0 long
    // starts at -0.7 and must stay below 0.8, which gives fronts at -0.7, -0.1 and 0.5.
    for (float x = -s.x * 0.5f + 0.3f; x < s.x * 0.5f - 0.2f; x += 0.6f) {
        Box(M("wood"), {x, -0.05f, s.z * 0.5f - 0.03f}, {0.54f, s.y - 0.3f, 0.02f}, {0.8f, 0.75f, 0.7f, 1});
        Sphere(M("brass"), {x + 0.2f, 0.15f, s.z * 0.5f - 0.01f}, glm::vec3(0.03f));
    }
    // A stone sink in the worktop and the clutter of a kitchen left in a hurry.
    Box(M("stone"), {s.x * 0.2f, s.y * 0.5f - 0.02f, 0.02f}, {0.6f, 0.05f, s.z * 0.7f},
        {0.5f, 0.5f, 0.5f, 1});
    // Centres are raised by half the item's height so that it rests on the worktop. These things
    // stand above the box, and so outside the collider Build adds.
    Cylinder(M("iron"), {-s.x * 0.3f, s.y * 0.5f + 0.08f, 0.0f}, 0.12f, 0.16f, 12);
    Cylinder(M("porcelain"), {-s.x * 0.1f, s.y * 0.5f + 0.01f, 0.05f}, 0.13f, 0.015f, 16);
    Cylinder(M("moonglass"), {s.x * 0.38f, s.y * 0.5f + 0.1f, -0.1f}, 0.05f, 0.2f, 8);
}

void FurnitureKit::Stove() {
    const glm::vec3 s = size_;
    const auto& iron = M("iron");
    Box(iron, {0, -0.04f, 0}, {s.x, s.y - 0.08f, s.z});
    Box(M("metal"), {0, s.y * 0.5f - 0.04f, 0}, {s.x + 0.04f, 0.08f, s.z + 0.04f}, {0.4f, 0.4f, 0.42f, 1});
    Box(M("black"), {-s.x * 0.2f, -0.05f, s.z * 0.5f + 0.01f}, {s.x * 0.4f, s.y * 0.45f, 0.02f});
    Box(M("brass"), {-s.x * 0.2f, s.y * 0.2f, s.z * 0.5f + 0.04f}, {s.x * 0.3f, 0.02f, 0.02f});
    Box(M("ember"), {s.x * 0.25f, -s.y * 0.25f, s.z * 0.5f + 0.01f}, {s.x * 0.2f, 0.04f, 0.02f});
    // The factors are shares of the stove's size, so the four rings spread with the top while
    // their radius of 0.1 stays fixed. An unturned torus lies flat, as a ring on a plate must.
    for (const float x : {-0.3f, 0.3f})
        for (const float z : {-0.15f, 0.15f})
            batch_.Add(M("black"), Primitives::Torus(0.1f, 0.015f, 16, 6),
                       frame_ * glm::translate(glm::mat4(1.0f), {x * s.x, s.y * 0.5f + 0.01f, z * s.z}));
    // The flue starts at the stove's top and rises 1.6 beyond the box, so the room needs that
    // headroom; it has no collider of its own.
    Cylinder(iron, {0, s.y * 0.5f + 0.8f, -s.z * 0.5f + 0.1f}, 0.07f, 1.6f, 10);
}

void FurnitureKit::Clock() {
    const glm::vec3 s = size_;
    const auto& wood = M("darkwood");
    Box(wood, {0, -s.y * 0.5f + 0.15f, 0}, {s.x, 0.3f, s.z});
    Box(wood, {0, 0.0f, 0}, {s.x * 0.7f, s.y - 0.6f, s.z * 0.8f});
    Box(wood, {0, s.y * 0.5f - 0.3f, 0}, {s.x, 0.55f, s.z});
    Box(wood, {0, s.y * 0.5f - 0.02f, 0}, {s.x + 0.06f, 0.06f, s.z + 0.04f});
    Box(M("moonglass"), {0, -0.1f, s.z * 0.4f + 0.005f}, {s.x * 0.35f, s.y * 0.4f, 0.01f});
    // Turned 90 degrees about x, the cylinder's flat end faces the front and reads as a disc.
    Cylinder(M("brass"), {0, -0.3f, s.z * 0.4f + 0.02f}, 0.07f, 0.015f, 14, {90, 0, 0});
    // Shared by the face, its rim and both hands, so the dial moves as one.
    const float faceY = s.y * 0.5f - 0.3f;
    Cylinder(M("paper"), {0, faceY, s.z * 0.5f + 0.005f}, 0.19f, 0.01f, 20, {90, 0, 0});
    // The rim is a larger disc whose front lies 6 mm behind that of the paper face; only its outer
    // 2 cm shows, as a ring.
    Cylinder(M("brass"), {0, faceY, s.z * 0.5f}, 0.21f, 0.008f, 20, {90, 0, 0});
    // Stopped at a quarter to three.
    Box(M("black"), {-0.05f, faceY + 0.0f, s.z * 0.5f + 0.015f}, {0.11f, 0.012f, 0.005f}, glm::vec4(1.0f),
        {0, 0, -10});
    // Set 3 mm further out than the other hand, so that their fronts don't share a plane where
    // they cross.
    Box(M("black"), {0.06f, faceY + 0.02f, s.z * 0.5f + 0.018f}, {0.16f, 0.01f, 0.005f}, glm::vec4(1.0f),
        {0, 0, 20});
}

void FurnitureKit::Sofa() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& fabric = M("fabric");
    Box(fabric, {0, b + 0.25f, 0.05f}, {s.x - 0.3f, 0.26f, s.z - 0.1f});
    // One cushion per 0.75 of width, two at the least. A sofa 2.0 wide gives 2.67, cut to 2, and
    // each gets (2.0 - 0.34) / 2 = 0.83 including a 2 cm seam.
    const int cushions = std::max(2, static_cast<int>(s.x / 0.75f));
    const float cw = (s.x - 0.34f) / static_cast<float>(cushions);
    for (int i = 0; i < cushions; ++i)
        Box(fabric, {-s.x * 0.5f + 0.17f + cw * (static_cast<float>(i) + 0.5f), b + 0.43f, 0.08f},
            {cw - 0.02f, 0.1f, s.z - 0.3f}, {0.85f + 0.1f * static_cast<float>(i % 2), 0.9f, 0.9f, 1});
    Box(fabric, {0, b + 0.6f, -s.z * 0.5f + 0.12f}, {s.x - 0.1f, 0.6f, 0.22f}, glm::vec4(0.9f, 0.9f, 0.9f, 1),
        {-8, 0, 0});
    for (const float sx : {-1.0f, 1.0f}) {
        Box(fabric, {sx * (s.x * 0.5f - 0.08f), b + 0.38f, 0.0f}, {0.16f, 0.5f, s.z});
        Box(M("darkwood"), {sx * (s.x * 0.5f - 0.1f), b + 0.05f, s.z * 0.4f}, {0.06f, 0.1f, 0.06f});
        Box(M("darkwood"), {sx * (s.x * 0.5f - 0.1f), b + 0.05f, -s.z * 0.4f}, {0.06f, 0.1f, 0.06f});
    }
}

// One box holds a pair of chairs and the small round table between them, so the default collider
// also covers the gaps between the three.
void FurnitureKit::Armchairs() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    // At most 0.85 and never over 40 percent of the width, which leaves the middle fifth or more
    // for the table. A width of 2.4 gives 0.85 per chair and 0.7 between them, enough for the 0.44
    // table top.
    const float cw = std::min(0.85f, s.x * 0.4f);
    for (const float sx : {-1.0f, 1.0f}) {
        const float x = sx * (s.x * 0.5f - cw * 0.5f);
        Box(M("fabric"), {x, b + 0.28f, 0.04f}, {cw - 0.2f, 0.2f, s.z - 0.25f}, {0.35f, 0.6f, 0.45f, 1});
        Box(M("fabric"), {x, b + 0.4f, 0.08f}, {cw - 0.22f, 0.08f, s.z - 0.35f}, {0.4f, 0.65f, 0.5f, 1});
        Box(M("fabric"), {x, b + 0.6f, -s.z * 0.5f + 0.1f}, {cw, s.y - 0.3f, 0.18f}, {0.35f, 0.6f, 0.45f, 1},
            {-6, 0, 0});
        for (const float ax : {-1.0f, 1.0f})
            Box(M("fabric"), {x + ax * (cw * 0.5f - 0.09f), b + 0.35f, 0.0f}, {0.16f, 0.45f, s.z - 0.1f},
                {0.35f, 0.6f, 0.45f, 1});
    }
    Cylinder(M("darkwood"), {0, b + 0.55f, 0.0f}, 0.22f, 0.03f, 16);
    Cylinder(M("darkwood"), {0, b + 0.27f, 0.0f}, 0.03f, 0.55f, 8);
    Cylinder(M("darkwood"), {0, b + 0.02f, 0.0f}, 0.14f, 0.04f, 12);
}

void FurnitureKit::Piano() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const glm::vec4 lacquer{0.35f, 0.3f, 0.3f, 1};
    Box(M("darkwood"), {0, 0.05f, -s.z * 0.2f}, {s.x, s.y - 0.1f, s.z * 0.6f}, lacquer);
    Box(M("darkwood"), {0, s.y * 0.5f - 0.03f, -s.z * 0.18f}, {s.x + 0.04f, 0.06f, s.z * 0.66f}, lacquer);
    // Keyboard heights build on each other: this ledge spans 0.65 to 0.75, the white keys 0.75 to
    // 0.78, and the black ones start at 0.775, slightly sunk into the white.
    Box(M("darkwood"), {0, b + 0.7f, s.z * 0.2f}, {s.x, 0.1f, s.z * 0.5f}, lacquer);
    Box(M("bone"), {0, b + 0.765f, s.z * 0.3f}, {s.x - 0.16f, 0.03f, 0.15f});
    for (float x = -s.x * 0.5f + 0.14f; x < s.x * 0.5f - 0.12f; x += 0.055f) {
        // Numbers the key positions 0 to 6 and skips 2 and 6, which leaves the black keys in
        // groups of two and three as on a real octave. Adding the full width keeps the value
        // positive, since x never goes below minus half of it, so the remainder can't be negative.
        const int k = static_cast<int>((x + s.x) / 0.055f) % 7;
        if (k == 2 || k == 6) continue;
        Box(M("black"), {x, b + 0.79f, s.z * 0.27f}, {0.022f, 0.03f, 0.09f});
    }
    for (const float sx : {-1.0f, 1.0f})
        Box(M("darkwood"), {sx * (s.x * 0.5f - 0.05f), b + 0.33f, s.z * 0.35f}, {0.06f, 0.66f, 0.06f},
            lacquer);
    Cylinder(M("brass"), {-s.x * 0.4f, b + 1.0f, s.z * 0.12f}, 0.025f, 0.05f, 8);
}

// Adds its own colliders, and Build therefore leaves out the full box.
void FurnitureKit::Bath() {
    // A cast-iron tub on claw feet: enamel inside sloping from the rim to the narrower bottom, the drain at
    // the foot. Colliders follow the walls and the bottom so the inside stays open to rays.
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const float wall = 0.07f;
    const float end = 0.075f;
    const float floorTop = b + 0.24f; // inner bottom, 0.24 above the tub's foot
    const auto& iron = M("iron");
    const auto& enamel = M("porcelain");
    // The shell leaves 6 cm below it for the feet. At height 0.6 it is 0.54 tall with its centre
    // at 0.03, so it reaches exactly to the top of the box at 0.3.
    const float outerH = s.y - 0.06f;
    const float outerY = b + 0.06f + outerH * 0.5f;
    for (const float sx : {-1.0f, 1.0f}) {
        Box(iron, {sx * (s.x * 0.5f - wall * 0.5f), outerY, 0}, {wall, outerH, s.z}, {0.55f, 0.5f, 0.48f, 1});
        // Same centre and size as the drawn wall; change one and the other must follow.
        Solid({sx * (s.x * 0.5f - wall * 0.5f), outerY, 0}, {wall, outerH, s.z});
    }
    for (const float sz : {-1.0f, 1.0f}) {
        // The end walls are shortened by both side walls and fit between them, so the corners
        // don't overlap.
        Box(iron, {0, outerY, sz * (s.z * 0.5f - end * 0.5f)}, {s.x - 2 * wall, outerH, end},
            {0.55f, 0.5f, 0.48f, 1});
        Solid({0, outerY, sz * (s.z * 0.5f - end * 0.5f)}, {s.x - 2 * wall, outerH, end});
    }
    // The bottom fills the space from the shell's underside at 0.06 up to floorTop, which makes it
    // 0.18 thick.
    const float bottomH = floorTop - (b + 0.06f);
    Box(enamel, {0, b + 0.06f + bottomH * 0.5f, 0}, {s.x - 2 * wall, bottomH, s.z - 2 * end});
    Solid({0, b + 0.06f + bottomH * 0.5f, 0}, {s.x - 2 * wall, bottomH, s.z - 2 * end});
    // Enamel slopes: from the bottom's edge (0.48 x 1.26 for the house's tub) up to the rim's inner edge.
    const float innerRimX = s.x * 0.5f - wall;
    const float innerRimZ = s.z * 0.5f - end;
    // For a tub 0.8 wide the rim's inner edge is at 0.33 and the bottom's at about 0.241, hence
    // the width of 0.48 down there.
    const float bottomX = innerRimX * 0.73f;
    const float bottomZ = innerRimZ * 0.81f;
    const float rise = s.y * 0.5f - floorTop;
    for (const float sx : {-1.0f, 1.0f}) {
        // The angle is measured from the vertical, so the horizontal run comes first. With a width
        // of 0.8 and a height of 0.6, a run of 0.089 over a rise of 0.36 gives about 13.9 degrees
        // and a slab 0.371 long. The factor 57.2958 turns radians into the degrees Box expects.
        const float slope = std::atan2(innerRimX - bottomX, rise) * 57.2958f;
        const float len = std::sqrt(rise * rise + (innerRimX - bottomX) * (innerRimX - bottomX));
        // The added 0.03 is half the slab's thickness and pushes it outward, so that its inner
        // face, not its middle, follows the line from bottom to rim. The slopes are drawn only;
        // the colliders remain the upright walls.
        const float cx = sx * ((innerRimX + bottomX) * 0.5f + 0.03f);
        Box(enamel, {cx, floorTop + rise * 0.5f, 0}, {0.06f, len, s.z - 2 * end}, glm::vec4(1.0f),
            {0, 0, -sx * slope});
    }
    // The sign of the turn is the opposite of that on the long sides: a positive turn about x
    // leans the top toward +z, while a positive one about z leans it toward -x. Both must open
    // outward.
    for (const float sz : {-1.0f, 1.0f}) {
        const float slope = std::atan2(innerRimZ - bottomZ, rise) * 57.2958f;
        const float len = std::sqrt(rise * rise + (innerRimZ - bottomZ) * (innerRimZ - bottomZ));
        const float cz = sz * ((innerRimZ + bottomZ) * 0.5f + 0.03f);
        Box(enamel, {0, floorTop + rise * 0.5f, cz}, {s.x - 2 * wall, len, 0.06f}, glm::vec4(1.0f),
            {sz * slope, 0, 0});
    }
    // The rolled rim and four claw feet.
    for (const float sx : {-1.0f, 1.0f})
        Box(enamel, {sx * (s.x * 0.5f - wall * 0.5f), s.y * 0.5f - 0.015f, 0},
            {wall + 0.03f, 0.03f, s.z + 0.03f});
    for (const float sz : {-1.0f, 1.0f})
        Box(enamel, {0, s.y * 0.5f - 0.015f, sz * (s.z * 0.5f - end * 0.5f)}, {s.x, 0.03f, end + 0.03f});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Sphere(M("brass"), {sx * (s.x * 0.5f - 0.1f), b + 0.04f, sz * (s.z * 0.5f - 0.15f)},
                   {0.1f, 0.09f, 0.12f});
    // This is the drain that Build takes as already drawn when it is asked for the type "drain".
    Cylinder(M("black"), {0, floorTop + 0.002f, -s.z * 0.5f + end + 0.08f}, 0.035f, 0.004f, 10);
    // The tap and its pipe into the wall at the foot.
    Cylinder(M("brass"), {0, s.y * 0.5f + 0.12f, -s.z * 0.5f + 0.02f}, 0.02f, 0.24f, 8);
    Cylinder(M("brass"), {0, s.y * 0.5f + 0.22f, -s.z * 0.5f + 0.08f}, 0.018f, 0.14f, 8, {90, 0, 0});
}

void FurnitureKit::Sink() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& enamel = M("porcelain");
    // The pedestal ends where the 0.2 deep basin starts, so the basin keeps its depth and a taller
    // sink only gets a longer foot.
    Cylinder(enamel, {0, b + (s.y - 0.2f) * 0.5f, -0.05f}, 0.1f, s.y - 0.2f, 12);
    Box(enamel, {0, s.y * 0.5f - 0.1f, 0}, {s.x, 0.2f, s.z});
    Box(M("black"), {0, s.y * 0.5f - 0.005f, 0.02f}, {s.x - 0.14f, 0.01f, s.z - 0.16f},
        {0.2f, 0.18f, 0.17f, 1});
    Cylinder(M("brass"), {0, s.y * 0.5f + 0.1f, -s.z * 0.5f + 0.06f}, 0.018f, 0.2f, 8);
    // A speckled mirror above it, on the wall.
    Box(M("darkwood"), {0, s.y * 0.5f + 0.75f, -s.z * 0.5f + 0.02f}, {s.x * 0.8f, 0.7f, 0.03f});
    // The mirror hangs well above the box and lies 2 cm in front of its frame's centre, so the
    // glass shows; neither part has a collider.
    Box(M("metal"), {0, s.y * 0.5f + 0.75f, -s.z * 0.5f + 0.04f}, {s.x * 0.7f, 0.6f, 0.01f},
        {0.25f, 0.27f, 0.3f, 1});
}

// Lays its own colliders for the hearth, the two jambs and the lintel. The mantel and hearthstone
// reach beyond the box and are drawn without one.
void FurnitureKit::Fireplace() {
    // A stone surround with an open firebox (the fire burns inside, its hearth 0.2 up), a mantel shelf and
    // the hearthstone in front. Colliders skip the firebox so what lies in the ashes can be reached.
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const float hearth = 0.2f;
    const float mouthW = std::min(0.9f, s.x * 0.5f);
    // A fixed height above the floor. The piece must be taller than 0.95, because the lintel gets
    // what is left over and would otherwise have no height.
    const float mouthTop = b + 0.95f;
    const auto& stone = M("stone");
    Box(stone, {0, b + hearth * 0.5f, 0}, {s.x, hearth, s.z});
    Solid({0, b + hearth * 0.5f, 0}, {s.x, hearth, s.z});
    // What the mouth leaves, shared between the sides. A width of 1.6 has a mouth of 0.8 and jambs
    // of 0.4, centred at plus and minus 0.6.
    const float jambW = (s.x - mouthW) * 0.5f;
    for (const float sx : {-1.0f, 1.0f}) {
        // One centre and one size serve both the drawn jamb and its collider, so they can't drift
        // apart.
        const glm::vec3 c{sx * (mouthW * 0.5f + jambW * 0.5f), (b + hearth + mouthTop) * 0.5f, 0};
        const glm::vec3 size{jambW, mouthTop - b - hearth, s.z};
        Box(stone, c, size);
        Solid(c, size);
    }
    const glm::vec3 lintel{0, (mouthTop + s.y * 0.5f) * 0.5f, 0};
    const glm::vec3 lintelSize{s.x, s.y * 0.5f - mouthTop, s.z};
    Box(stone, lintel, lintelSize, {0.8f, 0.78f, 0.75f, 1});
    Solid(lintel, lintelSize);
    Box(M("black"), {0, (b + hearth + mouthTop) * 0.5f, -s.z * 0.5f + 0.03f},
        {mouthW, mouthTop - b - hearth, 0.04f});
    // The dark ceiling hangs just under the lintel and covers its pale stone as seen from below.
    Box(M("black"), {0, mouthTop - 0.02f, 0}, {mouthW, 0.04f, s.z - 0.06f});
    Box(M("darkwood"), {0, s.y * 0.5f + 0.04f, 0.06f}, {s.x + 0.2f, 0.08f, s.z + 0.12f});
    Box(stone, {0, b + 0.03f, s.z * 0.5f + 0.25f}, {s.x + 0.2f, 0.06f, 0.5f}, {0.7f, 0.7f, 0.7f, 1});
    // Soot and a few glowing coals at the back of the grate.
    Box(M("ember"), {0, b + hearth + 0.015f, -s.z * 0.5f + 0.15f}, {mouthW * 0.6f, 0.03f, 0.15f});
    for (const float sx : {-1.0f, 1.0f})
        Cylinder(M("brass"), {sx * s.x * 0.3f, s.y * 0.5f + 0.16f, 0.0f}, 0.04f, 0.16f, 10);
}

void FurnitureKit::Desk() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& wood = M("darkwood");
    Box(M("wood"), {0, s.y * 0.5f - 0.025f, 0}, {s.x, 0.05f, s.z});
    Box(M("fabric"), {0, s.y * 0.5f + 0.001f, 0.05f}, {s.x * 0.55f, 0.002f, s.z * 0.6f},
        {0.2f, 0.35f, 0.22f, 1});
    // Capped at 0.45 and at 30 percent of the width, so at least 40 percent stays open for the
    // knees: a desk 1.4 wide has pedestals of 0.42 and an opening of 0.56.
    const float pedW = std::min(0.45f, s.x * 0.3f);
    for (const float sx : {-1.0f, 1.0f}) {
        Box(wood, {sx * (s.x * 0.5f - pedW * 0.5f), b + (s.y - 0.05f) * 0.5f, 0},
            {pedW, s.y - 0.05f, s.z - 0.04f});
        for (int i = 0; i < 3; ++i) {
            // Drawer centres lie at 0.12, 0.34 and 0.56 above the floor with fronts 0.18 tall,
            // leaving 4 cm between them. The highest reaches 0.65, so the desk should be taller
            // than 0.70 for it to stay under the top.
            const float y = b + 0.12f + 0.22f * static_cast<float>(i);
            Box(M("wood"), {sx * (s.x * 0.5f - pedW * 0.5f), y, s.z * 0.5f - 0.01f},
                {pedW - 0.05f, 0.18f, 0.02f});
            Sphere(M("brass"), {sx * (s.x * 0.5f - pedW * 0.5f), y, s.z * 0.5f + 0.01f}, glm::vec3(0.03f));
        }
    }
    Cylinder(M("black"), {-s.x * 0.38f, s.y * 0.5f + 0.03f, -s.z * 0.3f}, 0.035f, 0.06f, 10);
    Box(M("paper"), {-s.x * 0.25f, s.y * 0.5f + 0.012f, -s.z * 0.32f}, {0.25f, 0.02f, 0.18f},
        {0.6f, 0.55f, 0.45f, 1}, {0, 12, 0});
}

void FurnitureKit::Bench() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    Box(M("wood"), {0, s.y * 0.5f - 0.03f, 0}, {s.x, 0.06f, s.z});
    for (const float sx : {-1.0f, 1.0f})
        Box(M("darkwood"), {sx * (s.x * 0.5f - 0.12f), b + (s.y - 0.06f) * 0.5f, 0},
            {0.06f, s.y - 0.06f, s.z - 0.06f});
    Box(M("darkwood"), {0, b + 0.12f, 0}, {s.x - 0.3f, 0.05f, 0.05f});
}

void FurnitureKit::Boiler() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    // Taken from the narrower side so that the drum stays round and inside its stone base; the
    // diameter is 90 percent of that side.
    const float r = std::min(s.x, s.z) * 0.45f;
    const auto& rust = M("rust");
    Box(M("stone"), {0, b + 0.1f, 0}, {s.x, 0.2f, s.z});
    Cylinder(rust, {0, b + 0.2f + (s.y - 0.35f) * 0.5f, 0}, r, s.y - 0.35f, 20);
    // The dome is 0.36 high and centred 0.18 below the top, so its crown touches the top of the
    // box while its lower half is hidden in the drum. The width is twice the radius because Sphere
    // takes full extents.
    Sphere(rust, {0, s.y * 0.5f - 0.18f, 0}, {r * 2.0f, 0.36f, r * 2.0f});
    // Hoops sit at fixed heights of 0.45, 0.85, 1.25 and 1.65, so the boiler has to be taller than
    // that for the last to go round the drum.
    for (int i = 0; i < 4; ++i)
        batch_.Add(M("iron"), engine::render::Primitives::Torus(r + 0.01f, 0.02f, 24, 6),
                   frame_ *
                       glm::translate(glm::mat4(1.0f), {0, b + 0.45f + 0.4f * static_cast<float>(i), 0}));
    Box(M("black"), {0, b + 0.55f, r - 0.02f}, {0.45f, 0.35f, 0.1f});
    Box(M("ember"), {0, b + 0.47f, r + 0.035f}, {0.36f, 0.05f, 0.01f});
    Box(M("ember"), {0, b + 0.55f, r + 0.035f}, {0.36f, 0.03f, 0.01f});
    // The factors 0.5 and 0.86 are the sine and cosine of 30 degrees, which puts the dial on the
    // drum's surface; the turn about y matches that angle, so it faces outward.
    Cylinder(M("paper"), {r * 0.5f, b + 1.3f, r * 0.86f}, 0.07f, 0.02f, 14, {90, -30, 0});
    // Both pipes rise 2.0 from the top of the box without a collider.
    Cylinder(M("iron"), {-r * 0.4f, s.y * 0.5f + 1.0f, -r * 0.3f}, 0.08f, 2.0f, 10);
    Cylinder(M("iron"), {r * 0.5f, s.y * 0.5f + 1.0f, -r * 0.4f}, 0.05f, 2.0f, 8);
}

void FurnitureKit::CoalHeap() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    // The same generator as in Shelves, started from the position, so a heap keeps its shape
    // between builds.
    unsigned r = seed_;
    auto next = [&r]() {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>((r >> 8) & 0xffff) / 65535.0f;
    };
    // Centred on the floor with double the height, so only the upper half shows and its peak is at
    // size_.y.
    Sphere(M("black"), {0, b, 0}, {s.x, s.y * 2.0f, s.z}, {0.9f, 0.9f, 0.9f, 1});
    for (int i = 0; i < 14; ++i) {
        const float a = next() * 6.283f;
        const float d = 0.3f + next() * 0.25f;
        // The angle and the distance are drawn in statements of their own and only the lump's size
        // inside the call, so the order of the draws doesn't depend on how the arguments are
        // evaluated.
        Sphere(M("black"), {std::cos(a) * d * s.x * 0.5f, b + 0.04f, std::sin(a) * d * s.z * 0.5f},
               glm::vec3(0.08f + next() * 0.08f));
    }
    Box(M("darkwood"), {s.x * 0.3f, b + 0.35f, s.z * 0.15f}, {0.04f, 1.0f, 0.04f}, glm::vec4(1.0f),
        {0, 20, 25});
    Box(M("iron"), {s.x * 0.3f + 0.2f, b + 0.06f, s.z * 0.15f + 0.1f}, {0.25f, 0.03f, 0.3f}, glm::vec4(1.0f),
        {0, 20, 10});
}

void FurnitureKit::Crate() {
    const glm::vec3 s = size_;
    const auto& wood = M("wood");
    // The core is 2 cm smaller on every side, which lets the planks stand proud of it.
    Box(wood, {0, 0, 0}, s - glm::vec3(0.04f), {0.8f, 0.72f, 0.6f, 1});
    for (const float sy : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Box(M("darkwood"), {0, sy * (s.y * 0.5f - 0.04f), sz * (s.z * 0.5f - 0.02f)},
                {s.x, 0.08f, 0.04f});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Box(M("darkwood"), {sx * (s.x * 0.5f - 0.04f), 0, sz * (s.z * 0.5f - 0.02f)},
                {0.08f, s.y, 0.04f});
    // The brace follows the diagonal of the front. On a face of 0.6 by 0.6 it lies at 45 degrees
    // and is 0.849 - 0.1 = 0.749 long, the 0.1 keeping its ends within the frame.
    Box(M("darkwood"), {0, 0, s.z * 0.5f - 0.02f}, {std::sqrt(s.x * s.x + s.y * s.y) - 0.1f, 0.07f, 0.03f},
        glm::vec4(1.0f), {0, 0, std::atan2(s.y, s.x) * 57.2958f});
}

void FurnitureKit::Trunks() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    // With centres at a quarter of the width either side, 0.48 leaves a gap of 2 percent between
    // the trunks.
    const float w = s.x * 0.48f;
    for (const float sx : {-1.0f, 1.0f}) {
        const float x = sx * s.x * 0.25f;
        // The trunk on the +x side has the full height and the other 80 percent of it, so the pair
        // doesn't look copied.
        const float h = sx > 0.0f ? s.y : s.y * 0.8f;
        Box(M("darkwood"), {x, b + h * 0.4f, 0}, {w, h * 0.8f, s.z}, {0.7f, 0.55f, 0.45f, 1});
        // The rounded lid is a cylinder lying along x, half sunk into the body. Its radius is half
        // the depth, so it peaks at 0.8 h + size_.z / 2 and a deeper trunk gets a higher lid.
        Cylinder(M("darkwood"), {x, b + h * 0.8f, 0}, s.z * 0.5f, w, 14, {0, 0, 90}, {0.7f, 0.55f, 0.45f, 1});
        for (const float bx : {-0.35f, 0.35f})
            Box(M("brass"), {x + bx * w, b + h * 0.5f, 0}, {0.04f, h, s.z + 0.02f}, {0.7f, 0.6f, 0.4f, 1});
        Box(M("brass"), {x, b + h * 0.72f, s.z * 0.5f + 0.01f}, {0.08f, 0.1f, 0.02f});
    }
}

void FurnitureKit::Bucket() {
    const glm::vec3 s = size_;
    const float r = std::min(s.x, s.z) * 0.5f;
    // The zero turn is spelled out only because the tint is the last parameter of Cylinder.
    Cylinder(M("metal"), {0, 0, 0}, r * 0.9f, s.y, 14, glm::vec3(0.0f), {0.6f, 0.58f, 0.52f, 1});
    Cylinder(M("black"), {0, s.y * 0.5f - 0.05f, 0}, r * 0.85f, 0.01f, 14, glm::vec3(0.0f),
             {0.2f, 0.15f, 0.1f, 1});
    batch_.Add(M("iron"), engine::render::Primitives::Torus(r * 0.9f, 0.008f, 16, 4),
               frame_ * glm::translate(glm::mat4(1.0f), {0, s.y * 0.5f, 0}));
}

void FurnitureKit::ToyChest() {
    const glm::vec3 s = size_;
    Box(M("wood"), {0, -0.03f, 0}, {s.x, s.y - 0.06f, s.z}, {0.55f, 0.3f, 0.25f, 1});
    Box(M("wood"), {0, s.y * 0.5f - 0.03f, 0}, {s.x + 0.03f, 0.06f, s.z + 0.03f}, {0.5f, 0.28f, 0.22f, 1});
    Box(M("paper"), {-s.x * 0.25f, 0.0f, s.z * 0.5f + 0.005f}, {0.2f, 0.2f, 0.01f}, {0.5f, 0.45f, 0.15f, 1},
        {0, 0, 45});
    Box(M("paper"), {s.x * 0.25f, 0.0f, s.z * 0.5f + 0.005f}, {0.16f, 0.16f, 0.01f}, {0.2f, 0.3f, 0.45f, 1});
}

void FurnitureKit::RockingChair() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& wood = M("darkwood");
    for (const float sx : {-1.0f, 1.0f}) {
        Box(wood, {sx * (s.x * 0.5f - 0.04f), b + 0.05f, 0}, {0.04f, 0.04f, s.z * 0.95f}, glm::vec4(1.0f),
            {-6, 0, 0});
        Box(wood, {sx * (s.x * 0.5f - 0.04f), b + 0.25f, s.z * 0.18f}, {0.04f, 0.4f, 0.04f});
        // The posts lean back by 12 degrees, and the spindles below use the same angle; change
        // both together or the back comes apart.
        Box(wood, {sx * (s.x * 0.5f - 0.04f), b + 0.6f, -s.z * 0.2f}, {0.04f, s.y - 0.1f, 0.04f},
            glm::vec4(1.0f), {-12, 0, 0});
        Box(wood, {sx * (s.x * 0.5f - 0.04f), b + 0.62f, 0.0f}, {0.05f, 0.04f, s.z * 0.5f});
    }
    Box(M("fabric"), {0, b + 0.45f, 0}, {s.x - 0.06f, 0.06f, s.z * 0.45f}, {0.5f, 0.45f, 0.4f, 1});
    // Five spindles, spaced 0.15 of the width, from -0.3 to 0.3 of it.
    for (int i = 0; i < 5; ++i)
        Box(wood, {-s.x * 0.3f + s.x * 0.15f * static_cast<float>(i), b + 0.75f, -s.z * 0.25f},
            {0.03f, 0.55f, 0.02f}, glm::vec4(1.0f), {-12, 0, 0});
    Box(wood, {0, s.y * 0.5f - 0.05f, -s.z * 0.33f}, {s.x, 0.06f, 0.04f});
}

void FurnitureKit::MorgueCabinet() {
    // Six cold chambers in a steel bank: three columns of two doors; the middle column's upper chamber is
    // open behind its little door (the door is the lock's own), so its cavity gets no collider.
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& steel = M("metal");
    const float col = s.x / 3.0f;
    const float front = s.z * 0.5f;
    // The open chamber, in the piece's own heights: just above the middle, half a metre high.
    const float cavityBottom = 0.01f;
    const float cavityTop = cavityBottom + 0.45f;
    const float cavityHalfX = 0.27f;
    // Keeps at least 0.1 of steel behind the chamber: a bank 1.0 deep gives a cavity of 0.9.
    const float cavityDepth = std::min(0.9f, s.z - 0.1f);
    // Draws a block and adds the same box as a collider. The blocks below tile the bank around the
    // cavity without covering it, so what is drawn and what blocks stay equal.
    auto part = [&](glm::vec3 c, glm::vec3 size) {
        Box(steel, c, size, {0.75f, 0.77f, 0.8f, 1});
        Solid(c, size);
    };
    part({-col, 0, 0}, {col, s.y, s.z});
    part({col, 0, 0}, {col, s.y, s.z});
    part({0, (b + cavityBottom) * 0.5f, 0}, {col, cavityBottom - b, s.z});
    part({0, (cavityTop + s.y * 0.5f) * 0.5f, 0}, {col, s.y * 0.5f - cavityTop, s.z});
    // Fills between the chamber and the neighbouring columns. The bank must be wider than 1.62,
    // three times the chamber's 0.54, for this to stay positive; at 2.4 it is 0.13.
    const float sideW = col * 0.5f - cavityHalfX;
    for (const float sx : {-1.0f, 1.0f})
        part({sx * (cavityHalfX + sideW * 0.5f), (cavityBottom + cavityTop) * 0.5f, 0},
             {sideW, cavityTop - cavityBottom, s.z});
    // The back wall of the chamber, taking the depth the cavity leaves over.
    part({0, (cavityBottom + cavityTop) * 0.5f, -front + (s.z - cavityDepth) * 0.5f},
         {cavityHalfX * 2.0f, cavityTop - cavityBottom, s.z - cavityDepth});
    Box(M("black"), {0, cavityBottom - 0.001f, front - cavityDepth * 0.5f},
        {cavityHalfX * 2.0f, 0.002f, cavityDepth});
    // Door fronts with their latches on the five closed chambers.
    for (int c = -1; c <= 1; ++c) {
        // Door heights count from the floor, but the chamber is placed from the middle of the box.
        // Its centre, 0.235 above the middle, meets the upper row at 1.2 when the bank is about
        // 1.93 high; another height would shift the opening against the doors beside it.
        for (const float y : {b + 0.55f, b + 1.2f}) {
            // Skips the upper door of the middle column, the one in front of the open chamber.
            if (c == 0 && y > b + 1.0f) continue;
            Box(steel, {col * static_cast<float>(c), y, front + 0.01f}, {0.62f, 0.62f, 0.02f},
                {0.9f, 0.9f, 0.92f, 1});
            Box(M("iron"), {col * static_cast<float>(c) + 0.2f, y, front + 0.035f}, {0.05f, 0.14f, 0.03f});
            Box(M("paper"), {col * static_cast<float>(c) - 0.1f, y + 0.2f, front + 0.022f},
                {0.14f, 0.07f, 0.004f}, {0.6f, 0.55f, 0.45f, 1});
        }
    }
}

void FurnitureKit::MetalTable() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    Box(M("metal"), {0, s.y * 0.5f - 0.02f, 0}, {s.x, 0.04f, s.z}, {0.75f, 0.76f, 0.78f, 1});
    Box(M("metal"), {0, s.y * 0.5f - 0.05f, 0}, {s.x - 0.04f, 0.04f, s.z - 0.04f}, {0.5f, 0.5f, 0.52f, 1});
    // The column stops 6 cm below the top, inside the lower tray, so the joint is hidden.
    Cylinder(M("iron"), {0, b + (s.y - 0.06f) * 0.5f, 0}, 0.08f, s.y - 0.06f, 12);
    Box(M("iron"), {0, b + 0.03f, 0}, {s.x * 0.6f, 0.06f, s.z * 0.5f});
    // Old stains running to the drain at the foot end.
    Box(M("black"), {0.1f, s.y * 0.5f + 0.001f, -s.z * 0.3f}, {s.x * 0.3f, 0.001f, s.z * 0.2f},
        {0.35f, 0.08f, 0.06f, 1}, {0, 15, 0});
    Cylinder(M("black"), {0, s.y * 0.5f + 0.001f, s.z * 0.45f}, 0.03f, 0.002f, 8);
}

void FurnitureKit::Generator() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    Box(M("iron"), {0, b + 0.1f, 0}, {s.x, 0.2f, s.z});
    Box(M("rust"), {-s.x * 0.15f, b + 0.2f + (s.y - 0.2f) * 0.5f, 0}, {s.x * 0.6f, s.y - 0.2f, s.z * 0.8f});
    // Lying along x after the turn, so its height argument of 0.3 of the width is really its
    // length.
    Cylinder(M("metal"), {s.x * 0.28f, b + 0.2f + s.y * 0.3f, 0}, s.z * 0.3f, s.x * 0.3f, 16, {0, 0, 90});
    // The wheel has to stand upright with its axle along x, so the torus is tipped a quarter turn
    // about z. This goes straight to glm::rotate, which takes radians, unlike the degrees that
    // Turn takes.
    batch_.Add(M("iron"), engine::render::Primitives::Torus(s.y * 0.32f, 0.05f, 24, 8),
               frame_ * glm::translate(glm::mat4(1.0f), {s.x * 0.46f, b + 0.2f + s.y * 0.35f, 0}) *
                   glm::rotate(glm::mat4(1.0f), 1.5708f, glm::vec3(0, 0, 1)));
    // The exhaust rises 1.2 above the box and is left out of the collider.
    Cylinder(M("brass"), {-s.x * 0.3f, s.y * 0.5f + 0.6f, 0.0f}, 0.06f, 1.2f, 8);
    Cylinder(M("paper"), {-s.x * 0.15f, b + s.y * 0.7f, s.z * 0.4f + 0.01f}, 0.08f, 0.015f, 14, {90, 0, 0});
}

void FurnitureKit::Panel() {
    const glm::vec3 s = size_;
    Box(M("iron"), {0, 0, 0}, s);
    // The bolt heads are centred on the front face, so half of each ball is sunk and a dome shows.
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            Sphere(M("metal"), {sx * (s.x * 0.5f - 0.05f), sy * (s.y * 0.5f - 0.05f), s.z * 0.5f},
                   glm::vec3(0.025f));
}

void FurnitureKit::Plate() {
    // A brass plate on the wall with screws at its corners (its wheels, lamp and lever are the lock's own).
    const glm::vec3 s = size_;
    Box(M("brass"), {0, 0, 0}, s, {0.8f, 0.75f, 0.7f, 1});
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            Sphere(M("iron"), {sx * (s.x * 0.5f - 0.04f), sy * (s.y * 0.5f - 0.04f), s.z * 0.5f},
                   glm::vec3(0.02f));
}

void FurnitureKit::Painting() {
    // A dark old portrait: a gilt frame, a murky ground, the pale oval of a face and the shoulders under it.
    const glm::vec3 s = size_;
    // A tenth of the width, up to 0.08: a picture 0.6 wide has a frame of 0.06.
    const float f = std::min(0.08f, s.x * 0.1f);
    Box(M("brass"), {0, s.y * 0.5f - f * 0.5f, 0}, {s.x, f, s.z}, {0.55f, 0.45f, 0.3f, 1});
    Box(M("brass"), {0, -s.y * 0.5f + f * 0.5f, 0}, {s.x, f, s.z}, {0.55f, 0.45f, 0.3f, 1});
    // The uprights are shortened by both cross pieces and fit between them without overlapping at
    // the corners.
    Box(M("brass"), {s.x * 0.5f - f * 0.5f, 0, 0}, {f, s.y - 2 * f, s.z}, {0.55f, 0.45f, 0.3f, 1});
    Box(M("brass"), {-s.x * 0.5f + f * 0.5f, 0, 0}, {f, s.y - 2 * f, s.z}, {0.55f, 0.45f, 0.3f, 1});
    // Half as deep as the frame and set back, so the frame stands out. At a depth of 0.04 its
    // front is at 0.005 and the painted face's at 0.013; the painted shapes rely on staying in
    // front of it.
    Box(M("canvas"), {0, 0, -0.005f}, {s.x - 2 * f, s.y - 2 * f, s.z * 0.5f}, {0.35f, 0.3f, 0.25f, 1});
    // The shape picks the subject; a square picture counts as a landscape.
    const bool portrait = s.y > s.x;
    if (portrait) {
        Sphere(M("bone"), {0, s.y * 0.12f, s.z * 0.2f}, {s.x * 0.26f, s.y * 0.24f, 0.01f},
               {0.7f, 0.62f, 0.52f, 1});
        Box(M("black"), {0, -s.y * 0.27f, s.z * 0.2f}, {s.x * 0.62f, s.y * 0.3f, 0.01f});
        // The eyes are scratched out.
        for (const float ex : {-1.0f, 1.0f})
            Box(M("black"), {ex * s.x * 0.055f, s.y * 0.15f, s.z * 0.22f},
                {s.x * 0.06f, s.y * 0.02f, 0.005f});
    } else {
        // A landscape of a dark house under a pale moon.
        Box(M("black"), {0, -s.y * 0.25f, s.z * 0.2f}, {s.x - 2 * f - 0.02f, s.y * 0.22f, 0.01f},
            {0.4f, 0.5f, 0.35f, 1});
        Box(M("black"), {-s.x * 0.1f, -s.y * 0.05f, s.z * 0.22f}, {s.x * 0.3f, s.y * 0.3f, 0.01f});
        // Both extents use the height, so the moon stays round however wide the picture is.
        Sphere(M("bone"), {s.x * 0.25f, s.y * 0.22f, s.z * 0.22f}, {s.y * 0.14f, s.y * 0.14f, 0.01f});
    }
}

void FurnitureKit::Rug() {
    const glm::vec3 s = size_;
    Box(M("fabric"), {0, 0, 0}, s, {0.8f, 0.55f, 0.45f, 1});
    // The layers are equally thick and 1 mm apart in height, so each pattern shows above the one
    // below instead of flickering with it.
    Box(M("fabric"), {0, 0.001f, 0}, {s.x - 0.3f, s.y, s.z - 0.3f}, {0.45f, 0.35f, 0.5f, 1});
    Box(M("fabric"), {0, 0.002f, 0}, {s.x * 0.3f, s.y, s.z * 0.3f}, {0.9f, 0.7f, 0.4f, 1}, {0, 45, 0});
}

void FurnitureKit::Candelabra() {
    // Three cups on a brass stand; the candles in them are lit by the lighting.
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& brass = M("brass");
    Cylinder(brass, {0, b + 0.01f, 0}, 0.07f, 0.02f, 12);
    Cylinder(brass, {0, b + s.y * 0.45f, 0}, 0.012f, s.y * 0.9f, 8);
    Box(brass, {0, s.y * 0.5f - 0.04f, 0}, {s.x, 0.015f, 0.015f});
    // The rims of the cups end exactly at the top of the box, which is the level for a candle's
    // foot.
    for (const float x : {-s.x * 0.43f, 0.0f, s.x * 0.43f})
        Cylinder(brass, {x, s.y * 0.5f - 0.02f, 0}, 0.025f, 0.04f, 10);
}

void FurnitureKit::CandleStand() {
    // A tall iron pricket stand; its candle is the lighting's, on the cup at the top.
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const auto& iron = M("iron");
    for (int i = 0; i < 3; ++i) {
        // 2.094 is a third of a full turn in radians. The cosine and sine take it as it is, while
        // the angle handed to Box has to be converted to degrees.
        const float a = static_cast<float>(i) * 2.094f;
        Box(iron, {std::cos(a) * s.x * 0.3f, b + 0.08f, std::sin(a) * s.x * 0.3f}, {0.03f, 0.16f, s.x * 0.6f},
            glm::vec4(1.0f), {35.0f, a * 57.2958f + 90.0f, 0.0f});
    }
    Cylinder(iron, {0, 0.0f, 0}, 0.02f, s.y - 0.05f, 6);
    Cylinder(iron, {0, s.y * 0.5f - 0.02f, 0}, 0.06f, 0.04f, 12);
}

void FurnitureKit::Shroud() {
    // Furniture under a dust sheet: the sheet hangs to the floor and sags between the corners.
    const glm::vec3 s = size_;
    const auto& linen = M("linen");
    // Slightly smaller than the sheet, so the wood doesn't show through the linen.
    Box(M("darkwood"), {0, -0.02f, 0}, s - glm::vec3(0.08f, 0.04f, 0.08f));
    Box(linen, {0, s.y * 0.5f - 0.01f, 0}, {s.x, 0.02f, s.z}, {0.8f, 0.78f, 0.72f, 1});
    // Tipped 2 degrees so that the hem flares outward; the sign follows the side, and the z sides
    // below need the opposite sign for the same effect.
    for (const float sx : {-1.0f, 1.0f})
        Box(linen, {sx * s.x * 0.5f, -0.05f, 0}, {0.015f, s.y - 0.1f, s.z}, {0.75f, 0.73f, 0.68f, 1},
            {0, 0, sx * 2.0f});
    for (const float sz : {-1.0f, 1.0f})
        Box(linen, {0, -0.05f, sz * s.z * 0.5f}, {s.x, s.y - 0.1f, 0.015f}, {0.75f, 0.73f, 0.68f, 1},
            {-sz * 2.0f, 0, 0});
    // A flattened ball mostly sunk into the top, rising 0.08 above it at its highest, off centre
    // so that the thing underneath looks uneven.
    Sphere(linen, {s.x * 0.15f, s.y * 0.5f + 0.02f, -s.z * 0.1f}, {s.x * 0.5f, 0.12f, s.z * 0.6f},
           {0.8f, 0.78f, 0.72f, 1});
}

void FurnitureKit::Stool() {
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    // Seat and leg spread use only the width, since the seat is round; the depth matters for the
    // collider alone.
    Cylinder(M("wood"), {0, s.y * 0.5f - 0.025f, 0}, s.x * 0.5f, 0.05f, 12);
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.094f;
        Box(M("darkwood"), {std::cos(a) * s.x * 0.3f, b + (s.y - 0.05f) * 0.5f, std::sin(a) * s.x * 0.3f},
            {0.035f, s.y - 0.05f, 0.035f});
    }
}

void FurnitureKit::Sack() {
    const glm::vec3 s = size_;
    // The body spans from -0.5 to 0.3 of the height and the neck from 0.1 to 0.5, so together they
    // fill the box and overlap enough to look like one sack.
    Sphere(M("canvas"), {0, -s.y * 0.1f, 0}, {s.x, s.y * 0.8f, s.z}, {0.9f, 0.8f, 0.62f, 1});
    Sphere(M("canvas"), {0, s.y * 0.3f, 0}, {s.x * 0.45f, s.y * 0.4f, s.z * 0.45f}, {0.85f, 0.75f, 0.6f, 1});
}

void FurnitureKit::Blocks() {
    // A child's wooden blocks, some stacked, some scattered.
    const glm::vec3 s = size_;
    const float b = -s.y * 0.5f;
    const glm::vec4 tints[] = {
        {0.7f, 0.2f, 0.15f, 1}, {0.2f, 0.35f, 0.6f, 1}, {0.75f, 0.6f, 0.2f, 1}, {0.3f, 0.5f, 0.3f, 1}};
    // x and z are shares that get doubled by the size below, so -0.2 lands at -0.4 of the width. y
    // is in plain units: 0.1 is one block's edge, which sets the second block exactly on the
    // first.
    const glm::vec3 spots[] = {{-0.2f, 0.0f, -0.1f},
                               {-0.2f, 0.1f, -0.1f},
                               {0.05f, 0.0f, 0.12f},
                               {0.22f, 0.0f, -0.15f},
                               {-0.05f, 0.0f, -0.25f}};
    // Five blocks share four tints, so the last takes the first one's again. Each is turned 23
    // degrees more than the one before, which keeps the stacked pair from lining up.
    for (int i = 0; i < 5; ++i)
        Box(M("wood"), {spots[i].x * s.x * 2.0f, b + 0.05f + spots[i].y, spots[i].z * s.z * 2.0f},
            glm::vec3(0.1f), tints[i % 4], {0, static_cast<float>(i * 23), 0});
}

void FurnitureKit::Barrel() {
    const glm::vec3 s = size_;
    const float r = std::min(s.x, s.z) * 0.5f;
    Cylinder(M("wood"), {0, 0, 0}, r, s.y, 14, glm::vec3(0.0f), {0.7f, 0.55f, 0.4f, 1});
    // Hoops are placed as shares of the height, so they spread with the barrel, and their radius
    // is 5 mm larger than the wood so that they stand out from it.
    for (const float y : {-0.35f, 0.0f, 0.35f})
        batch_.Add(M("iron"), engine::render::Primitives::Torus(r + 0.005f, 0.012f, 18, 4),
                   frame_ * glm::translate(glm::mat4(1.0f), {0, y * s.y, 0}));
}

} // namespace scripts::general
