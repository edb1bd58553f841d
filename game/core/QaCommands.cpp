/*
 * Carries out script commands that place the player, hand out and use items, and request pictures.
 * Run picks a handler, which returns nullopt on success or an error text. Names go through
 * Resolve, and those that lead nowhere through UnknownName or UnknownItem. Face and Goto end in
 * Look, which turns the body and the camera. Use cannot finish in one call: it queues jobs stamped
 * with a number of frame_, and BeginFrame runs them as that counter reaches them.
 */
#include "game/core/QaCommands.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryItemObj.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemDatabase.h"
#include "game/player/Player.h"
#include "game/player/TakeableObj.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

namespace scripts::general {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::input::PointerEvent;
using engine::input::ScriptOp;

namespace {
// 180 / pi: atan2 answers in radians, while the angles set below are in degrees.
constexpr float kRadToDeg = 57.29578f;
constexpr float kStandOff = 1.3f; // metres in front of a thing that `goto` stands
} // namespace

namespace {

/// Every object of the loaded scenes (the survivors first), depth first.
void ForEachObject(const std::function<bool(GameObject&)>& visit) {
    bool more = true;
    // Once a visit answers false, `more` stays false and the && skips every later visit, so a
    // search that has its answer is not overwritten by a later match, in this scene or the next.
    const auto guarded = [&](GameObject& go) { return more = more && visit(go); };
    SceneManager::persistentScene().ForEachObject(guarded);
    if (engine::core::Scene* scene = SceneManager::activeScene(); scene && more) scene->ForEachObject(guarded);
}

/// Letters to change, add or drop to turn `a` into `b`, ignoring case.
size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the usual edit-distance table is enough: after round i, row[j] is the distance
    // from the first i letters of `a` to the first j letters of `b`. "key" against "Keys" ends at
    // 1, for the added s.
    std::vector<size_t> row(b.size() + 1);
    // From an empty `a`, reaching j letters takes j additions.
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The cell up and to the left is about to be overwritten, so it is kept apart; it is the
        // cost before the two current letters are compared.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

/// " (did you mean "A" or "B"?)" for the known names closest to `name`, or nothing when none is close.
std::string Suggest(const std::string& name, const std::vector<std::string>& known) {
    // Short names may differ by 2 letters, longer ones by a third of their length: a 12-letter
    // name allows 4.
    const size_t limit = std::max<size_t>(2, name.size() / 3);
    std::vector<std::pair<size_t, std::string>> close;
    for (const std::string& k : known) {
        const size_t d = EditDistance(name, k);
        // Several objects can share a name, so a name already in the list is not offered twice.
        if (d <= limit && std::none_of(close.begin(), close.end(), [&](const auto& c) { return c.second == k; }))
            close.push_back({d, k});
    }
    // Stable, so names at equal distance stay in the order they were gathered.
    std::stable_sort(close.begin(), close.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (close.empty()) return {};
    std::string out = " (did you mean \"" + close[0].second + "\"";
    // At most three names are shown, with "or" before the last one: "A", "B" or "C".
    for (size_t i = 1; i < close.size() && i < 3; ++i) out += (i + 1 == close.size() || i == 2 ? " or \"" : ", \"") + close[i].second + "\"";
    return out + "?)";
}

std::vector<std::string> ItemNames() {
    std::vector<std::string> names;
    for (const auto* item : objects::ItemDatabase::Shared().All())
        if (item) names.push_back(item->analyticName);
    return names;
}

} // namespace

GameObject* QaCommands::Resolve(const std::string& name) {
    // Things in the house first: an inactive object of that name (a close-up model, a hidden key) only
    // when nothing shown carries the name.
    GameObject* found = nullptr;
    // Answering false at the first shown match ends the walk, so among objects of equal name the
    // first in walking order wins.
    ForEachObject([&](GameObject& go) {
        if (go.GetName() == name && go.activeInHierarchy()) found = &go;
        return found == nullptr;
    });
    if (found) return found;
    std::vector<engine::core::Component*> all;
    SceneManager::CollectComponents(all, true);
    for (engine::core::Component* c : all)
        if (c->ClassName() == name) return &c->gameObject();
    std::vector<objects::TakeableObj*> items;
    SceneManager::FindObjectsOfType(items, true);
    for (objects::TakeableObj* t : items)
        if (t->itemInfo && t->itemInfo->analyticName == name) return &t->gameObject();
    // Reached when no shown object, component class or lying item matched; callers take a null
    // result as an unknown name.
    return SceneManager::FindObject(name);
}

std::string QaCommands::UnknownName(const std::string& command, const std::string& name) {
    // Suggestions come from the kinds of names Resolve accepts, but hidden objects are left out,
    // so a hint does not lead a script to something that is not shown.
    std::vector<std::string> known;
    ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy()) known.push_back(go.GetName());
        return true;
    });
    std::vector<engine::core::Component*> all;
    SceneManager::CollectComponents(all, false);
    for (engine::core::Component* c : all) known.push_back(std::string(c->ClassName()));
    for (std::string& item : ItemNames()) known.push_back(std::move(item));
    return command + ": no object, component class or item is named \"" + name + "\"" + Suggest(name, known);
}

std::string QaCommands::UnknownItem(const std::string& command, const std::string& item) {
    const std::vector<std::string> names = ItemNames();
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    // A close match replaces the full list; the list is printed only when nothing is close enough
    // to suggest.
    const std::string hint = Suggest(item, names);
    return command + ": no item named \"" + item + "\"" + (hint.empty() ? " (items: " + list + ")" : hint);
}

glm::vec3 QaCommands::Centre(const GameObject& object) {
    if (const auto* collider = object.GetComponentInChildren<engine::physics::Collider>(true)) {
        const auto b = collider->bounds();
        // Bounds of zero size in all three axes say nothing about where the thing is, so the
        // object's own position is used. A collider that is flat in one axis still counts.
        if (b.size() != glm::vec3(0.0f)) return b.center();
    }
    return object.transform().position();
}

glm::vec3 QaCommands::LookPoint(const GameObject& object) {
    // An item lying on a table is looked at half way up its upper half, not where the table top cuts
    // through its middle.
    if (object.GetComponent<objects::TakeableObj>())
        if (const auto* collider = object.GetComponentInChildren<engine::physics::Collider>(true)) {
            const auto b = collider->bounds();
            // Half the height reaches the top from the middle, so a quarter is half way up the
            // upper half: with the middle at 1.0 and a height of 0.4, the point is at 1.1.
            if (b.size() != glm::vec3(0.0f)) return b.center() + glm::vec3(0.0f, b.size().y * 0.25f, 0.0f);
        }
    return Centre(object);
}

void QaCommands::Look(const glm::vec3& target) {
    player::Player* p = player::Player::get();
    // Without a player or a camera this does nothing and reports nothing, so callers that owe the
    // script an error check for the player first.
    if (!p || !p->cam) return;
    const glm::vec3 eye = p->cam->transform().position();
    const glm::vec3 d = target - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Yaw is measured from +z towards +x: a target straight along +x gives 90.
    const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    // The sign is turned because a positive pitch looks down: a target 1 m below the eye and 1 m
    // away gives +45. The limit of 64 degrees either way means that something almost overhead or
    // underfoot is not quite centred.
    const float pitch = std::clamp(-std::atan2(d.y, flat) * kRadToDeg, -64.0f, 64.0f);
    // The body takes only the yaw and stays upright; the camera takes only the pitch, relative to
    // its parent.
    p->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    p->cam->transform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

std::optional<std::string> QaCommands::Run(const engine::input::ScriptCommand& c) {
    // Arguments are read with at(), so a command with too few of them throws instead of returning
    // an error text; their number must be settled before Run is called.
    switch (c.op) {
    case ScriptOp::Teleport: return Teleport(c);
    case ScriptOp::Face: return Face(c.names.at(0));
    case ScriptOp::Goto: return Goto(c.names.at(0));
    case ScriptOp::Give: return Give(c.names.at(0));
    case ScriptOp::Use: return Use(c.names.at(0), c.names.at(1));
    case ScriptOp::Screenshot: return Screenshot(c.names.at(0));
    default: return "not a QA command: " + c.text;
    }
}

std::optional<std::string> QaCommands::Teleport(const engine::input::ScriptCommand& c) {
    player::Player* p = player::Player::get();
    if (!p) return std::string("teleport: there is no player in this scene");
    const auto& n = c.numbers;
    // The numbers are x, y, z, then an optional yaw and an optional pitch. The position is that of
    // the body's origin, not of its feet, and it is taken as given, with no search for floor.
    p->transform().SetPosition({static_cast<float>(n.at(0)), static_cast<float>(n.at(1)), static_cast<float>(n.at(2))});
    // A yaw or pitch that is left out keeps its present value.
    if (n.size() > 3) p->transform().SetEulerAngles({0.0f, static_cast<float>(n[3]), 0.0f});
    if (n.size() > 4 && p->cam) p->cam->transform().SetLocalEulerAngles({static_cast<float>(n[4]), 0.0f, 0.0f});
    engine::physics::Physics::SyncTransforms();
    return std::nullopt;
}

std::optional<std::string> QaCommands::Face(const std::string& name) {
    // Checked here because Look would return silently and the script would take the command as
    // done.
    if (!player::Player::get()) return std::string("face: there is no player in this scene");
    GameObject* target = Resolve(name);
    if (!target) return UnknownName("face", name);
    Look(LookPoint(*target));
    return std::nullopt;
}

std::optional<std::string> QaCommands::Goto(const std::string& name) {
    player::Player* p = player::Player::get();
    if (!p || !p->cam) return std::string("goto: there is no player in this scene");
    GameObject* target = Resolve(name);
    if (!target) return UnknownName("goto", name);
    const glm::vec3 centre = LookPoint(*target);
    // The body's origin stands above the floor by the capsule's lower half (minus its centre offset).
    const auto* mover = p->gameObject().GetComponent<engine::physics::CharacterController>();
    // A capsule 1.8 high centred on the origin gives 0.9; with its centre raised by 0.9 the origin
    // is at the feet and this gives 0.
    const float pivotAboveFloor = mover ? mover->height * 0.5f - mover->center.y : 0.0f;
    // Eye above origin plus origin above floor: 0.7 + 0.9 puts the eye 1.6 above whatever floor
    // point is tried.
    const float eyeHeight = p->cam->transform().position().y - p->transform().position().y + pivotAboveFloor;
    // Try spots around the thing, the side towards the player first, and take the first on the walkable
    // floor from which the eye sees the thing itself.
    const glm::vec3 from = p->transform().position() - centre;
    // The bearing from the thing to the player, in the same sin/cos convention as the guesses
    // below, so i = 0 tries the player's own side.
    const float start = std::atan2(from.x, from.z);
    // Navigation points lie on the floor, so the walk is measured from the feet and not from the
    // body's origin.
    const glm::vec3 feet = p->transform().position() - glm::vec3(0.0f, pivotAboveFloor, 0.0f);
    // First only spots the player could walk to from where he is (not behind a wall he has not yet crossed)
    // and that see the thing, then any that see it, then any floor beside it.
    for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 16; ++i) {
        // 0.3927 is 22.5 degrees in radians. The integer division makes the bearings fan out in
        // pairs: 0, +22.5, -22.5, +45, -45 and so on up to +180 at i = 15, which closes the
        // circle.
        const float a = start + (i % 2 ? 1.0f : -1.0f) * static_cast<float>((i + 1) / 2) * 0.3927f;
        // At each bearing the usual 1.3 m is tried first, then 0.91 m for tight places, then 2.08
        // m for when the near floor is taken.
        for (float reach : {kStandOff, kStandOff * 0.7f, kStandOff * 1.6f}) {
            const glm::vec3 guess = centre + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * reach;
            engine::nav::NavMeshHit hit;
            // The floor is looked for around a height 1 m below the look point, since the thing
            // may lie on furniture or hang on a wall.
            if (!engine::nav::NavMesh::SamplePosition({guess.x, centre.y - 1.0f, guess.z}, 2.0f, hit)) continue;
            const glm::vec3 eye = hit.position + glm::vec3(0.0f, eyeHeight, 0.0f);
            if (std::abs(hit.position.y - (centre.y - 1.0f)) > 2.2f) continue; // another storey
            // The floor must be where we asked, not the nearest edge beside some furniture.
            if (glm::length(glm::vec2(hit.position.x - guess.x, hit.position.z - guess.z)) > 0.35f) continue;
            // Room for the body: nothing solid where it would stand (a box pushed aside, a crate).
            std::vector<engine::physics::Collider*> inTheWay;
            // The sphere covers heights from 0.28 to 0.92 m above the floor, so a rug or a low
            // sill does not count as an obstacle.
            engine::physics::Physics::OverlapSphere(hit.position + glm::vec3(0.0f, 0.6f, 0.0f), 0.32f, inTheWay);
            const bool blocked = std::any_of(inTheWay.begin(), inTheWay.end(), [&](engine::physics::Collider* c) {
                // Triggers do not stop a body, and the player's own collider must not rule out the
                // place where he already stands.
                return !c->isTrigger && &c->gameObject() != &p->gameObject();
            });
            if (blocked) continue;
            if (pass == 0) {
                engine::nav::NavMeshPath walk;
                // A path that ends short of the spot is refused as well: only Complete means that
                // he can get there.
                if (!engine::nav::NavMesh::CalculatePath(feet, hit.position, engine::nav::NavMesh::kAllAreas, walk) ||
                    walk.status != engine::nav::PathStatus::Complete)
                    continue;
            }
            engine::physics::RaycastHit ray;
            const glm::vec3 d = centre - eye;
            // The ray runs half a metre past the look point so that it can reach a surface lying
            // behind it. A ray that hits nothing counts as a clear view. A hit counts as the thing
            // itself when the collider belongs to a part of it or to one of its parents; anything
            // else hides it. The last pass skips this test.
            if (pass < 2 && engine::physics::Physics::Raycast(eye, glm::normalize(d), ray, glm::length(d) + 0.5f) &&
                ray.collider &&
                !ray.collider->gameObject().transform().IsChildOf(target->transform()) &&
                !target->transform().IsChildOf(ray.collider->gameObject().transform()))
                continue;
            // Nothing is moved until a spot has passed every test, so a failed goto leaves the
            // player where he was.
            p->transform().SetPosition(hit.position + glm::vec3(0.0f, pivotAboveFloor, 0.0f));
            engine::physics::Physics::SyncTransforms();
            // Look measures from the camera's present position, so it must come after the move.
            Look(centre);
            return std::nullopt;
        }
    }
    return "goto: no place on the floor in front of " + name;
}

std::optional<std::string> QaCommands::Give(const std::string& item) {
    // The item comes from the database, so it need not lie anywhere in the house; the name is
    // checked before the inventory.
    const auto* info = objects::ItemDatabase::Shared().Find(item);
    if (!info) return UnknownItem("give", item);
    auto* inventory = objects::InventoryManager::get();
    if (!inventory) return std::string("give: there is no inventory in this scene");
    inventory->AppendItem(info);
    return std::nullopt;
}

std::optional<std::string> QaCommands::Use(const std::string& item, const std::string& targetName) {
    auto* inventory = objects::InventoryManager::get();
    player::Player* p = player::Player::get();
    if (!inventory || !p || !p->cam) return std::string("use: there is no player with an inventory here");
    const auto* info = objects::ItemDatabase::Shared().Find(item);
    if (!info) return UnknownItem("use", item);
    GameObject* target = Resolve(targetName);
    if (!target) return UnknownName("use", targetName);
    std::vector<objects::InventoryItemObj*> slots;
    SceneManager::FindObjectsOfType(slots, false);
    objects::InventoryItemObj* slot = nullptr;
    for (auto* s : slots)
        if (s->item() == info) slot = s;
    if (!slot) return "use: " + item + " is not carried";
    // The panel is only toggled when it is not out; toggling an open one would put the slots away.
    const bool open = inventory->StateIs(objects::InventoryState::Visible);
    if (!open) inventory->ToggleInventoryVisible();
    // The drag starts once the panel has slid out (or has come back from a peek), from where the slot is
    // then, towards where the thing shows on screen then.
    engine::core::Ref<objects::InventoryItemObj> slotRef(slot);
    engine::core::Ref<GameObject> targetRef(target);
    // An open panel needs 2 frames, a closed one 40 to slide out. Called at frame 100 with the
    // panel open, the press falls on 102, the moves on 103 to 122 and the release on 123.
    const int start = frame_ + (open ? 2 : 40);
    pending_.push_back({start, [this, slotRef, targetRef, start] {
        player::Player* pl = player::Player::get();
        // If anything has vanished by now the drag is dropped before the press, so no pointer is
        // left held down.
        if (!slotRef || !targetRef || !pl || !pl->cam) return;
        const auto* rect = slotRef->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) return;
        const glm::vec2 from = rect->screenRect().center();
        const glm::vec3 to3 = pl->cam->WorldToScreenPoint(Centre(*targetRef));
        const glm::vec2 to{to3.x, to3.y};
        auto feed = [](PointerEvent::Phase phase, glm::vec2 at) {
            PointerEvent e;
            e.phase = phase;
            e.position = at;
            e.id = 0;
            engine::input::Input::FeedPointer(e);
        };
        feed(PointerEvent::Phase::Down, from);
        constexpr int kSteps = 20;
        for (int i = 1; i <= kSteps; ++i) {
            // Equal steps along a straight line: i = 10 is half way, and i = 20 is exactly `to`,
            // where the release follows.
            const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / kSteps);
            // The point and `feed` are copied into the job because this function's locals are gone
            // when it runs.
            pending_.push_back({start + i, [feed, at] { feed(PointerEvent::Phase::Move, at); }});
        }
        pending_.push_back({start + kSteps + 1, [feed, to] { feed(PointerEvent::Phase::Up, to); }});
    }});
    const glm::vec3 ahead = p->cam->WorldToScreenPoint(Centre(*target));
    if (ahead.z <= 0.0f) return "use: " + targetName + " is behind the camera";
    return std::nullopt;
}

std::optional<std::string> QaCommands::Screenshot(const std::string& file) {
    // Success means only that the request was accepted, not that the file has been written.
    if (!engine::render::Screenshot::Request(file)) return "screenshot: no picture is drawn in this run (" + file + ")";
    return std::nullopt;
}

void QaCommands::BeginFrame() {
    ++frame_;
    // Only the front job is looked at, so the queue relies on being in frame order; a job queued
    // behind a later one waits for it.
    while (!pending_.empty() && pending_.front().frame <= frame_) {
        // The job is taken off the queue before it runs because it may add jobs itself, as the
        // start of a drag does. The last one leaves before running too, so busy() is already false
        // during the release.
        auto run = std::move(pending_.front().run);
        pending_.pop_front();
        run();
    }
}

} // namespace scripts::general
