/*
 * Builds each stair of the layout out of boxes, worked out along and across the flights so that
 * one set of formulas serves all four directions. BuildStair fixes that frame, widens the
 * footprint to nearby walls, lays flight 1, the landing and flight 2, then adds the rails. The
 * wall test decides both where the steps end and which sides get a rail, so the two must change
 * together.
 */
#include "game/core/house/HouseStairs.h"

#include "game/core/house/HouseParts.h"

#include <algorithm>
#include <cmath>

namespace scripts::general {
namespace {

constexpr float kFace = HouseLayout::kWallThickness * 0.5f;
/// A gap to a wall narrower than this is filled with the stair instead of railed off.
constexpr float kFillGap = 0.45f;
constexpr float kRailHeight = 0.95f;
constexpr float kPi = 3.14159265358979f;

float RangeMin(const HouseLayout::Rect& r, char axis) {
    return axis == 'x' ? r.x0 : r.z0;
}
float RangeMax(const HouseLayout::Rect& r, char axis) {
    return axis == 'x' ? r.x1 : r.z1;
}

} // namespace

// Run and side lengths drop their sign because a stair climbing towards lower coordinates passes
// its ends in falling order.
void HouseStairs::Frame::Box(float r0, float r1, float s0, float s1, float y0, float y1, glm::vec3& center,
                             glm::vec3& size) const {
    const float lenR = std::abs(r1 - r0);
    const float lenS = std::abs(s1 - s0);
    center = Point((r0 + r1) * 0.5f, (s0 + s1) * 0.5f, (y0 + y1) * 0.5f);
    size = runAxis == 'x' ? glm::vec3(lenR, y1 - y0, lenS) : glm::vec3(lenS, y1 - y0, lenR);
}

HouseStairs::HouseStairs(const HouseLayout& layout, HouseParts& parts) : layout_(layout), parts_(parts) {}

void HouseStairs::Build() {
    for (const HouseLayout::Stair& s : layout_.stairs)
        BuildStair(s);
}

void HouseStairs::BuildStair(const HouseLayout::Stair& st) {
    Frame f{};
    // Only a two-character end with 'x' second runs along x, anything else along z, and without a
    // leading '+' it is the minus end. For "+z" on z 1 to 5, nearRun is 5, farRun 1 and dir -1.
    f.runAxis = st.nearEnd.size() == 2 && st.nearEnd[1] == 'x' ? 'x' : 'z';
    f.sideAxis = f.runAxis == 'x' ? 'z' : 'x';
    const float nearSign = !st.nearEnd.empty() && st.nearEnd[0] == '+' ? 1.0f : -1.0f;
    const float r0 = RangeMin(st.footprint, f.runAxis);
    const float r1 = RangeMax(st.footprint, f.runAxis);
    f.nearRun = nearSign > 0.0f ? r1 : r0;
    f.farRun = nearSign > 0.0f ? r0 : r1;
    f.dir = -nearSign;
    f.side0 = RangeMin(st.footprint, f.sideAxis);
    f.side1 = RangeMax(st.footprint, f.sideAxis);
    f.sideMid = (f.side0 + f.side1) * 0.5f;
    f.flight1Side = !st.flight1Side.empty() && st.flight1Side[0] == '+' ? 1.0f : -1.0f;

    // Close the stair up to a wall that stands just beside it, so there is no slot to fall into.
    const HouseLayout::Room* lower = layout_.FindRoom(st.lowerRoom);
    // These start at the footprint and may move out to a wall, which closes that side; without a
    // lower room all three stay open.
    float s0 = f.side0;
    float s1 = f.side1;
    float far = f.farRun;
    bool open0 = true;
    bool open1 = true;
    bool openFar = true;
    if (lower) {
        const float face0 = RangeMin(lower->rect, f.sideAxis) + kFace;
        const float face1 = RangeMax(lower->rect, f.sideAxis) - kFace;
        const float faceFar = f.dir > 0.0f ? RangeMax(lower->rect, f.runAxis) - kFace
                                           : RangeMin(lower->rect, f.runAxis) + kFace;
        // The small negative allowance accepts a footprint that slightly overlaps the wall face.
        // With side0 2.3 and face0 2.1 the 0.2 gap is filled and s0 becomes 2.1; a gap of 0.6
        // stays and is railed.
        if (f.side0 - face0 >= -0.01f && f.side0 - face0 < kFillGap) s0 = face0, open0 = false;
        if (face1 - f.side1 >= -0.01f && face1 - f.side1 < kFillGap) s1 = face1, open1 = false;
        // Multiplying by dir makes the gap positive beyond the landing whichever way the stair
        // climbs.
        if ((faceFar - f.farRun) * f.dir >= -0.01f && (faceFar - f.farRun) * f.dir < kFillGap)
            far = faceFar, openFar = false;
    }
    const float f1a = f.flight1Side > 0.0f ? f.sideMid : s0;
    const float f1b = f.flight1Side > 0.0f ? s1 : f.sideMid;
    const float f2a = f.flight1Side > 0.0f ? s0 : f.sideMid;
    const float f2b = f.flight1Side > 0.0f ? f.sideMid : s1;
    const bool flight1Open = f.flight1Side > 0.0f ? open1 : open0;
    const bool flight2Open = f.flight1Side > 0.0f ? open0 : open1;
    // The unwidened edges are enough here: they are used only for an open side, where s0 or s1
    // still equals the footprint edge.
    const float flight1Outer = f.flight1Side > 0.0f ? f.side1 : f.side0;
    const float flight2Outer = f.flight1Side > 0.0f ? f.side0 : f.side1;

    HouseParts::Group& g = parts_.Get(st.name);
    const auto& material = parts_.palette().Get(st.from <= 0 ? "stone" : "darkwood");
    const float base = static_cast<float>(st.from);
    // Every box starts at the lower floor, so the stair is filled down to it, and the same box is
    // both drawn and collided with.
    auto solid = [&](float ra, float rb, float sa, float sb, float top) {
        glm::vec3 c;
        glm::vec3 size;
        f.Box(ra, rb, sa, sb, base, top, c, size);
        g.batch.AddBox(material, c, size);
        g.solids->AddBox(c, size);
    };
    // The landing is itself the last riser of flight 1, so 8 risers need 7 steps: from nearRun 5
    // with dir -1 and tread 0.25 its edge lies at 3.25.
    const float landingEdge = f.nearRun + f.dir * st.tread * static_cast<float>(st.risers1 - 1);
    for (int i = 0; i < st.risers1 - 1; ++i) {
        const float ra = f.nearRun + f.dir * st.tread * static_cast<float>(i);
        solid(ra, ra + f.dir * st.tread, f1a, f1b, base + st.riser * static_cast<float>(i + 1));
    }
    solid(landingEdge, far, s0, s1, st.landingY);
    for (int j = 0; j < st.risers2 - 1; ++j) {
        const float ra = landingEdge - f.dir * st.tread * static_cast<float>(j);
        solid(ra, ra - f.dir * st.tread, f2a, f2b, st.landingY + st.riser * static_cast<float>(j + 1));
    }
    // Flight 2 comes back the same way: 7 risers from 3.25 make 6 steps and arrive at 4.75, and a
    // flat piece at the upper floor's height fills the rest up to nearRun 5.
    const float arrival = landingEdge - f.dir * st.tread * static_cast<float>(st.risers2 - 1);
    solid(arrival, f.nearRun, f2a, f2b, static_cast<float>(st.to));

    // Balustrades: beside each flight where it has a drop, along the higher flight's inner edge, round the
    // landing where it is open.
    const float inset = 0.04f;
    const float top1 = st.landingY;
    // The rail starts on top of the first step and ends at the landing; one interval per step puts
    // the posts at the steps' front edges.
    if (flight1Open)
        SlopedRail(st, f, f.nearRun, base + st.riser, landingEdge, top1, flight1Outer - f.flight1Side * inset,
                   st.risers1 - 1);
    // Shifted off the middle onto flight 2, this rail is made whatever the outer sides are, since
    // flight 1 lies lower beside it.
    SlopedRail(st, f, landingEdge, top1 + st.riser, arrival, static_cast<float>(st.to),
               f.sideMid - f.flight1Side * inset, st.risers2 - 1);
    if (flight2Open)
        SlopedRail(st, f, landingEdge, top1 + st.riser, arrival, static_cast<float>(st.to),
                   flight2Outer + f.flight1Side * inset, st.risers2 - 1);
    auto plan = [&](float run, float side) {
        const glm::vec3 p = f.Point(run, side, 0.0f);
        return glm::vec2(p.x, p.z);
    };
    const float farIn = far - f.dir * inset;
    if (openFar) LevelRail(st, plan(farIn, s0 + inset), plan(farIn, s1 - inset), top1);
    if (open0) LevelRail(st, plan(landingEdge, s0 + inset), plan(farIn, s0 + inset), top1);
    if (open1) LevelRail(st, plan(landingEdge, s1 - inset), plan(farIn, s1 - inset), top1);

    // Round the hole in the upper floor, leaving the arrival of flight 2 open.
    const HouseLayout::Room* upper = layout_.FindRoom(st.upperRoom);
    const float o0 = RangeMin(st.opening, f.sideAxis);
    const float o1 = RangeMax(st.opening, f.sideAxis);
    const float oNear = f.nearRun;
    const float oFar = f.dir > 0.0f ? RangeMax(st.opening, f.runAxis) : RangeMin(st.opening, f.runAxis);
    bool up0 = true;
    bool up1 = true;
    bool upFar = true;
    if (upper) {
        // Nothing is filled upstairs: a gap to the wall under kFillGap simply goes without a rail.
        up0 = o0 - (RangeMin(upper->rect, f.sideAxis) + kFace) >= kFillGap;
        up1 = (RangeMax(upper->rect, f.sideAxis) - kFace) - o1 >= kFillGap;
        const float faceFar = f.dir > 0.0f ? RangeMax(upper->rect, f.runAxis) - kFace
                                           : RangeMin(upper->rect, f.runAxis) + kFace;
        upFar = (faceFar - oFar) * f.dir >= kFillGap;
    }
    const float floorY = static_cast<float>(st.to);
    const float out = inset;
    if (up0) LevelRail(st, plan(oNear - f.dir * out, o0 - out), plan(oFar + f.dir * out, o0 - out), floorY);
    if (up1) LevelRail(st, plan(oNear - f.dir * out, o1 + out), plan(oFar + f.dir * out, o1 + out), floorY);
    if (upFar) LevelRail(st, plan(oFar + f.dir * out, o0 - out), plan(oFar + f.dir * out, o1 + out), floorY);
    // Only flight 1's half of the near edge is railed. With flight1Side +1, sideMid 1 and o1 2 the
    // rail spans 1 to 2.04, leaving the half below 1 free for flight 2.
    const float n0 = f.flight1Side > 0.0f ? f.sideMid : o0 - out;
    const float n1 = f.flight1Side > 0.0f ? o1 + out : f.sideMid;
    LevelRail(st, plan(oNear - f.dir * out, n0), plan(oNear - f.dir * out, n1), floorY);
}

void HouseStairs::SlopedRail(const HouseLayout::Stair& st, const Frame& f, float run0, float y0, float run1,
                             float y1, float side, int balusters) {
    HouseParts::Group& g = parts_.Get(st.name);
    const auto& wood = parts_.palette().Get("darkwood");
    const glm::vec3 a = f.Point(run0, side, y0 + kRailHeight);
    const glm::vec3 b = f.Point(run1, side, y1 + kRailHeight);
    const glm::vec3 d = b - a;
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    const float yaw = std::atan2(d.x, d.z) * 180.0f / kPi;
    // The rail's long side is its local z: yaw turns that axis towards the run, and the pitch is
    // negated because a positive one would tip its far end down.
    const float pitch = -std::atan2(d.y, horizontal) * 180.0f / kPi;
    const float length = glm::length(d);
    const glm::vec3 euler{pitch, yaw, 0.0f};
    g.batch.AddBox(wood, (a + b) * 0.5f, glm::vec3(0.07f, 0.06f, length), glm::vec4(1.0f), euler);
    // The collider is a tilted slab; shortened so its corners do not stick out over the landing and the
    // floor, where they would catch a body turning past the newel.
    const float overhang = std::sin(std::abs(pitch) * kPi / 180.0f);
    // A slab 1 m high tilted by 30 degrees pushes its corners 0.25 m past each end; taking sin 30
    // = 0.5 off each end shortens a 3 m rail to 2 m.
    g.solids->AddBox((a + b) * 0.5f - glm::vec3(0.0f, 0.45f, 0.0f),
                     glm::vec3(0.06f, 1.0f, std::max(0.1f, length - 2.0f * overhang)), euler);
    for (int i = 0; i <= balusters; ++i) {
        // A count of zero would divide by zero, so it gives a single post at the start; otherwise
        // there is one post more than the count.
        const float t = balusters > 0 ? static_cast<float>(i) / static_cast<float>(balusters) : 0.0f;
        const float run = run0 + (run1 - run0) * t;
        const float foot = y0 + (y1 - y0) * t;
        const bool newel = i == 0 || i == balusters;
        const float w = newel ? 0.09f : 0.03f;
        const float h = kRailHeight + (newel ? 0.12f : 0.0f);
        g.batch.AddBox(wood, f.Point(run, side, foot + h * 0.5f), glm::vec3(w, h, w));
    }
}

void HouseStairs::LevelRail(const HouseLayout::Stair& st, glm::vec2 a, glm::vec2 b, float y) {
    HouseParts::Group& g = parts_.Get(st.name);
    const auto& wood = parts_.palette().Get("darkwood");
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    if (length < 0.05f) return;
    const glm::vec2 mid = (a + b) * 0.5f;
    // The boxes are not turned, so a and b must lie along x or z; the second coordinate of these
    // plan points is world z.
    const bool alongX = std::abs(d.x) > std::abs(d.y);
    const glm::vec3 railSize = alongX ? glm::vec3(length, 0.06f, 0.07f) : glm::vec3(0.07f, 0.06f, length);
    g.batch.AddBox(wood, {mid.x, y + kRailHeight, mid.y}, railSize);
    g.batch.AddBox(wood, {mid.x, y + 0.06f, mid.y},
                   alongX ? glm::vec3(length, 0.05f, 0.05f) : glm::vec3(0.05f, 0.05f, length));
    g.solids->AddBox({mid.x, y + 0.5f, mid.y},
                     alongX ? glm::vec3(length, 1.0f, 0.06f) : glm::vec3(0.06f, 1.0f, length));
    // Rounding down spaces the posts at 0.14 m or a little more: 1 m gives 7 intervals and 8
    // posts. A shorter rail still gets one interval, which keeps the division below valid.
    const int count = std::max(1, static_cast<int>(length / 0.14f));
    for (int i = 0; i <= count; ++i) {
        const glm::vec2 p = a + d * (static_cast<float>(i) / static_cast<float>(count));
        const bool newel = i == 0 || i == count;
        const float w = newel ? 0.09f : 0.03f;
        const float h = kRailHeight + (newel ? 0.12f : 0.0f);
        g.batch.AddBox(wood, {p.x, y + h * 0.5f, p.y}, glm::vec3(w, h, w));
    }
}

} // namespace scripts::general
