#include "engine/render/StoreyCulling.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

StoreyCulling::Setup& Current() {
    static StoreyCulling::Setup setup;
    return setup;
}

/// Band of storey i: from its floor less the slab to the next floor less the slab (the top storey is as
/// tall as the one below it).
void Band(const StoreyCulling::Setup& s, size_t i, float& lo, float& hi) {
    const size_t n = s.floors.size();
    const float height = n > 1 ? s.floors[std::min(i + 1, n - 1)] - s.floors[std::min(i + 1, n - 1) - 1] : 1e9f;
    lo = s.floors[i] - s.slab;
    hi = (i + 1 < n ? s.floors[i + 1] : s.floors[i] + height) - s.slab;
}

float PlanDistance(const glm::vec3& eye, const StoreyCulling::Opening& o) {
    const float dx = std::max({o.min.x - eye.x, 0.0f, eye.x - o.max.x});
    const float dz = std::max({o.min.y - eye.z, 0.0f, eye.z - o.max.y});
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

void StoreyCulling::Set(Setup setup) {
    std::sort(setup.floors.begin(), setup.floors.end());
    if (setup.floors.size() > 32) setup.floors.resize(32);
    Current() = std::move(setup);
}

const StoreyCulling::Setup& StoreyCulling::current() { return Current(); }

void StoreyCulling::Clear() { Current() = Setup{}; }

bool StoreyCulling::enabled() { return !Current().floors.empty(); }

StoreyCulling::View StoreyCulling::From(const glm::vec3& eye) {
    View view;
    const Setup& s = Current();
    if (s.floors.empty()) return view;
    if (eye.x < s.footprintMin.x || eye.x > s.footprintMax.x || eye.z < s.footprintMin.y || eye.z > s.footprintMax.y)
        return view;
    for (size_t i = 0; i < s.floors.size(); ++i) {
        float lo = 0.0f;
        float hi = 0.0f;
        Band(s, i, lo, hi);
        if (eye.y < lo || eye.y >= hi) continue;
        std::uint32_t visible = 1u << i;
        for (const Opening& o : s.openings) {
            if (PlanDistance(eye, o) > s.openingReach) continue;
            // Looking down through a hole in this storey's floor, or up through one in the next floor.
            if (i > 0 && std::abs(o.floorY - s.floors[i]) < 1e-3f) visible |= 1u << (i - 1);
            if (i + 1 < s.floors.size() && std::abs(o.floorY - s.floors[i + 1]) < 1e-3f) visible |= 1u << (i + 1);
        }
        view.setup_ = &s;
        view.visible_ = visible;
        return view;
    }
    return view; // above or below every storey
}

bool StoreyCulling::View::SeesBox(const glm::vec3& lo, const glm::vec3& hi) const {
    if (!setup_) return true;
    const Setup& s = *setup_;
    for (size_t i = 0; i < s.floors.size(); ++i) {
        float bandLo = 0.0f;
        float bandHi = 0.0f;
        Band(s, i, bandLo, bandHi);
        if (lo.y >= bandLo - s.slackBelow && hi.y <= bandHi + s.slackAbove) return (visible_ >> i) & 1u;
    }
    return true;
}

} // namespace engine::render
