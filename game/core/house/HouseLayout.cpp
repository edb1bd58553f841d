/*
 * Turns the house's JSON description into a HouseLayout that the rest of the program can query by
 * name, id or position. Parse hands the root to a Reader, whose methods each take one section and
 * append to the layout's lists, through small helpers that treat a missing or wrongly typed value
 * as absent. Optional values then keep a default, while an entry lacking something essential is
 * left out and the reading goes on. Most such losses are counted in `problems` and logged. The
 * storey list is worked out last, because it may have to be derived from the rooms.
 */
#include "game/core/house/HouseLayout.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace scripts::general {
namespace {

using nlohmann::json;

// Returns false for a missing key, a value that is not an array or a length other than three, and
// then leaves `out` untouched. Callers rely on that for optional fields: they ignore the result
// and keep the default. Components are written as they are checked, so a non-number in third place
// comes after the first two have been stored.
bool ReadVec3(const json& j, const char* key, glm::vec3& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!(*it)[static_cast<size_t>(i)].is_number()) return false;
        out[i] = (*it)[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

// Takes the array itself rather than a parent and a key, so the caller must first make sure that
// the value exists.
bool ReadVec2(const json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// The four numbers are two opposite corners, x and z of each, in either order: [5, 1, 2, 4]
// becomes x from 2 to 5 and z from 1 to 4. A rectangle without area counts as a failed read.
bool ReadRect(const json& j, const char* key, HouseLayout::Rect& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 4) return false;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        if (!(*it)[static_cast<size_t>(i)].is_number()) return false;
        v[i] = (*it)[static_cast<size_t>(i)].get<float>();
    }
    out = {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    return out.width() > 0.0f && out.depth() > 0.0f;
}

// A value of another type counts as missing, so a number where text is expected gives the fallback
// rather than an exception.
std::string String(const json& j, const char* key, const std::string& fallback = {}) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

float Number(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Storeys are whole numbers; a fraction is cut off towards zero, so 2.5 reads as 2. Without the
// key the entry lands on storey 0.
int Storey(const json& j) {
    const auto it = j.find("storey");
    return it != j.end() && it->is_number() ? it->get<int>() : 0;
}

// Lets callers loop without checking for the section first. The empty array is static because a
// reference is returned: a local one would be gone by the time the caller iterates.
const json& Array(const json& root, const char* key) {
    static const json empty = json::array();
    const auto it = root.find(key);
    return it != root.end() && it->is_array() ? *it : empty;
}

// Walks objects and arrays to any depth and gathers each readable "pos". Whatever lies under a
// "hints" key is passed over, since People reads those separately as views with a rotation and a
// target.
void CollectPositions(const json& j, std::vector<glm::vec3>& out) {
    if (j.is_object()) {
        glm::vec3 p;
        if (ReadVec3(j, "pos", p)) out.push_back(p);
        for (const auto& [key, value] : j.items())
            if (key != "hints") CollectPositions(value, out);
    } else if (j.is_array()) {
        for (const json& v : j)
            CollectPositions(v, out);
    }
}

// Holds the layout by reference, so it must not outlive it. No section method reads what another
// has stored, so their order among themselves is free.
struct Reader {
    HouseLayout& out;

    void Problem(const std::string& what) {
        ++out.problems;
        engine::core::Log::Warning("HOUSE: " + what);
    }

    void Rooms(const json& root) {
        for (const json& r : Array(root, "rooms")) {
            HouseLayout::Room room;
            room.name = String(r, "name");
            if (room.name.empty() || !ReadRect(r, "rect", room.rect)) {
                Problem("a room without a name or a rect is left out");
                continue;
            }
            // A storey's number doubles as its floor height in metres: a room on storey 5 without
            // a floorY gets its floor at 5.0. Ceilings below 2.0 are raised to 2.0.
            room.storey = Storey(r);
            room.floorY = Number(r, "floorY", static_cast<float>(room.storey));
            room.ceiling = std::max(2.0f, Number(r, "ceiling", 4.2f));
            room.walls = String(r, "walls", "plaster");
            out.rooms.push_back(room);
        }
    }

    void Doors(const json& root) {
        for (const json& d : Array(root, "doors")) {
            HouseLayout::Door door;
            door.name = String(d, "name");
            door.storey = Storey(d);
            door.kind = String(d, "kind", "arch");
            // Either room may stay empty when the list is short or holds something other than
            // text. The names are not checked against the rooms, so a lookup by them can come back
            // null.
            const auto rooms = d.find("rooms");
            if (rooms != d.end() && rooms->is_array()) {
                if (rooms->size() > 0 && (*rooms)[0].is_string()) door.roomA = (*rooms)[0].get<std::string>();
                if (rooms->size() > 1 && (*rooms)[1].is_string()) door.roomB = (*rooms)[1].get<std::string>();
            }
            const auto wall = d.find("wall");
            if (wall == d.end() || !wall->is_object() || !wall->contains("at")) {
                Problem("door " + door.name + " has no wall");
                continue;
            }
            // Anything but "z" means the x axis, including a missing or misspelt value.
            door.axis = String(*wall, "axis", "x") == "z" ? 'z' : 'x';
            door.at = Number(*wall, "at", 0.0f);
            door.center = Number(d, "center", 0.0f);
            door.width = std::max(0.1f, Number(d, "width", 1.0f));
            // For a hatch the height stored below ends up as sill plus given height: a sill of 0.5
            // and a height of 0.6 are kept as 0.5 and 1.1. Other kinds keep the height as written.
            door.sill = std::max(0.0f, Number(d, "sill", 0.0f));
            door.height = Number(d, "height", 2.1f);
            // A hatch gives its own height: the gap runs from the sill up by that much.
            if (door.kind == "hatch") door.height += door.sill;
            out.doors.push_back(door);
        }
    }

    void Stairs(const json& root) {
        for (const json& s : Array(root, "stairs")) {
            HouseLayout::Stair st;
            st.name = String(s, "name");
            if (!ReadRect(s, "footprint", st.footprint)) {
                Problem("stair " + st.name + " has no footprint");
                continue;
            }
            st.from = static_cast<int>(Number(s, "from", 0.0f));
            // Without a "to" the stair climbs five metres from its start.
            st.to = static_cast<int>(Number(s, "to", static_cast<float>(st.from + 5)));
            st.nearEnd = String(s, "nearEnd", "-z");
            st.flight1Side = String(s, "flight1Side", "+x");
            st.flightWidth = Number(s, "flightWidth", 1.2f);
            st.riser = Number(s, "riser", 0.2f);
            st.tread = Number(s, "tread", 0.28f);
            // Both counts are taken or neither: a list that is not exactly two numbers leaves the
            // defaults. This has to come before the landing, whose default height uses risers1.
            const auto risers = s.find("risers");
            if (risers != s.end() && risers->is_array() && risers->size() == 2 && (*risers)[0].is_number() &&
                (*risers)[1].is_number()) {
                st.risers1 = std::max(1, (*risers)[0].get<int>());
                st.risers2 = std::max(1, (*risers)[1].get<int>());
            }
            const auto landing = s.find("landing");
            if (landing != s.end() && landing->is_object()) {
                st.landingDepth = Number(*landing, "depth", st.landingDepth);
                // Unless given, the landing lies at the top of the first flight: from 0 with 12
                // risers of 0.2 puts it at 2.4.
                st.landingY = Number(*landing, "y", static_cast<float>(st.from) + st.riser * st.risers1);
            }
            // The hole in the slab is the whole footprint unless slabOpening brings its own rect.
            st.opening = st.footprint;
            const auto opening = s.find("slabOpening");
            if (opening != s.end() && opening->is_object()) ReadRect(*opening, "rect", st.opening);
            st.lowerRoom = String(s, "lowerRoom");
            st.upperRoom = String(s, "upperRoom");
            if (const auto b = s.find("bottom"); b != s.end()) ReadVec3(*b, "pos", st.bottom);
            if (const auto t = s.find("top"); t != s.end()) ReadVec3(*t, "pos", st.top);
            out.stairs.push_back(st);
        }
    }

    void Objects(const json& root) {
        for (const json& o : Array(root, "objects")) {
            HouseLayout::Object obj;
            obj.id = String(o, "id");
            obj.kind = String(o, "kind");
            // Skipped before the position is checked, so a reference without one is not counted as
            // a problem.
            if (obj.kind == "ref") continue; // points at a door listed with the doors
            if (!ReadVec3(o, "pos", obj.pos)) {
                Problem("object " + obj.id + " has no position");
                continue;
            }
            ReadVec3(o, "size", obj.size);
            ReadVec3(o, "rot", obj.rot);
            obj.storey = Storey(o);
            obj.room = String(o, "room");
            // value() throws on anything that is not an object; the position read above has
            // already ruled that out.
            obj.blocksFloor = o.value("blocksFloor", false);
            obj.wallMounted = o.value("wallMounted", false);
            // The mere presence of one of these keys is enough; their values are not looked at.
            for (const char* key : {"lampOf", "parent", "drain", "chains"})
                if (o.contains(key)) obj.drivenByPuzzle = true;
            if (const auto c = o.find("classes"); c != o.end() && c->is_array())
                for (const json& name : *c)
                    if (name.is_string()) obj.classes.push_back(name.get<std::string>());
            out.objects.push_back(obj);
        }
    }

    void Lights(const json& root) {
        for (const json& l : Array(root, "lights")) {
            HouseLayout::Light light;
            light.id = String(l, "id");
            if (!ReadVec3(l, "pos", light.pos)) {
                Problem("light " + light.id + " has no position");
                continue;
            }
            light.storey = Storey(l);
            light.room = String(l, "room");
            ReadVec3(l, "colour", light.colour);
            light.intensity = std::max(0.0f, Number(l, "intensity", 1.0f));
            light.range = std::max(0.1f, Number(l, "range", 7.0f));
            const auto flicker = l.find("flicker");
            if (flicker != l.end() && flicker->is_object()) {
                light.flickers = true;
                light.flickerSpeed = std::max(0.0f, Number(*flicker, "speed", 1.0f));
                light.flickerDepth = std::clamp(Number(*flicker, "depth", 0.2f), 0.0f, 1.0f);
            }
            // Ownership is recognised by the words "child of" in the free-text note, so rewording
            // a note in the data can change how its light is treated.
            light.ownedByObject = String(l, "note").find("child of") != std::string::npos;
            out.lights.push_back(light);
        }
    }

    void Masses(const json& root) {
        for (const json& m : Array(root, "massing")) {
            HouseLayout::Block block;
            if (!ReadRect(m, "rect", block.rect)) {
                Problem("a massing block without a rect is left out");
                continue;
            }
            block.storey = Storey(m);
            block.what = String(m, "what");
            out.blocks.push_back(block);
        }
        for (const json& w : Array(root, "wallOverrides")) {
            HouseLayout::WallOverride o;
            // contains() must come first: indexing a const json object with a key it lacks is
            // undefined behaviour.
            if (!w.contains("from") || !w.contains("to") || !ReadVec2(w["from"], o.from) ||
                !ReadVec2(w["to"], o.to)) {
                Problem("a wall override without its ends is left out");
                continue;
            }
            o.storey = Storey(w);
            o.kind = String(w, "kind");
            out.wallOverrides.push_back(o);
        }
    }

    // Everything here is optional. Waypoints without a position, and hints lacking a position or a
    // rotation, are dropped without being counted as problems.
    void People(const json& root) {
        if (const auto player = root.find("player"); player != root.end() && player->is_object()) {
            if (const auto start = player->find("start"); start != player->end() && start->is_object()) {
                ReadVec3(*start, "pos", out.playerStart);
                glm::vec3 rot{0.0f};
                ReadVec3(*start, "rot", rot);
                out.playerYaw = rot.y;
            }
        }
        if (const auto monster = root.find("monster"); monster != root.end() && monster->is_object()) {
            for (const json& w : Array(*monster, "waypoints")) {
                HouseLayout::Waypoint wp;
                wp.id = String(w, "id");
                wp.room = String(w, "room");
                if (ReadVec3(w, "pos", wp.pos)) out.waypoints.push_back(wp);
            }
        }
        if (const auto cameras = root.find("cameras"); cameras != root.end() && cameras->is_object()) {
            CollectPositions(*cameras, out.cameraPoints);
            for (const json& h : Array(*cameras, "hints")) {
                HouseLayout::View v;
                v.name = String(h, "name");
                v.target = String(h, "target");
                if (ReadVec3(h, "pos", v.pos) && ReadVec3(h, "rot", v.rot)) out.hints.push_back(v);
            }
        }
    }

    // A clue is stored even when it has no usable answer; its answer list is then empty, so check
    // that before indexing.
    void Codes(const json& root) {
        const auto codes = root.find("codes");
        if (codes == root.end() || !codes->is_object()) return;
        for (const auto& [name, c] : codes->items()) {
            if (!c.is_object()) continue;
            HouseLayout::Clue clue;
            clue.code = name;
            clue.objectId = String(c, "clue");
            clue.text = String(c, "clueText");
            // In an array, entries that are not numbers are skipped and later ones move up. In an
            // object, reading stops at the first missing number: keys "0", "1" and "3" give two
            // counts.
            if (const auto a = c.find("answer"); a != c.end()) {
                if (a->is_array()) {
                    for (const json& v : *a)
                        if (v.is_number()) clue.answer.push_back(v.get<int>());
                } else if (a->is_object()) {
                    // Counts per valve, keyed by the valve's number.
                    for (int i = 0; a->contains(std::to_string(i)) && (*a)[std::to_string(i)].is_number();
                         ++i)
                        clue.answer.push_back((*a)[std::to_string(i)].get<int>());
                }
            }
            out.clues.push_back(clue);
        }
    }
};

} // namespace

// A root that is not an object yields an empty layout with one problem, so callers should look at
// `problems` as well as at the lists.
HouseLayout HouseLayout::Parse(const json& root) {
    HouseLayout layout;
    if (!root.is_object()) {
        ++layout.problems;
        engine::core::Log::Warning("HOUSE: the layout is not a JSON object");
        return layout;
    }
    Reader reader{layout};
    reader.Rooms(root);
    reader.Doors(root);
    reader.Stairs(root);
    reader.Objects(root);
    reader.Lights(root);
    reader.Masses(root);
    reader.People(root);
    reader.Codes(root);
    for (const json& s : Array(root, "storeys"))
        if (s.is_object() && s.contains("y") && s["y"].is_number())
            layout.storeys.push_back(s["y"].get<int>());
    // Without usable storeys in the data, the rooms supply them, which is why this follows Rooms.
    if (layout.storeys.empty())
        for (const Room& r : layout.rooms)
            layout.storeys.push_back(r.storey);
    // unique() only removes neighbouring duplicates, so the sort must come first: 5, 0, 5 becomes
    // 0, 5.
    std::sort(layout.storeys.begin(), layout.storeys.end());
    layout.storeys.erase(std::unique(layout.storeys.begin(), layout.storeys.end()), layout.storeys.end());
    return layout;
}

// Names are not checked for uniqueness, so the first match in file order wins. The pointer leads
// into `rooms` and lasts only as long as that vector is neither changed nor destroyed; the other
// lookups work the same way.
const HouseLayout::Room* HouseLayout::FindRoom(const std::string& name) const {
    for (const Room& r : rooms)
        if (r.name == name) return &r;
    return nullptr;
}

const HouseLayout::Object* HouseLayout::FindObject(const std::string& id) const {
    for (const Object& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

const HouseLayout::Door* HouseLayout::FindDoor(const std::string& name) const {
    for (const Door& d : doors)
        if (d.name == name) return &d;
    return nullptr;
}

// The storey must match exactly, and no height is compared. Where two rooms of a storey both
// contain the point, the one listed first is returned; outside every room the result is null.
const HouseLayout::Room* HouseLayout::RoomAt(int storey, float x, float z) const {
    for (const Room& r : rooms)
        if (r.storey == storey && r.rect.Contains(x, z)) return &r;
    return nullptr;
}

} // namespace scripts::general
