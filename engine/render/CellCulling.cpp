#include "engine/render/CellCulling.h"

#include <algorithm>

namespace engine::render {

namespace {

CellCulling::Setup& Current() {
    static CellCulling::Setup setup;
    return setup;
}

/// A part of the screen in normalised device coordinates.
struct ScreenRect {
    glm::vec2 min{-1.0f};
    glm::vec2 max{1.0f};
    bool empty() const { return min.x >= max.x || min.y >= max.y; }
    bool Contains(const ScreenRect& o) const {
        return o.min.x >= min.x && o.min.y >= min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
};

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

/// Where the portal shows on the screen. A portal that reaches behind the eye (the eye in or beside the
/// doorway) may cover anything, so it passes the whole rectangle it is seen through; one wholly behind the
/// eye shows nowhere.
bool PortalOnScreen(const CellCulling::Portal& p, const glm::mat4& viewProjection, const ScreenRect& through,
                    ScreenRect& out) {
    constexpr float kNear = 0.05f;
    int behind = 0;
    ScreenRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& c : p.corners) {
        const glm::vec4 clip = viewProjection * glm::vec4(c, 1.0f);
        if (clip.w < kNear) {
            ++behind;
            continue;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        r.min = glm::min(r.min, ndc);
        r.max = glm::max(r.max, ndc);
    }
    if (behind == 4) return false;
    out = behind > 0 ? through : Intersect(r, through);
    return !out.empty();
}

bool Inside(const CellCulling::Cell& c, const glm::vec3& p) {
    return p.x >= c.min.x && p.y >= c.min.y && p.z >= c.min.z && p.x <= c.max.x && p.y <= c.max.y && p.z <= c.max.z;
}

} // namespace

void CellCulling::Set(Setup setup) {
    const int n = static_cast<int>(setup.cells.size());
    setup.portals.erase(std::remove_if(setup.portals.begin(), setup.portals.end(),
                                       [n](const Portal& p) { return p.a < 0 || p.b < 0 || p.a >= n || p.b >= n || p.a == p.b; }),
                        setup.portals.end());
    Current() = std::move(setup);
}

const CellCulling::Setup& CellCulling::current() { return Current(); }

void CellCulling::Clear() { Current() = Setup{}; }

bool CellCulling::enabled() { return !Current().cells.empty(); }

CellCulling::View CellCulling::From(const glm::vec3& eye, const glm::mat4& viewProjection) {
    View view;
    const Setup& s = Current();
    const int n = static_cast<int>(s.cells.size());
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
        if (Inside(s.cells[static_cast<size_t>(i)], eye)) start = i;
    if (start < 0) return view;

    // Each cell keeps the union of the screen rectangles it has been seen through; a cell goes round again
    // only when its rectangle grew, so the walk ends.
    std::vector<ScreenRect> seen(static_cast<size_t>(n), ScreenRect{glm::vec2(1e9f), glm::vec2(-1e9f)});
    std::vector<std::uint8_t> reached(static_cast<size_t>(n), 0);
    std::vector<std::pair<int, ScreenRect>> queue{{start, ScreenRect{}}};
    seen[static_cast<size_t>(start)] = ScreenRect{};
    reached[static_cast<size_t>(start)] = 1;
    int steps = 0;
    while (!queue.empty() && steps++ < 64 * (n + 1)) {
        const auto [cell, through] = queue.back();
        queue.pop_back();
        for (const Portal& p : s.portals) {
            if (p.a != cell && p.b != cell) continue;
            const int next = p.a == cell ? p.b : p.a;
            ScreenRect onScreen;
            if (!PortalOnScreen(p, viewProjection, through, onScreen)) continue;
            ScreenRect& known = seen[static_cast<size_t>(next)];
            if (reached[static_cast<size_t>(next)] && known.Contains(onScreen)) continue;
            known = reached[static_cast<size_t>(next)] ? Union(known, onScreen) : onScreen;
            reached[static_cast<size_t>(next)] = 1;
            queue.emplace_back(next, onScreen);
        }
    }
    if (!queue.empty()) return view; // did not settle: cull nothing rather than something wrong
    view.setup_ = &s;
    view.seen_ = std::move(reached);
    return view;
}

int CellCulling::CellOf(const glm::vec3& lo, const glm::vec3& hi) {
    const Setup& s = Current();
    int found = -1;
    for (int i = 0; i < static_cast<int>(s.cells.size()); ++i) {
        const Cell& c = s.cells[static_cast<size_t>(i)];
        if (lo.x < c.min.x - s.reach.x || lo.y < c.min.y - s.reach.y || lo.z < c.min.z - s.reach.z ||
            hi.x > c.max.x + s.reach.x || hi.y > c.max.y + s.reach.y || hi.z > c.max.z + s.reach.z)
            continue;
        if (found >= 0) return -1; // within reach of two rooms: it belongs to neither
        found = i;
    }
    return found;
}

bool CellCulling::View::SeesCell(int index) const {
    if (!setup_) return true;
    return index >= 0 && index < static_cast<int>(seen_.size()) && seen_[static_cast<size_t>(index)];
}

bool CellCulling::View::SeesBox(const glm::vec3& lo, const glm::vec3& hi) const {
    if (!setup_) return true;
    const int cell = CellOf(lo, hi);
    return cell < 0 || seen_[static_cast<size_t>(cell)];
}

} // namespace engine::render
