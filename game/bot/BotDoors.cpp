/*
 * Models the house as rooms joined by doors and stairs, and answers which way can be walked right
 * now. Read takes the doors from the layout, then FindLeaves looks up their objects and records
 * the shut pose, which IsOpen compares with the live one. Refused leaves are stored with the room
 * they were tried from, so passing a door can depend on the direction. Route searches the rooms
 * through Passable doors, and Barred tests a finished path against the same rule.
 */
#include "game/bot/BotDoors.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/bot/BotHouseMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace scripts::bot {

using engine::core::GameObject;
using nlohmann::json;

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The segments cross when each has its ends on opposite sides of the other's line. Zero counts as
// the negative side, so segments on one line never cross, even when they overlap.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
                d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

glm::vec3 Vec3(const json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

} // namespace

// Keeps a pointer to the map for SideOf, so the map must outlive that use. Call this before
// FindLeaves, which looks up the names gathered here.
void BotDoors::Read(const BotHouseMap& map) {
    map_ = &map;
    doors_.clear();
    leafSpecs_.clear();
    sliding_.clear();
    const json& layout = map.layout();
    for (const json& d : layout.value("doors", json::array())) {
        if (!d.is_object()) continue;
        const json rooms = d.value("rooms", json::array());
        if (!rooms.is_array() || rooms.size() != 2 || !rooms[0].is_string() || !rooms[1].is_string())
            continue;
        const json wall = d.value("wall", json::object());
        Door door;
        door.name = d.value("name", std::string());
        door.kind = d.value("kind", std::string("arch"));
        door.roomA = rooms[0].get<std::string>();
        door.roomB = rooms[1].get<std::string>();
        door.alongX = wall.value("axis", std::string("x")) == "x";
        door.at = wall.value("at", 0.0f);
        door.center = d.value("center", 0.0f);
        door.width = d.value("width", 1.0f);
        door.floorY = static_cast<float>(d.value("storey", 0));
        for (const json& leaf : d.value("leaves", json::array()))
            if (leaf.is_object()) door.leaves.push_back(leaf.value("name", std::string()));
        // A sliding door's panel counts as one more leaf; its name in sliding_ makes IsOpen
        // measure movement instead of rotation.
        if (door.kind == "sliding") {
            const json panel = d.value("panel", json::object());
            const std::string name = panel.value("name", std::string());
            if (!name.empty()) {
                door.leaves.push_back(name);
                sliding_.insert(name);
            }
        }
        doors_.push_back(door);
    }
    // The stairs join their two rooms; the walk passes the foot and the head of the flights.
    for (const json& s : layout.value("stairs", json::array())) {
        if (!s.is_object()) continue;
        Door stair;
        stair.name = s.value("name", std::string());
        stair.kind = "stair";
        stair.roomA = s.value("lowerRoom", std::string());
        stair.roomB = s.value("upperRoom", std::string());
        const glm::vec3 bottom =
            Vec3(s.value("bottom", json::object()).value("pos", json()), glm::vec3(0.0f));
        const glm::vec3 top = Vec3(s.value("top", json::object()).value("pos", json()), glm::vec3(0.0f));
        // The order matters: Route reads the front as the roomA end and the back as the roomB end.
        stair.viaAB = {bottom, top};
        doors_.push_back(stair);
    }
    for (const BotHouseMap::Leaf& leaf : map.leaves())
        leafSpecs_.push_back({leaf.name, leaf.width, leaf.sign});
}

// The current pose is stored as the shut one, so this must run while the leaves are shut; one
// standing open now would later read as shut. Names with no object in the scene get no entry, and
// IsOpen reports them as not open.
void BotDoors::FindLeaves() {
    leaves_.clear();
    leafIndex_.clear();
    locked_.clear();
    slidingShut_.clear();
    for (const LeafSpec& spec : leafSpecs_) {
        GameObject* pivot = engine::core::SceneManager::FindObject(spec.name);
        if (!pivot) continue;
        leafIndex_[spec.name] = leaves_.size();
        leaves_.push_back({pivot, spec.width, spec.sign, pivot->transform().right() * spec.sign});
    }
    for (const std::string& name : sliding_) {
        if (GameObject* panel = engine::core::SceneManager::FindObject(name)) {
            leafIndex_[name] = leaves_.size();
            leaves_.push_back({panel, 0.0f, 0.0f, panel->transform().position()});
        }
    }
}

bool BotDoors::IsOpen(const std::string& name) const {
    const auto it = leafIndex_.find(name);
    if (it == leafIndex_.end()) return false;
    const Leaf& leaf = leaves_[it->second];
    const GameObject* pivot = leaf.pivot.Get();
    if (!pivot) return true; // taken away: nothing bars the way
    // A sliding panel is open once it has moved into its pocket; a hinged leaf once it has turned.
    if (sliding_.count(name)) return glm::distance(pivot->transform().position(), leaf.shut) > 0.5f;
    // 0.996 is the cosine of about 5 degrees: a smaller turn still counts as shut.
    return glm::dot(pivot->transform().right() * leaf.sign, leaf.shut) < 0.996f;
}

const BotDoors::Door* BotDoors::DoorOfLeaf(const std::string& leaf) const {
    for (const Door& d : doors_)
        if (std::find(d.leaves.begin(), d.leaves.end(), leaf) != d.leaves.end()) return &d;
    return nullptr;
}

// Room A's middle shows on which side of the wall it lies. With the wall at x = 4 and room A from
// x = 0 to 4, the middle is 2; a point at x = 5 is on the other side, which gives room B. If the
// map lacks room A, its name is returned for every point.
const std::string& BotDoors::SideOf(const Door& door, const glm::vec3& point) const {
    const BotHouseMap::Room* a = map_ ? map_->FindRoom(door.roomA) : nullptr;
    if (!a) return door.roomA;
    const float mid = door.alongX ? (a->rect.x + a->rect.z) * 0.5f : (a->rect.y + a->rect.w) * 0.5f;
    const float p = door.alongX ? point.x : point.z;
    return (mid > door.at) == (p > door.at) ? door.roomA : door.roomB;
}

// A leaf that belongs to no known door is stored with an empty room name, which OpenableFromRoom
// takes as locked from every side.
void BotDoors::MarkLocked(const std::string& leaf, const glm::vec3& from) {
    const Door* door = DoorOfLeaf(leaf);
    locked_.insert({leaf, door ? SideOf(*door, from) : std::string()});
}

bool BotDoors::OpenableFromRoom(const std::string& leaf, const std::string& room) const {
    return byHand_.count(leaf) && !locked_.count({leaf, room}) && !locked_.count({leaf, std::string()});
}

bool BotDoors::OpenableByHand(const std::string& leaf, const glm::vec3& from) const {
    const Door* door = DoorOfLeaf(leaf);
    return OpenableFromRoom(leaf, door ? SideOf(*door, from) : std::string());
}

// An open leaf lets the walk through in both directions, whatever was remembered as locked; a shut
// one counts only if E may open it from fromRoom. One such leaf of several is enough.
bool BotDoors::Passable(const Door& door, const std::string& fromRoom) const {
    if (door.kind == "arch" || door.kind == "stair") return true;
    if (door.kind == "hatch" || door.leaves.empty()) return false;
    for (const std::string& leaf : door.leaves)
        if (IsOpen(leaf)) return true;
    for (const std::string& leaf : door.leaves)
        if (OpenableFromRoom(leaf, fromRoom)) return true;
    return false;
}

bool BotDoors::Crosses(const Door& door, const glm::vec3& a, const glm::vec3& b) {
    if (door.kind == "stair") return false;
    if (std::max(a.y, b.y) < door.floorY - 0.5f || std::min(a.y, b.y) > door.floorY + 2.5f) return false;
    // The opening is widened by 0.2 at each end, so a path that clips the frame counts too: width
    // 1 at center 3 spans 2.3 to 3.7.
    const float h = door.width * 0.5f + 0.2f;
    const glm::vec2 p =
        door.alongX ? glm::vec2(door.at, door.center - h) : glm::vec2(door.center - h, door.at);
    const glm::vec2 q =
        door.alongX ? glm::vec2(door.at, door.center + h) : glm::vec2(door.center + h, door.at);
    return SegmentsCross({a.x, a.z}, {b.x, b.z}, p, q);
}

// The point lies 0.7 from the wall towards the room's middle: a wall at x = 4 and a middle at x =
// 2 give x = 3.3. For an unknown room it is the middle of the doorway.
glm::vec3 BotDoors::Beyond(const Door& door, const std::string& room, const BotHouseMap& map) const {
    const BotHouseMap::Room* r = map.FindRoom(room);
    const float floorY = r ? r->floorY : door.floorY;
    if (!r)
        return door.alongX ? glm::vec3(door.at, floorY, door.center)
                           : glm::vec3(door.center, floorY, door.at);
    const float mid = door.alongX ? (r->rect.x + r->rect.z) * 0.5f : (r->rect.y + r->rect.w) * 0.5f;
    const float side = mid > door.at ? 1.0f : -1.0f;
    return door.alongX ? glm::vec3(door.at + side * 0.7f, floorY, door.center)
                       : glm::vec3(door.center, floorY, door.at + side * 0.7f);
}

// An empty result also covers two points in the same room and a point in no room, so it does not
// by itself mean that the way is blocked.
std::vector<glm::vec3> BotDoors::Route(const glm::vec3& feet, const glm::vec3& goal,
                                       const BotHouseMap& map) const {
    const BotHouseMap::Room* from = map.RoomAt(feet);
    const BotHouseMap::Room* to = map.RoomAt(goal);
    if (!from || !to || from == to) return {};

    // Dijkstra over the rooms through the doors that can be passed, each room entered at a point.
    struct Best {
        float cost = std::numeric_limits<float>::max();
        glm::vec3 entry{0.0f};
        int door = -1;
        std::string previous;
    };
    std::map<std::string, Best> best;
    best[from->name] = {0.0f, feet, -1, {}};
    using Item = std::pair<float, std::string>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    open.push({0.0f, from->name});
    std::set<std::string> done;
    while (!open.empty()) {
        const std::string room = open.top().second;
        open.pop();
        // A room is pushed again whenever a cheaper way to it turns up; the dearer entries left in
        // the queue are dropped here.
        if (!done.insert(room).second) continue;
        if (room == to->name) break;
        const Best here = best[room];
        for (size_t i = 0; i < doors_.size(); ++i) {
            const Door& d = doors_[i];
            const bool forward = d.roomA == room, backward = d.roomB == room;
            if ((!forward && !backward) || !Passable(d, room)) continue;
            const std::string next = forward ? d.roomB : d.roomA;
            if (done.count(next)) continue;
            glm::vec3 entry;
            float length;
            if (d.kind == "stair") {
                const glm::vec3 first = forward ? d.viaAB.front() : d.viaAB.back();
                entry = forward ? d.viaAB.back() : d.viaAB.front();
                // The flight itself costs one and a half times its length, which favours a level
                // way of similar length.
                length = glm::distance(here.entry, first) + glm::distance(first, entry) * 1.5f;
            } else {
                entry = Beyond(d, next, map);
                length = glm::distance(here.entry, entry);
            }
            const float cost = here.cost + length;
            Best& there = best[next];
            if (cost < there.cost) {
                there = {cost, entry, static_cast<int>(i), room};
                open.push({cost, next});
            }
        }
    }
    if (!best.count(to->name) || best[to->name].door < 0) return {};

    // The doors of the way, first to last, as points to pass.
    std::vector<glm::vec3> points;
    // Walks back from the goal's room, so each door gives its far point first; the reversal below
    // restores the walking order. For rooms A, B, C the result is the A and B sides of the first
    // door, then the B and C sides of the second.
    for (std::string room = to->name; room != from->name;) {
        const Best& b = best[room];
        const Door& d = doors_[static_cast<size_t>(b.door)];
        if (d.kind == "stair") {
            const bool up = d.roomB == room;
            points.push_back(up ? d.viaAB.back() : d.viaAB.front());
            points.push_back(up ? d.viaAB.front() : d.viaAB.back());
        } else {
            points.push_back(Beyond(d, room, map));
            points.push_back(Beyond(d, b.previous, map));
        }
        room = b.previous;
    }
    std::reverse(points.begin(), points.end());
    return points;
}

// Each crossing is judged from the side where its segment starts, since a door locked from one
// room may open from the other. Fewer than two corners are never barred.
bool BotDoors::Barred(const std::vector<glm::vec3>& corners) const {
    for (const Door& d : doors_) {
        for (size_t i = 1; i < corners.size(); ++i)
            if (Crosses(d, corners[i - 1], corners[i]) && !Passable(d, SideOf(d, corners[i - 1]))) return true;
    }
    return false;
}

} // namespace scripts::bot
