/*
 * Turns the house layout JSON into plain lists of rooms, wardrobes and hinged leaves, and answers
 * lookups on them by name, id or point. Load parses the file and hands the result to Read, which
 * rebuilds all members from it. Layout objects stay as JSON, and Object searches them in order for
 * UseRoom, Position and the wardrobe list. The room and object pointers handed out point into
 * these members, so they must not be kept across another Read.
 */
#include "game/bot/BotHouseMap.h"

#include "engine/core/Log.h"
#include "game/core/HouseScene.h"

#include <fstream>
#include <sstream>

namespace scripts::bot {

using nlohmann::json;

namespace {

// Accepts exactly three numbers; the null value that callers pass for a missing key gives nothing
// instead of throwing.
std::optional<glm::vec3> Vec3(const json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const json& v : j)
        if (!v.is_number()) return std::nullopt;
    return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

} // namespace

bool BotHouseMap::Load() {
    const std::string path = general::HouseLayoutPath();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off and comments in the text are allowed; broken text yields a discarded
    // value, which the is_object test below catches.
    const json layout = json::parse(text.str(), nullptr, false, true);
    if (!in || !layout.is_object()) {
        engine::core::Log::Error("BOT: cannot read the house layout " + path);
        // Reading an empty object clears what an earlier load left, so a failed load never leaves
        // a stale house.
        Read(json::object());
        return false;
    }
    Read(layout);
    return true;
}

// The order matters: objects_ is filled before the leaves and the wardrobes, because both are
// looked up in it.
void BotHouseMap::Read(const json& layout) {
    rooms_.clear();
    wardrobes_.clear();
    doorLeaves_.clear();
    leaves_.clear();
    layout_ = layout;
    objects_ = layout.value("objects", json::array());
    codes_ = layout.value("codes", json::object());
    for (const json& r : layout.value("rooms", json::array())) {
        const json rect = r.value("rect", json::array());
        if (!rect.is_array() || rect.size() != 4) continue;
        Room room;
        room.name = r.value("name", std::string());
        room.storey = r.value("storey", 0);
        room.rect = {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
        room.floorY = r.value("floorY", static_cast<float>(room.storey));
        rooms_.push_back(room);
    }
    const auto addLeaves = [this](const json& owner, bool door) {
        for (const json& leaf : owner.value("leaves", json::array())) {
            if (!leaf.is_object() || !leaf.contains("name")) continue;
            const std::string name = leaf.value("name", std::string());
            if (door) doorLeaves_.insert(name);
            // Only the start of the mesh name counts: "-x" gives sign -1, anything else or no mesh
            // gives 1.
            const bool minus = leaf.value("mesh", std::string("+x")).rfind("-x", 0) == 0;
            leaves_.push_back({name, leaf.value("width", 1.0f), minus ? -1.0f : 1.0f});
        }
    };
    for (const json& d : layout.value("doors", json::array()))
        addLeaves(d, true);
    for (const json& o : objects_)
        if (o.is_object()) addLeaves(o, false);
    // Keeps the listed order; an id without an object, or one lacking a valid `standAt` or `pos`,
    // is left out.
    for (const json& id : layout.value("hidingWardrobes", json::array())) {
        if (!id.is_string()) continue;
        const json* o = Object(id.get<std::string>());
        if (!o) continue;
        const auto stand = Vec3(o->value("standAt", json()));
        const auto pos = Vec3(o->value("pos", json()));
        if (!stand || !pos) continue;
        wardrobes_.push_back({id.get<std::string>(), o->value("room", std::string()), *stand, *pos});
    }
}

const BotHouseMap::Room* BotHouseMap::FindRoom(const std::string& name) const {
    for (const Room& r : rooms_)
        if (r.name == name) return &r;
    return nullptr;
}

// The rectangle's y and w hold z0 and z1. Edges are inclusive, so on a shared wall line the room
// listed first wins. With floorY 3 the point's height must be from 2.5 to 5.5.
const BotHouseMap::Room* BotHouseMap::RoomAt(const glm::vec3& p) const {
    for (const Room& r : rooms_)
        if (p.x >= r.rect.x && p.x <= r.rect.z && p.z >= r.rect.y && p.z <= r.rect.w &&
            p.y >= r.floorY - 0.5f && p.y <= r.floorY + 2.5f)
            return &r;
    return nullptr;
}

const json* BotHouseMap::Object(const std::string& id) const {
    for (const json& o : objects_)
        if (o.is_object() && o.value("id", std::string()) == id) return &o;
    return nullptr;
}

// An unknown id gives an empty name, as does a thing with neither `useFrom` nor `room`.
std::string BotHouseMap::UseRoom(const std::string& id) const {
    const json* o = Object(id);
    if (!o) return {};
    const json use = o->value("useFrom", json());
    if (use.is_string()) return use.get<std::string>();
    if (use.is_array() && !use.empty() && use[0].is_string()) return use[0].get<std::string>();
    return o->value("room", std::string());
}

std::optional<glm::vec3> BotHouseMap::Position(const std::string& id) const {
    const json* o = Object(id);
    return o ? Vec3(o->value("pos", json())) : std::nullopt;
}

} // namespace scripts::bot
