/*
 * Builds the doors, code pads and puzzle objects of the house from the layout JSON and connects
 * each component to the objects it works on. BuildPuzzles runs Doors, Pads and Furnishings in that
 * order, because the later steps look up in `named` what the earlier ones stored: the corridor
 * digits hang on their door's leaf, the grating receives its crates and the exit lock receives its
 * two leaves. Doors the monster may use also get a trigger volume and, unless their rule is
 * "always", a navigation gate. WirePuzzles is a separate step because the exit key is laid with
 * the items.
 */
#include "game/puzzles/PuzzlesBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAreaVolume.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/TextMesh.h"
#include "game/core/HouseBuild.h"
#include "game/monster/MonsterBuilder.h"
#include "game/monster/Vesk.h"
#include "game/monster/VeskDoorGates.h"
#include "game/monster/VeskDoorOpener.h"
#include "game/inventory/ItemDatabase.h"
#include "game/puzzles/AltarActionable.h"
#include "game/puzzles/AltarDoor.h"
#include "game/puzzles/AltarInteractable.h"
#include "game/puzzles/BathroomValve.h"
#include "game/puzzles/BathroomValveLayout.h"
#include "game/player/ObjectHintLight.h"
#include "game/ui/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "game/puzzles/AltarDoorLeverDigit.h"
#include "game/puzzles/AltarDoorLeverInteractable.h"
#include "game/puzzles/AlterDoorButton.h"
#include "game/puzzles/AtticDoorActionable.h"
#include "game/puzzles/AtticDoorInteractable.h"
#include "game/puzzles/BathroomDoor.h"
#include "game/puzzles/BrainWeights.h"
#include "game/puzzles/EasterEgg.h"
#include "game/puzzles/JailDoor.h"
#include "game/puzzles/KitchenDoorFirstActionable.h"
#include "game/puzzles/KitchenDoorFirstInteractable.h"
#include "game/puzzles/KitchenDoorSecond.h"
#include "game/puzzles/LastDoorActionable.h"
#include "game/puzzles/LastDoorInteractable.h"
#include "game/puzzles/LibraryDoorFirstActionable.h"
#include "game/puzzles/LibraryDoorFirstInteractable.h"
#include "game/puzzles/LibraryDoorSecond.h"
#include "game/puzzles/LibraryKaminFire.h"
#include "game/puzzles/LibraryValve.h"
#include "game/puzzles/LibraryWardrobeDoor.h"
#include "game/puzzles/LibraryWardrobeDoorManager.h"
#include "game/puzzles/MorgueDoor.h"
#include "game/puzzles/MorgueLever.h"
#include "game/puzzles/RedButton.h"
#include "game/puzzles/SecretCorridorDoorDigit.h"
#include "game/puzzles/SecretCorridorDoorManager.h"
#include "game/puzzles/SleepRoomBox.h"
#include "game/puzzles/SleepRoomDoor.h"
#include "game/puzzles/SleepRoomHatchActionable.h"
#include "game/puzzles/SleepRoomHatchInteractable.h"
#include "game/puzzles/SofaRoomDoor.h"
#include "game/puzzles/SofaRoomDoorManager.h"
#include "game/puzzles/SofaRoomSecretDoor.h"
#include "game/puzzles/SofaRoomSecretDoorManager.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>

namespace scripts::objects {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::SceneManager;
using engine::render::Material;
using engine::render::MeshRenderer;
using engine::render::Primitives;
using nlohmann::json;

namespace {

/// The member `key` of a layout object, or null when it has none (a layout may leave any part out).
const json& Get(const json& j, const char* key) {
    // One shared null value outlives the call, so a missing key still gives a valid reference.
    // Calls can therefore be nested: in Get(Get(codes, "altarPin"), "answer") a missing "altarPin"
    // makes the outer call return null as well. A found member is a reference into `j`, so `j`
    // must outlive it.
    static const json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

glm::vec3 Vec(const json& j, glm::vec3 fallback = glm::vec3(0.0f)) {
    // Anything but an array of at least three entries gives the fallback, and entries past the
    // third are ignored. The entries themselves are not checked: a string among them makes get
    // throw.
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

float Num(const json& j, const char* key, float fallback) {
    // On a null value find returns end, so Num may be given the result of a failed Get and answers
    // with the fallback. A member of the wrong type, such as a number written as a string, gives
    // the fallback too.
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Makes a new material on each call; sharing comes from the Palette that keeps the result. The
// texture is passed by pointer so that null can mean a plain colour, and it is only read during
// the call.
std::shared_ptr<Material> Paint(glm::vec4 color, engine::render::ProceduralTextures::Kind* texture = nullptr,
                                glm::vec4 emission = glm::vec4(0.0f)) {
    auto m = std::make_shared<Material>();
    m->color = color;
    if (texture) m->mainTexture = engine::render::ProceduralTextures::Get(*texture);
    // Only red, green and blue decide whether the material glows; alpha is left out. The blood's
    // {0.12, 0, 0, 1} sums to 0.12 and glows, while the default of zeros leaves emission off.
    if (emission.x + emission.y + emission.z > 0.0f) {
        m->EnableKeyword("_EMISSION");
        m->SetColor("_EmissionColor", emission);
    }
    return m;
}

/// The look of the house's moving parts, shared between all of them.
struct Palette {
    // Objects hold these same instances, so changing one material's colour at run time changes
    // each object painted with it. A part that needs a look of its own calls Paint instead, as the
    // brain on the scales does.
    std::shared_ptr<Material> wood, darkWood, iron, brass, red, green, bone, blood, paper, stone;
    Palette() {
        // The texture kinds are named locals because Paint takes their address.
        auto planks = engine::render::ProceduralTextures::Kind::WoodPlanks;
        auto metal = engine::render::ProceduralTextures::Kind::Metal;
        auto rust = engine::render::ProceduralTextures::Kind::Rust;
        auto stoneKind = engine::render::ProceduralTextures::Kind::Stone;
        wood = Paint({0.42f, 0.28f, 0.18f, 1}, &planks);
        darkWood = Paint({0.22f, 0.14f, 0.09f, 1}, &planks);
        iron = Paint({0.35f, 0.33f, 0.32f, 1}, &rust);
        brass = Paint({0.62f, 0.48f, 0.22f, 1}, &metal);
        red = Paint({0.5f, 0.05f, 0.04f, 1}, nullptr, {0.9f, 0.05f, 0.03f, 1});
        green = Paint({0.1f, 0.5f, 0.12f, 1}, nullptr, {0.1f, 0.9f, 0.15f, 1});
        bone = Paint({0.82f, 0.78f, 0.68f, 1});
        blood = Paint({0.35f, 0.01f, 0.01f, 1}, nullptr, {0.12f, 0.0f, 0.0f, 1});
        paper = Paint({0.85f, 0.8f, 0.65f, 1});
        stone = Paint({0.45f, 0.43f, 0.4f, 1}, &stoneKind);
    }
};

GameObject& Make(GameObject& parent, const std::string& name, glm::vec3 worldPos, glm::vec3 worldEuler = {}) {
    GameObject& go = SceneManager::CreateObject(name, &parent.transform());
    // Position and rotation are set in world space after parenting, so layout coordinates can be
    // used as they are under a moved or turned parent. The default rotation is zero in the world,
    // which means that a child does not take over its parent's turn at this point; it only follows
    // later movements.
    go.transform().SetPosition(worldPos);
    go.transform().SetEulerAngles(worldEuler);
    return go;
}

/// A box mesh drawn at `offset` in the object's own frame, with a matching collider unless `solid` is false.
void Box(GameObject& go, glm::vec3 size, glm::vec3 offset, const std::shared_ptr<Material>& material, bool solid = true) {
    GameObject& visual = SceneManager::CreateObject(go.GetName() + "Mesh", &go.transform());
    visual.transform().SetLocalPosition(offset);
    visual.AddComponent<MeshRenderer>(Primitives::Box(size, 1.0f), material);
    // The collider goes on `go` and not on the mesh child, so the object that is hit is the one
    // that carries the puzzle's components. It takes the same offset and size as the mesh, which
    // keeps the two aligned.
    if (solid) go.AddComponent<engine::physics::BoxCollider>(offset, size);
}

// State of one build pass. The methods add objects to build.world and read build.layout; `named`
// carries objects from one method to the next. The callbacks left behind in the scene capture Refs
// and plain values, not the Builder, so it can be dropped once the pass is over.
struct Builder {
    general::HouseBuild& build;
    Palette palette;
    // Built objects by layout id, leaf name or a fixed key. Reading a missing key with [] inserts
    // and returns null, so the pointer has to be tested before use.
    std::map<std::string, GameObject*> named;
    /// The doorways the monster may not cross yet (made with the first of them).
    vesk::VeskDoorGates* gates = nullptr;

    GameObject& root() { return build.world; }

    /// The item kind a layout id names ("KitchenKey" → the kitchen key's asset).
    const InventoryItemInfo* Item(const std::string& layoutId) const {
        // Tries the layout object's itemName, then its analyticName, then the id itself. An id
        // that names no layout object goes straight to the last lookup, so a database name can be
        // passed too.
        auto& items = ItemDatabase::Shared();
        if (const json* o = Object(layoutId)) {
            if (const auto* item = items.Find(Get(*o, "itemName").is_string() ? Get(*o, "itemName").get<std::string>() : ""))
                return item;
            if (const auto* item = items.Find(Get(*o, "analyticName").is_string() ? Get(*o, "analyticName").get<std::string>() : ""))
                return item;
        }
        return items.Find(layoutId);
    }
    const InventoryItemInfo* Required(const json& j) const {
        const json& r = Get(j, "requiredItem");
        // Null when the layout gives no item name. The locks compare this pointer with the offered
        // item's, so a lock left with null accepts no real item.
        return r.is_string() ? Item(r.get<std::string>()) : nullptr;
    }
    const json* Object(const std::string& id) const {
        // A linear search in which the first of several equal ids wins. The result points into
        // build.layout and stays valid only while the layout is not changed. A layout without
        // "objects" yields null, since a loop over a null value makes no pass.
        for (const auto& o : Get(build.layout, "objects"))
            if (o.value("id", "") == id) return &o;
        return nullptr;
    }

    /// A hinged leaf: a frame at the hinge turned to the wall, and the turning pivot (which carries the door's
    /// components and its collider) with the leaf's board beside the hinge.
    GameObject& Leaf(GameObject& parent, const json& leaf, float height, const std::shared_ptr<Material>& look) {
        const std::string name = leaf.value("name", "Leaf");
        // The frame takes the wall's yaw and the pivot turns inside it, so a door's angles are
        // local to its wall. For example, with a frameYaw of 90 a pivot at local 0 faces 90 in the
        // world, and TurnDoor to local 80 brings it to 170. Without the frame, each open and
        // closed angle would have to include the wall's direction.
        GameObject& frame = Make(parent, name + "Frame", Vec(Get(leaf, "hinge")), {0, Num(leaf, "frameYaw", 0), 0});
        GameObject& pivot = SceneManager::CreateObject(name, &frame.transform());
        pivot.transform().SetLocalEulerAngles({0, Num(leaf, "closedLocalYaw", 0), 0});
        const float width = Num(leaf, "width", 1.0f);
        // rfind with position 0 is a test for the prefix "-x". The sign puts the board on one side
        // of the hinge: a width of 1.0 with "-x" centres it at x = -0.5, so one edge stays on the
        // pivot's axis and the leaf swings about its edge, not its middle.
        const float side = leaf.value("mesh", "+x").rfind("-x", 0) == 0 ? -1.0f : 1.0f;
        if (look) {
            Box(pivot, {width, height, 0.06f}, {side * width * 0.5f, height * 0.5f, 0}, look);
        } else {
            // A gate of bars: the cell's door, which the player sees and reaches through.
            pivot.AddComponent<engine::physics::BoxCollider>(glm::vec3(side * width * 0.5f, height * 0.5f, 0),
                                                            glm::vec3(width, height, 0.06f));
            // The parts keep raw pointers to `bar` and `rail`, so both meshes must live until
            // Merge has run at the end of this block. Merging leaves a single mesh and renderer
            // for the whole gate.
            std::vector<Primitives::Part> parts;
            auto bar = Primitives::Cylinder(0.018f, height, 8);
            auto rail = Primitives::Box({width, 0.05f, 0.04f});
            // Bars stand 0.12 apart, starting 0.06 from the hinge. A width of 1.0 gives eight of
            // them, at 0.06, 0.18 and so on up to 0.90; the next, at 1.02, would lie beyond the
            // leaf.
            for (float x = 0.06f; x < width; x += 0.12f)
                parts.push_back({bar.get(), glm::translate(glm::mat4(1.0f), {side * x, height * 0.5f, 0})});
            // Three rails join the bars near the floor, at half height and near the top: for a
            // height of 2.1 they sit at 0.1, 1.05 and 2.02.
            for (float y : {0.1f, height * 0.5f, height - 0.08f})
                parts.push_back({rail.get(), glm::translate(glm::mat4(1.0f), {side * width * 0.5f, y, 0})});
            GameObject& bars = SceneManager::CreateObject(name + "Bars", &pivot.transform());
            bars.AddComponent<MeshRenderer>(Primitives::Merge(parts), palette.iron);
        }
        // A handle on both faces.
        GameObject& handle = SceneManager::CreateObject(name + "Handle", &pivot.transform());
        // The handle sits 0.12 in from the free edge. It is 0.14 deep against the board's 0.06, so
        // 0.04 stands out on each face and one mesh serves both sides.
        handle.transform().SetLocalPosition({side * (width - 0.12f), 1.0f, 0});
        handle.AddComponent<MeshRenderer>(Primitives::Box({0.04f, 0.12f, 0.14f}), palette.brass);
        // Stored under the leaf's layout name, which must be unique: a second leaf with the same
        // name replaces the first. Pads relies on this entry to find the corridor door.
        named[name] = &pivot;
        return pivot;
    }

    /// Whether the monster may cross the doorway of `door` now, as the layout's "monster" rule says:
    /// "always"; "never"; or ("afterUnlock", "afterOpen") once the player has opened it, which `opened`
    /// tells. A gated doorway's floor becomes a navigation area of its own that the monster's agent leaves
    /// out until the gate opens.
    std::function<bool()> MonsterGate(const json& door, std::function<bool()> opened) {
        const std::string rule = door.value("monster", "always");
        // An ungated door makes no volume and uses up no navigation area.
        if (rule == "always") return [] { return true; };
        // One VeskDoorGates serves all gated doors and is made with the first of them, so a layout
        // whose doors are all "always" has none.
        if (!gates) gates = &Make(root(), "VeskDoorGates", glm::vec3(0.0f)).AddComponent<vesk::VeskDoorGates>();
        // Numbers follow the count of gates already added: the first gated door gets area 1, the
        // second 2. The Add further down must therefore happen in the same call, or the next door
        // would get the same number.
        const int area = static_cast<int>(gates->gates().size()) + 1;
        if (area > engine::nav::NavMeshGeometry::kMaxArea) {
            // Once the areas run out the door is left ungated: the monster may cross it from the
            // start, whatever its rule says.
            engine::core::Log::Warning("PUZZLES: no navigation area left for the door " + door.value("name", ""));
            return [] { return true; };
        }
        // The door needs a real "wall" object here. Num answers a null value with its fallback,
        // but value throws on anything that is not an object.
        const auto& wall = Get(door, "wall");
        const float center = Num(door, "center", 0.0f);
        const float at = Num(wall, "at", 0.0f);
        // The storey value is used directly as the floor's y and read as a whole number; no storey
        // height is multiplied in.
        const float floor = static_cast<float>(door.value("storey", 0));
        // With axis "x" the wall stands at a fixed x: `at` is then the x coordinate and `center`
        // the z along the wall. With another axis the two change places, and so do depth and width
        // in the volume's size below.
        const bool alongX = wall.value("axis", "x") == "x";
        // Deeper than the doorway's opener volume plus the monster's girth, so that the monster stopped at
        // the gate never stands in the opener.
        const float depth = 2.0f * (1.2f + 0.5f);
        // The added 0.2 lets the area overlap each side of the doorway by 0.1, so no uncovered
        // strip of floor remains beside it.
        const float width = Num(door, "width", 1.0f) + 0.2f;
        GameObject& volume = Make(root(), door.value("name", "Door") + "VeskGate",
                                  alongX ? glm::vec3(at, floor, center) : glm::vec3(center, floor, at));
        auto& areaVolume = volume.AddComponent<engine::nav::NavMeshAreaVolume>();
        areaVolume.size = alongX ? glm::vec3(depth, 2.0f, width) : glm::vec3(width, 2.0f, depth);
        areaVolume.area = area;
        // "never" is stored as an empty function. Callers that pass {} for `opened` store the same
        // thing under any other gated rule, because they offer no condition that could open the
        // gate.
        const int gate = gates->Add(area, rule == "never" ? std::function<bool()>() : std::move(opened));
        Ref<vesk::VeskDoorGates> ref(gates);
        // Asks the gate each time it is called, so the answer follows the door's state during
        // play. If the gates object has been destroyed the answer is no.
        return [ref, gate] { return ref.Get() && ref->IsOpen(gate); };
    }

    /// The monster's trigger volume in a doorway, running `onEnter` when it walks in (and the doorway's
    /// gate, if it has one, is open).
    void DoorOpener(const json& door, std::vector<std::function<void()>> onEnter, std::function<bool()> opened) {
        // Made before the actions are wrapped because each wrapper keeps a copy. This call also
        // creates the navigation area, so a door with an opener must not call MonsterGate again.
        const std::function<bool()> gate = MonsterGate(door, std::move(opened));
        for (auto& action : onEnter)
            action = [gate, action = std::move(action)] {
                if (gate()) action();
            };
        const auto& wall = Get(door, "wall");
        const float center = Num(door, "center", 0.0f);
        const float at = Num(wall, "at", 0.0f);
        // Half of the volume's height of 2.4, so the box stands on the floor: with storey 0 it
        // spans y 0 to 2.4.
        const float y = static_cast<float>(door.value("storey", 0)) + 1.2f;
        const bool alongX = wall.value("axis", "x") == "x";
        const glm::vec3 pos = alongX ? glm::vec3(at, y, center) : glm::vec3(center, y, at);
        GameObject& volume = Make(root(), door.value("name", "Door") + "VeskOpener", pos);
        volume.SetLayer(2); // the scanner's ray never stops at a doorway volume
        const float width = Num(door, "width", 1.0f);
        auto& trigger = volume.AddComponent<engine::physics::BoxCollider>(
            glm::vec3(0.0f), alongX ? glm::vec3(2.4f, 2.4f, width) : glm::vec3(width, 2.4f, 2.4f));
        // As a trigger the volume reports who enters without blocking the doorway.
        trigger.isTrigger = true;
        volume.AddComponent<vesk::VeskDoorOpener>().actionOnEnter = std::move(onEnter);
    }

    template <class T>
    static std::function<bool()> OpenedFlag(T& door) {
        // Reads the door's own flag at each call and gives false once the door has been destroyed,
        // so the closure may outlive it.
        Ref<T> ref(&door);
        return [ref] { return ref.Get() && ref->isOpened(); };
    }

    template <class T>
    std::function<void()> Opens(T& door) {
        // Calls SetDoorOpened directly and so skips the lock test in the door's Interact. What
        // keeps the monster from opening a door too early is the gate that DoorOpener puts round
        // this action.
        Ref<T> ref(&door);
        return [ref] {
            if (T* d = ref.Get()) d->SetDoorOpened(true);
        };
    }

    void Doors() {
        // Chooses the components by the door's name. "classes" is only tested for presence: an
        // entry without it is skipped completely, with no leaf, opener or gate, and a name that
        // matches no branch builds nothing either.
        for (const auto& door : Get(build.layout, "doors")) {
            const std::string name = door.value("name", "");
            if (!door.contains("classes")) continue;
            const float height = Num(door, "height", 2.1f);
            const glm::vec3 sound = Vec(Get(door, "soundPoint"));
            if (name == "JailDoor") {
                // Doors with a single leaf read leaves[0] without a check, so the layout must list
                // at least one. The null look asks Leaf for the gate of bars.
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, nullptr);
                pivot.SetLayer(2); // bars: the drop ray reaches the red button through them
                pivot.AddComponent<JailDoor>();
                // This door has no opener, so the returned test is not needed; the call is made
                // for the navigation area that keeps the monster out.
                MonsterGate(door, {});
            } else if (name == "KitchenDoorFirst") {
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, palette.wood);
                auto& d = pivot.AddComponent<KitchenDoorFirstInteractable>();
                d.soundPoint = sound;
                // The lock must sit on the same object as the door component, since each finds the
                // other through gameObject().GetComponent.
                pivot.AddComponent<KitchenDoorFirstActionable>().requiredItemInfo = Required(door);
                named["KitchenDoorFirstLock"] = &pivot;
                DoorOpener(door, {Opens(d)}, OpenedFlag(d));
            } else if (name == "KitchenDoorSecond" || name == "BathroomDoor" || name == "LibraryDoorSecond") {
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, palette.wood);
                // The three doors differ only in their subclass; the sound point, the opener and
                // the flag all go through the OneSidedDoor base.
                OneSidedDoor* d = nullptr;
                if (name == "KitchenDoorSecond") d = &pivot.AddComponent<KitchenDoorSecond>();
                else if (name == "BathroomDoor") d = &pivot.AddComponent<BathroomDoor>();
                else d = &pivot.AddComponent<LibraryDoorSecond>();
                d->soundPoint = sound;
                DoorOpener(door, {Opens(*d)}, OpenedFlag(*d));
            } else if (name == "SofaRoomDoubleDoor") {
                // The leaves become children of the manager's object, the arrangement TurnLeaves
                // searches. Each leaf still stands at its own hinge, because Make places it in
                // world space.
                GameObject& managerObject = Make(root(), "SofaRoomDoorManager", Vec(Get(door, "managerPos")));
                auto& manager = managerObject.AddComponent<SofaRoomDoorManager>();
                for (const auto& leaf : Get(door, "leaves")) {
                    auto& pivot = Leaf(managerObject, leaf, height, palette.darkWood);
                    auto& l = pivot.AddComponent<SofaRoomDoor>();
                    // The same key and default as in Leaf, so the closed angle is the pose in
                    // which the leaf is built. With different values the first closing would leave
                    // the door in another place than it started.
                    l.closedAngle = Num(leaf, "closedLocalYaw", 0);
                    l.openedAngle = Num(leaf, "openLocalYaw", 90);
                }
                Ref<SofaRoomDoorManager> ref(&manager);
                // The monster's action goes to the manager instead of a single leaf, and the gate
                // asks the manager whether the pair is open.
                DoorOpener(door, {[ref] {
                               if (auto* m = ref.Get()) m->OpenDoors();
                           }},
                           [ref] { return ref.Get() && ref->isOpen(); });
            } else if (name == "SecretCorridorDoor") {
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, palette.darkWood);
                pivot.AddComponent<SecretCorridorDoorManager>().soundPoint = sound;
                MonsterGate(door, {});
            } else if (name == "LastDoor") {
                std::vector<GameObject*> leaves;
                for (const auto& leaf : Get(door, "leaves")) leaves.push_back(&Leaf(root(), leaf, height, palette.iron));
                // Furnishings hands these two to the exit's lock. The order in the layout decides
                // which leaf is left and which is right, and a missing leaf is stored as null.
                named["doorL"] = leaves.size() > 0 ? leaves[0] : nullptr;
                named["doorR"] = leaves.size() > 1 ? leaves[1] : nullptr;
                MonsterGate(door, {});
            } else if (name == "SleepRoomDoor") {
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, palette.wood);
                auto& d = pivot.AddComponent<SleepRoomDoor>();
                d.soundPoint = sound;
                // No opened test is given, so under a gated rule the gate would receive an empty
                // function; under "always" the monster's action runs each time it walks in.
                DoorOpener(door, {Opens(d)}, {});
            } else if (name == "AltarDoor") {
                const auto& panel = Get(door, "panel");
                GameObject& frame = Make(root(), "AltarDoorFrame", Vec(Get(panel, "pivot")), {0, Num(panel, "frameYaw", 0), 0});
                GameObject& slab = SceneManager::CreateObject("AltarDoorPanel", &frame.transform());
                // The panel's size is held in the slab's local scale round a unit box, so changing
                // the x scale alone makes the panel wider or narrower without a new mesh.
                slab.transform().SetLocalScale({Num(panel, "closedScaleX", 2.22f), height, 0.1f});
                Box(slab, glm::vec3(1.0f), glm::vec3(0.0f), palette.stone);
                auto& d = slab.AddComponent<AltarDoor>();
                d.soundPoint = sound;
                Ref<AltarDoor> ref(&d);
                // Unlike the other openers, this one calls VeskCloseDoor when the monster walks
                // in, while its gate still asks whether the door is open.
                DoorOpener(door, {[ref] {
                               if (auto* a = ref.Get()) a->VeskCloseDoor();
                           }},
                           [ref] { return ref.Get() && ref->isOpen(); });
            } else if (name == "LibraryDoorFirst") {
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, palette.iron);
                auto& d = pivot.AddComponent<LibraryDoorFirstInteractable>();
                d.soundPoint = sound;
                auto& lock = pivot.AddComponent<LibraryDoorFirstActionable>();
                lock.requiredItemInfo = Required(door);
                named["LibraryDoorFirstLock"] = &pivot;
                // The eye set into the scanner and the beam, hidden until the eye is used.
                GameObject& eye = SceneManager::CreateObject("LaserDoorEye", &pivot.transform());
                // On the hall's face of the leaf (its +z side), where the player stands to use the eye.
                eye.transform().SetLocalPosition({0.6f, 1.9f, 0.06f});
                eye.AddComponent<MeshRenderer>(Primitives::Sphere(0.05f), palette.bone);
                // Hidden until OnInteract shows it. It hangs on the pivot and therefore swings
                // with the door afterwards.
                eye.SetActive(false);
                lock.eye = &eye;
                GameObject& laser = SceneManager::CreateObject("LaserBeam", &pivot.transform());
                laser.transform().SetLocalPosition({0.6f, 1.4f, 0.25f});
                // The beam is a unit cube, so this scale is its size. ScanLaser animates x from
                // the 0.02 set here to 0.026, 0.022, 0.04 and finally 0.
                laser.transform().SetLocalScale({0.02f, 1.0f, 0.02f});
                laser.AddComponent<MeshRenderer>(Primitives::Box(glm::vec3(1.0f)), palette.red);
                laser.SetActive(false);
                lock.laser = &laser;
                DoorOpener(door, {Opens(d)}, OpenedFlag(d));
            } else if (name == "SleepRoomHatch") {
                const auto& grating = Get(door, "grating");
                GameObject& go = Make(root(), "SleepRoomGrating", Vec(Get(grating, "pivot")));
                // The offset of half the size places the grating's corner on the pivot: it reaches
                // 0.8 towards -x and 0.8 upwards, and turns about that edge instead of its centre.
                Box(go, {0.8f, 0.8f, 0.05f}, {-0.4f, 0.4f, 0}, palette.iron);
                go.AddComponent<SleepRoomHatchInteractable>();
                go.AddComponent<SleepRoomHatchActionable>().requiredItemInfo = Required(door);
                // Furnishings looks the grating up under this name to give its hatch component the
                // crates, so Doors has to run first.
                named["SleepRoomGrating"] = &go;
                MonsterGate(door, {});
            } else if (name == "AtticDoor") {
                auto& pivot = Leaf(root(), Get(door, "leaves")[0], height, palette.darkWood);
                auto& d = pivot.AddComponent<AtticDoorInteractable>();
                d.soundPoint = sound;
                pivot.AddComponent<AtticDoorActionable>().requiredItemInfo = Required(door);
                named["AtticDoorLock"] = &pivot;
                DoorOpener(door, {Opens(d)}, OpenedFlag(d));
            }
        }
    }

    // Places a box at a layout object's world pose and stores it under its id. A missing object is
    // logged and gives null, so callers test the result before adding components.
    GameObject* Placed(const std::string& id, glm::vec3 size, const std::shared_ptr<Material>& look, bool solid = true) {
        const json* o = Object(id);
        if (!o) {
            engine::core::Log::Warning("PUZZLES: the layout has no object " + id);
            return nullptr;
        }
        GameObject& go = Make(root(), id, Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
        // A size of exactly zero means "take it from the layout", with a cube of 0.2 if the layout
        // has none. Any other size overrides the layout.
        Box(go, size == glm::vec3(0.0f) ? Vec(Get(*o, "size"), glm::vec3(0.2f)) : size, glm::vec3(0.0f), look, solid);
        named[id] = &go;
        return &go;
    }

    GameObject& Digit(const json& o, engine::core::Transform* parent, const std::string& id) {
        // Without a parent the digit hangs under the world root. The pose is set in world space
        // after parenting, so a digit on a door's leaf starts at its layout position and then
        // swings with the leaf.
        GameObject& go = SceneManager::CreateObject(id, parent ? parent : &root().transform());
        go.transform().SetPosition(Vec(Get(o, "pos")));
        go.transform().SetEulerAngles(Vec(Get(o, "rot")));
        Box(go, {0.1f, 0.12f, 0.03f}, glm::vec3(0.0f), palette.brass);
        GameObject& label = SceneManager::CreateObject(id + "Text", &go.transform());
        // The plate is 0.03 deep, so its front face lies at z = -0.015; the label at -0.02 floats
        // 0.005 before it and is not hidden inside.
        label.transform().SetLocalPosition({0, 0, -0.02f});
        // Text reads along the object's local +x, facing -z.
        auto& text = label.AddComponent<engine::render::TextMesh>();
        text.text = "0";
        text.characterSize = 0.09f;
        text.color = {0.1f, 0.05f, 0.02f, 1};
        return go;
    }

    void Pads() {
        const auto& codes = Get(build.layout, "codes");
        // The key must equal the name of the corridor door's leaf in the layout, under which Leaf
        // stored the pivot. If Doors made no such leaf, the whole corridor pad is left out.
        if (GameObject* door = named["SecretCorridorDoorLeaf"]) {
            auto* manager = door->GetComponent<SecretCorridorDoorManager>();
            const auto& answer = Get(Get(codes, "corridorPin"), "answer");
            // Copies at most four digits and stops at a shorter answer, so the remaining places
            // keep the values they had. Without an answer size() is 0 and nothing is copied.
            for (size_t i = 0; i < 4 && i < answer.size(); ++i) manager->code[i] = answer[i].get<int>();
            for (int i = 0; i < 4; ++i) {
                const std::string id = "CorridorDigit" + std::to_string(i);
                const json* o = Object(id);
                if (!o) continue;
                GameObject& go = Digit(*o, &door->transform(), id);
                auto& digit = go.AddComponent<SecretCorridorDoorDigit>();
                // The index comes from the id and not from a running count, so a digit absent from
                // the layout does not shift the places of the others.
                digit.index = i;
                // Finds the label that Digit has just made on the child object.
                digit.digitText = go.GetComponentInChildren<engine::render::TextMesh>();
            }
        }
        if (const json* pad = Object("AltarPad")) {
            GameObject& plate = Make(root(), "AltarPad", Vec(Get((*pad), "pos")), Vec(Get((*pad), "rot")));
            // The plate has no collider, so it cannot catch a ray meant for the digits or the
            // lever in front of it.
            Box(plate, {0.7f, 0.6f, 0.02f}, {0, 0, 0.01f}, palette.darkWood, false);
            // The lamp and the lever are layout objects of their own (older layouts listed them as the pad's parts).
            const auto& parts = Get((*pad), "parts");
            const json* lampSpec = Object("AltarPadLamp");
            const json* leverSpec = Object("AltarLever");
            GameObject& lamp =
                Make(root(), "AltarPadLamp", lampSpec ? Vec(Get(*lampSpec, "pos")) : Vec(Get(parts, "lamp")));
            auto& lampRenderer = lamp.AddComponent<MeshRenderer>(Primitives::Sphere(0.05f), palette.red);
            // Position and rotation fall back separately: a lever without its own object takes its
            // position from the pad's parts and its rotation from the pad.
            GameObject& leverObject =
                Make(root(), "AltarLever", leverSpec ? Vec(Get(*leverSpec, "pos")) : Vec(Get(parts, "lever")),
                     Vec(Get(leverSpec ? *leverSpec : *pad, "rot")));
            Box(leverObject, {0.06f, 0.35f, 0.06f}, {0, 0.15f, 0}, palette.iron);
            auto& lever = leverObject.AddComponent<AltarDoorLeverInteractable>();
            // The lever gets the lamp's renderer together with both materials, so it can show red
            // or green by swapping the material instead of changing a shared one.
            lever.lightObj = &lampRenderer;
            lever.greenLight = palette.green;
            lever.redLight = palette.red;
            lever.itemToDelete = Item("Note");
            const auto& answer = Get(Get(codes, "altarPin"), "answer");
            // Three places here, where the corridor has four; a shorter answer again leaves the
            // rest as they were.
            for (size_t i = 0; i < 3 && i < answer.size(); ++i) lever.code[i] = answer[i].get<int>();
            for (int i = 0; i < 3; ++i) {
                const std::string id = "AltarDigit" + std::to_string(i);
                if (const json* o = Object(id)) {
                    GameObject& go = Digit(*o, nullptr, id);
                    auto& digit = go.AddComponent<AltarDoorLeverDigit>();
                    digit.index = i;
                    digit.digitText = go.GetComponentInChildren<engine::render::TextMesh>();
                }
            }
        }
    }

    void Furnishings() {
        // The red button beyond the bars, pressed with the stick.
        if (GameObject* button = Placed("RedButton", glm::vec3(0.0f), palette.red)) {
            // The lookup can be dereferenced without a test because Placed has just found the same
            // id.
            button->AddComponent<RedButton>().requiredItemInfo = Required(*Object("RedButton"));
            // It starts to pulse when the stick is picked up.
            auto& glow = button->AddComponent<ObjectHintLight>();
            glow.defaultColor = {0.9f, 0.05f, 0.03f, 1.0f};
            glow.targetColor = {0.15f, 0.0f, 0.0f, 1.0f};
            glow.SetEnabled(false);
        }

        // The scales with their beam and the brain that appears on them.
        if (const json* o = Object("Scales")) {
            GameObject& scales = Make(root(), "Scales", Vec(Get(*o, "pos")));
            Box(scales, {0.6f, 0.9f, 0.6f}, {0, 0, 0}, palette.brass);
            auto& weights = scales.AddComponent<BrainWeights>();
            weights.requiredItemInfo = Required(*o);
            // BrainWeights turns this object's local rotation. The beam's mesh is a child at its
            // origin, so the beam tips about its own middle.
            GameObject& line = Make(scales, "ScalesLine", Vec(Get(Get(*o, "parts"), "line")));
            GameObject& beam = SceneManager::CreateObject("ScalesBeam", &line.transform());
            beam.AddComponent<MeshRenderer>(Primitives::Box({0.9f, 0.03f, 0.05f}), palette.brass);
            weights.line = &line.transform();
            GameObject& brain = Make(scales, "ScalesBrain", Vec(Get(Get(*o, "parts"), "brain")));
            brain.AddComponent<MeshRenderer>(Primitives::Sphere(0.1f), Paint({0.75f, 0.45f, 0.5f, 1}));
            // Hidden until BrainWeights accepts the right item and shows it.
            brain.SetActive(false);
            weights.brain = &brain;
        }

        // Wardrobes with leaves: the sofa room's (the way to the hidden corridor) and the library's (the gas
        // valves).
        auto wardrobe = [&](const char* id, auto managerTag, auto leafTag) {
            using Manager = typename decltype(managerTag)::type;
            using LeafT = typename decltype(leafTag)::type;
            // A wardrobe missing from the layout returns before it is stored, which is why the
            // code after the calls tests the `named` entry.
            const json* o = Object(id);
            if (!o) return;
            GameObject& managerObject = Make(root(), id, Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
            // Manager and leaves share one branch of the scene: the manager sits on the parent and
            // the leaves below it, which is where TurnLeaves looks.
            managerObject.AddComponent<Manager>();
            for (const auto& leaf : Get(*o, "leaves")) {
                auto& pivot = Leaf(managerObject, leaf, 2.2f, palette.darkWood);
                auto& l = pivot.AddComponent<LeafT>();
                l.closedAngle = Num(leaf, "closedLocalYaw", 0);
                l.openedAngle = Num(leaf, "openLocalYaw", 90);
            }
            named[id] = &managerObject;
        };
        // The tags only carry a type into the generic lambda, so it can name the component classes
        // without constructing one outside an object.
        struct SofaManagerTag { using type = SofaRoomSecretDoorManager; };
        struct SofaLeafTag { using type = SofaRoomSecretDoor; };
        struct GasManagerTag { using type = LibraryWardrobeDoorManager; };
        struct GasLeafTag { using type = LibraryWardrobeDoor; };
        wardrobe("SofaRoomWardrobe", SofaManagerTag{}, SofaLeafTag{});
        // The layout may give a separate sound point; otherwise the sound comes from the
        // wardrobe's own position.
        if (GameObject* w = named["SofaRoomWardrobe"])
            if (const json* o = Object("SofaRoomWardrobe"))
                w->GetComponent<SofaRoomSecretDoorManager>()->soundPoint = Vec(Get(*o, "soundPoint"), w->transform().position());
        wardrobe("GasWardrobe", GasManagerTag{}, GasLeafTag{});

        // The bath: its blood, its lightning and the valve with the close-up.
        if (const json* o = Object("BathBlood")) {
            GameObject& blood = Make(root(), "BathBlood", Vec(Get(*o, "pos")));
            blood.AddComponent<MeshRenderer>(Primitives::Box({0.68f, 0.02f, 1.55f}), palette.blood);
            named["BathBlood"] = &blood;
        }
        if (const json* o = Object("BathLightning")) {
            GameObject& lightning = Make(root(), "BathLightning", Vec(Get(*o, "pos")));
            auto& light = lightning.AddComponent<engine::render::Light>();
            light.color = {0.55f, 0.65f, 1.0f};
            light.intensity = 1.6f;
            light.range = 4.0f;
            lightning.AddComponent<engine::render::ParticleSystem>(engine::render::ParticleSystem::Preset::Embers);
            named["BathLightning"] = &lightning;
        }

        if (const json* o = Object("BathroomValve")) {
            GameObject& valveObject = Make(root(), "BathroomValve", Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
            GameObject& wheel = SceneManager::CreateObject("BathroomValveWheel", &valveObject.transform());
            // The torus mesh lies flat, as the pentagram's ring uses it, so a quarter turn about x
            // stands the wheel upright on its mount.
            wheel.transform().SetLocalEulerAngles({90, 0, 0});
            wheel.AddComponent<MeshRenderer>(Primitives::Torus(0.13f, 0.025f), palette.red);
            valveObject.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.3f, 0.3f, 0.12f));
            auto& valve = valveObject.AddComponent<BathroomValve>();
            const auto& answer = Get(Get(Get(build.layout, "codes"), "bathValve"), "answer");
            // Up to six entries are read; places beyond the end of the answer keep the component's
            // own values.
            for (size_t i = 0; i < 6 && i < answer.size(); ++i) valve.code[i] = answer[i].get<int>();
            valve.blood = named["BathBlood"];
            valve.lightning = named["BathLightning"];
        }
        ValveLayout();

        // The fireplace's fire and its three gas valves inside the wardrobe.
        if (const json* o = Object("KaminFire")) {
            GameObject& fire = Make(root(), "LibraryKaminFire", Vec(Get(*o, "pos")));
            fire.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.8f, 0.5f, 0.5f));
            fire.AddComponent<engine::render::ParticleSystem>(engine::render::ParticleSystem::Preset::Fire);
            auto& light = fire.AddComponent<engine::render::Light>();
            light.color = {1.0f, 0.5f, 0.2f};
            light.intensity = 2.2f;
            light.range = 7.0f;
            auto& kamin = fire.AddComponent<LibraryKaminFire>();
            const auto& answer = Get(Get(Get(build.layout, "codes"), "gasValves"), "answer");
            // This answer is an object with the keys "0", "1" and "2", not an array like the other
            // codes, and value throws if it is anything else. A missing key means one turn, the
            // smallest count the fire's sequence allows.
            for (int i = 0; i < 3; ++i) kamin.code[static_cast<size_t>(i)] = answer.value(std::to_string(i), 1);
        }
        for (int i = 0; i < 3; ++i) {
            const std::string id = "GasValve" + std::to_string(i);
            if (const json* o = Object(id)) {
                GameObject& go = Make(root(), id, Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
                GameObject& wheel = SceneManager::CreateObject(id + "Wheel", &go.transform());
                wheel.transform().SetLocalEulerAngles({90, 0, 0});
                wheel.AddComponent<MeshRenderer>(Primitives::Torus(0.08f, 0.015f), palette.iron);
                go.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.18f, 0.18f, 0.08f));
                // The fire compares this number with its current step, so it must be 0, 1 or 2 to
                // count. Without a number in the layout the valve's place in the loop is used.
                go.AddComponent<LibraryValve>().number = (*o).value("number", i);
            }
        }

        // The bedroom: boxes to push aside, the crates that slide away, the grating.
        if (GameObject* grating = named["SleepRoomGrating"]) {
            auto* hatch = grating->GetComponent<SleepRoomHatchInteractable>();
            for (const char* id : {"CrateWest", "CrateEast"})
                if (GameObject* crate = Placed(id, glm::vec3(0.0f), palette.darkWood)) hatch->boxes.push_back(&crate->transform());
            for (const char* id : {"BoxWest", "BoxEast"}) {
                const json* o = Object(id);
                GameObject* box = Placed(id, glm::vec3(0.0f), palette.wood);
                if (!box || !o) continue;
                auto& b = box->AddComponent<SleepRoomBox>();
                // The target pose comes from the layout, and a missing vector reads as zero.
                b.targetPos = Vec(Get(*o, "targetPos"));
                b.targetRotation = Vec(Get(*o, "targetRotation"));
            }
        }

        // The altar room's button.
        if (GameObject* button = Placed("AltarDoorButton", glm::vec3(0.0f), palette.brass)) button->AddComponent<AlterDoorButton>();

        // The attic's lever panel and the little morgue door.
        if (const json* o = Object("MorgueDoor")) {
            GameObject& door = Make(root(), "MorgueDoor", Vec(Get(*o, "hinge")), Vec(Get(*o, "closedWorldRot")));
            // The offset of half the width puts one edge on the hinge, so the rotation in
            // MorgueDoor swings the door about that edge.
            Box(door, {0.6f, 0.6f, 0.04f}, {0.3f, 0, 0}, palette.iron);
            auto& morgue = door.AddComponent<MorgueDoor>();
            morgue.green = palette.green;
            morgue.red = palette.red;
            for (int i = 0; i < 4; ++i)
                if (const json* lamp = Object("MorgueLamp" + std::to_string(i))) {
                    GameObject& go = Make(root(), "MorgueLamp" + std::to_string(i), Vec(Get((*lamp), "pos")));
                    // Added in index order because MorgueDoor pairs lights[i] with states[i]. The
                    // red given here is provisional: ShowUpdates in Start recolours the lamps from
                    // the starting states.
                    morgue.lights.push_back(&go.AddComponent<MeshRenderer>(Primitives::Sphere(0.06f), palette.red));
                }
        }
        // Drawn without a collider, so the panel cannot stand between the player and the levers
        // mounted on it.
        Placed("LeverPanel", glm::vec3(0.0f), palette.iron, false);
        for (int i = 0; i < 4; ++i) {
            const std::string id = "MorgueLever" + std::to_string(i);
            if (const json* o = Object(id)) {
                GameObject& go = Make(root(), id, Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
                // The offset puts the pivot near the lower end: the bar runs from -0.055 to 0.295
                // along its length, so it swings like a lever instead of spinning about its
                // middle.
                Box(go, {0.06f, 0.35f, 0.06f}, {0, 0.12f, 0}, palette.iron);
                go.AddComponent<MorgueLever>().index = (*o).value("index", i);
            }
        }

        // The exit: its big lock, the four chains and the lock that takes the exit key.
        if (const json* o = Object("BigLock")) {
            GameObject& lockObj = Make(root(), "BigLock", Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
            lockObj.AddComponent<MeshRenderer>(Primitives::Box({0.3f, 0.4f, 0.2f}), palette.iron);
            // The interaction sits on an object of its own, apart from the visible lock.
            // ShowChainsAnimations destroys lockObj, and the component must survive that by 3.2
            // seconds to run StartDoorAnim. This position is fixed in code, so moving the exit in
            // the layout means changing it here as well.
            GameObject& exit = Make(root(), "LastDoor", {13.1f, 6.3f, 11.35f}, {0, 90, 0});
            exit.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 2.6f, 0.1f));
            exit.AddComponent<LastDoorInteractable>();
            auto& last = exit.AddComponent<LastDoorActionable>();
            // The required item belongs to the door's entry and not to the lock's, so the doors
            // are searched for it. An entry without a name compares as null and is passed over.
            for (const auto& door : Get(build.layout, "doors"))
                if (Get(door, "name") == "LastDoor") last.requiredItemInfo = Required(door);
            last.lockObj = &lockObj;
            // Set by Doors; null when the layout has no such leaf, in which case StartDoorAnim
            // skips that side.
            last.doorL = named["doorL"] ? &named["doorL"]->transform() : nullptr;
            last.doorR = named["doorR"] ? &named["doorR"]->transform() : nullptr;
            // The chains swing past their end and settle: at 70% of the time they are at 108% of
            // the way, at 85% back at 96%, and they finish exactly at 1. For the fall of 2.5
            // seconds the overshoot peaks at 1.75 seconds.
            last.curve = engine::tween::Curve::Linear({{0.0f, 0.0f}, {0.7f, 1.08f}, {0.85f, 0.96f}, {1.0f, 1.0f}});
            const auto& chains = Get(*o, "chains");
            // Addresses of the lock's four members, so that the loop can fill them. The order must
            // match `names` entry by entry.
            engine::core::Transform** slots[] = {&last.chainTopLeft, &last.chainTopRight, &last.chainBotLeft,
                                                 &last.chainBotRight};
            const char* names[] = {"chainTopLeft", "chainTopRight", "chainBotLeft", "chainBotRight"};
            for (int i = 0; i < 4; ++i) {
                // Indexing a constant JSON object requires the key to exist, so a layout with a
                // "BigLock" must list all four chains.
                GameObject& chain = Make(root(), names[i], Vec(chains[names[i]]), {0, 90, 0});
                for (int link = 0; link < 5; ++link) {
                    GameObject& l = SceneManager::CreateObject(std::string(names[i]) + "Link", &chain.transform());
                    // Five links stand 0.12 apart and the last lies 0.48 from the chain's origin.
                    // The even slots are the left chains and run towards +z; the odd ones are the
                    // right chains and run towards -z.
                    l.transform().SetLocalPosition({0, 0, (i % 2 == 0 ? 1.0f : -1.0f) * 0.12f * static_cast<float>(link)});
                    // Every second link is turned by 90 degrees, so that neighbouring rings cross
                    // as in a real chain.
                    l.transform().SetLocalEulerAngles({0, 0, link % 2 ? 90.0f : 0.0f});
                    l.AddComponent<MeshRenderer>(Primitives::Torus(0.05f, 0.012f, 12, 6), palette.iron);
                }
                *slots[i] = &chain.transform();
            }
        }

        Ritual();

        // The skull that never stops turning.
        if (const json* o = Object("SpinningSkull")) {
            GameObject& skull = Make(root(), "SpinningSkull", Vec(Get(*o, "pos")));
            skull.AddComponent<MeshRenderer>(Primitives::Sphere(0.11f), palette.bone);
            skull.AddComponent<EasterEgg>();
        }
    }

    /// The close-up controls of the bath valve: two turns and close.
    void ValveLayout() {
        using scripts::ui::UiKit;
        GameObject& layer = UiKit::Fill(build.canvas, "BathroomValveLayout");
        auto& group = layer.AddComponent<engine::ui::CanvasGroup>();
        // The layer is built active but invisible, and it neither takes input nor blocks what lies
        // beneath it until the layout component shows it.
        group.alpha = 0.0f;
        group.interactable = group.blocksRaycasts = false;
        auto& layout = layer.AddComponent<BathroomValveLayout>();
        Ref<BathroomValveLayout> ref(&layout);
        struct Control {
            const char* name;
            const char* text;
            glm::vec2 pos;
            int input;
        };
        // Input 0 turns the wheel clockwise as the close-up sees it, 1 counter-clockwise.
        const Control controls[] = {{"ValveInput0Button", "TURN RIGHT", {-260, 140}, 0},
                                    {"ValveInput1Button", "TURN LEFT", {260, 140}, 1},
                                    {"ValveCloseButton", "CLOSE", {0, 60}, -1}};
        for (const Control& c : controls) {
            GameObject& go = UiKit::Node(layer, c.name, {0.5f, 0}, {0.5f, 0}, c.pos, {420, 100});
            // The button's callback outlives the local `controls` array, so the number is copied
            // out and captured by value. A negative number means close; the others go to OnInput.
            const int input = c.input;
            UiKit::Button(go, c.text, 40, [ref, input] {
                if (auto* l = ref.Get()) {
                    if (input < 0) l->Close();
                    else l->OnInput(input);
                }
            });
        }
    }

    /// The altar and everything its ritual moves: the three items' places, the figure, its fire, the
    /// pentagram, the ritual fire and (later) the exit key.
    void Ritual() {
        const json* o = Object("Altar");
        if (!o) return;
        // Nothing of the ritual is built without an "Altar" object. Once there is one, the figure,
        // the pentagram and the fire fall back to fixed positions where the layout gives none.
        GameObject& altar = Make(root(), "Altar", Vec(Get(*o, "pos")), Vec(Get(*o, "rot")));
        Box(altar, Vec(Get(*o, "size"), {1.2f, 0.95f, 2.2f}), glm::vec3(0.0f), Paint({0.05f, 0.045f, 0.05f, 1}));
        auto& ritual = altar.AddComponent<AltarActionable>();
        altar.AddComponent<AltarInteractable>();
        ritual.voodooItem = Item("VoodooDoll");
        ritual.cupItem = Item("Cup");
        ritual.daggerItem = Item("Dagger");
        const json& anchor = Get(*o, "anchor");
        // Gives the three items a common frame: it is placed in world space, and the places below
        // it are local to it, so moving the anchor moves all three together.
        GameObject& top = Make(altar, "AltarTop", Vec(Get(anchor, "pos")), Vec(Get(anchor, "rot")));
        // Makes the hidden copy of one item at its place on the altar. The holder is returned even
        // when the item or its mesh is not found; it is then an empty object, so the pointers
        // given to the ritual are not null.
        auto place = [&](const char* key, const char* itemId, const char* name) -> GameObject* {
            const json& p = Get(Get(*o, "places"), key);
            GameObject& holder = SceneManager::CreateObject(name, &top.transform());
            holder.transform().SetLocalPosition(Vec(Get(p, "local")));
            holder.transform().SetLocalEulerAngles(Vec(Get(p, "rot")));
            if (const auto* item = Item(itemId))
                if (auto mesh = ItemDatabase::Shared().MeshOf(item))
                    holder.AddComponent<MeshRenderer>(mesh, palette.bone);
            holder.SetActive(false);
            return &holder;
        };
        ritual.voodoo = place("voodoo", "VoodooDoll", "AltarVoodoo");
        ritual.cup = place("cup", "Cup", "AltarCup");
        ritual.dagger = place("dagger", "Dagger", "AltarDagger");
        const json& scene = Get(*o, "ritual");
        // The figure of the ritual: the monster's shape, without its mind; it walks in, burns and sinks.
        GameObject& figure = Make(root(), "RitualVesk", Vec(Get(Get(scene, "vesk"), "start"), {-1.2f, 9.92f, -10.559f}),
                                  {0, -90, 0});
        // The body parts hang under this model, which carries the Animator, while the fire hangs
        // under the figure itself. Moving the figure moves both.
        GameObject& model = SceneManager::CreateObject("RitualVeskModel", &figure.transform());
        model.AddComponent<engine::render::Animator>();
        auto skin = Paint({0.16f, 0.13f, 0.12f, 1});
        auto face = Paint({0.78f, 0.74f, 0.68f, 1});
        auto part = [&](const char* name, std::shared_ptr<engine::render::Mesh> mesh,
                        const std::shared_ptr<Material>& look, glm::vec3 at, glm::vec3 euler = {}) {
            GameObject& go = SceneManager::CreateObject(name, &model.transform());
            go.transform().SetLocalPosition(at);
            go.transform().SetLocalEulerAngles(euler);
            go.AddComponent<MeshRenderer>(std::move(mesh), look);
        };
        part("Torso", Primitives::Capsule(0.17f, 1.0f), skin, {0, 1.45f, 0});
        part("Head", Primitives::Sphere(0.15f), face, {0, 2.12f, 0.03f});
        part("EyeLeft", Primitives::Sphere(0.03f), Paint({0, 0, 0, 1}), {-0.05f, 2.14f, 0.15f});
        part("EyeRight", Primitives::Sphere(0.03f), Paint({0, 0, 0, 1}), {0.05f, 2.14f, 0.15f});
        part("ArmLeft", Primitives::Cylinder(0.04f, 1.15f), skin, {-0.26f, 1.3f, 0.05f}, {-10, 0, 8});
        part("ArmRight", Primitives::Cylinder(0.04f, 1.15f), skin, {0.26f, 1.3f, 0.05f}, {-10, 0, -8});
        part("LegLeft", Primitives::Cylinder(0.06f, 0.95f), skin, {-0.1f, 0.48f, 0});
        part("LegRight", Primitives::Cylinder(0.06f, 0.95f), skin, {0.1f, 0.48f, 0});
        GameObject& veskFire = SceneManager::CreateObject("RitualVeskFire", &figure.transform());
        veskFire.transform().SetLocalPosition({0, 0.45f, 0});
        auto& burningFlames = veskFire.AddComponent<engine::render::ParticleSystem>(engine::render::ParticleSystem::Preset::Fire);
        // The whole figure burns: flames born round its legs and body, not inside it, climbing past its head.
        burningFlames.shapeRadius = 0.38f;
        burningFlames.emissionRate = 90.0f;
        // At 90 a second, each living at most 1.4 seconds, about 126 particles are alive at once,
        // so the cap of 400 does not thin out the flames.
        burningFlames.maxParticles = 400;
        burningFlames.sizeMin = 0.3f;
        burningFlames.sizeMax = 0.55f;
        burningFlames.lifetimeMin = 0.9f;
        burningFlames.lifetimeMax = 1.4f;
        burningFlames.speedMin = 0.9f;
        burningFlames.speedMax = 1.6f;
        auto& burning = veskFire.AddComponent<engine::audio::AudioSource>();
        burning.clip = engine::audio::AudioClip::Load("sounds/fire");
        burning.loop = true;
        burning.playOnAwake = true;
        burning.spatialBlend = 1.0f;
        // Switched off separately from the figure, so that showing the figure does not light it;
        // the fire needs its own activation.
        veskFire.SetActive(false);
        figure.SetActive(false);
        ritual.vesk = &figure;
        ritual.veskFire = &veskFire;
        const json& pento = Get(scene, "pento");
        GameObject& star = Make(root(), "Pentagram", Vec(Get(pento, "pos"), {-8.6f, 10.005f, -6.9f}));
        for (int i = 0; i < 5; ++i) {
            // Five lines of the star, each from one point to the point two further on.
            const float a0 = 6.2831853f * static_cast<float>(i) / 5.0f;
            const float a1 = 6.2831853f * static_cast<float>(i + 2) / 5.0f;
            const glm::vec3 p0{1.7f * std::sin(a0), 0, 1.7f * std::cos(a0)};
            const glm::vec3 p1{1.7f * std::sin(a1), 0, 1.7f * std::cos(a1)};
            GameObject& line = SceneManager::CreateObject("PentagramLine", &star.transform());
            line.transform().SetLocalPosition((p0 + p1) * 0.5f);
            // The box's length lies along local z, and atan2 of x over z gives the yaw that turns
            // +z onto the line from p0 to p1; 57.29578 converts radians to degrees. Each line is 2
            // * 1.7 * sin(72°), about 3.23 long.
            line.transform().SetLocalEulerAngles({0, std::atan2(p1.x - p0.x, p1.z - p0.z) * 57.29578f, 0});
            line.AddComponent<MeshRenderer>(Primitives::Box({0.05f, 0.01f, glm::length(p1 - p0)}), palette.red);
        }
        GameObject& ring = SceneManager::CreateObject("PentagramRing", &star.transform());
        // The radius of 1.75 is a little more than the 1.7 of the star's points, so the ring
        // encloses them.
        ring.AddComponent<MeshRenderer>(Primitives::Torus(1.75f, 0.03f, 48, 4), palette.red);
        star.SetActive(false);
        ritual.pento = &star;
        GameObject& fireObject = Make(root(), "RitualFire", Vec(Get(Get(scene, "fire"), "pos"), {-8.6f, 11.0f, -6.9f}));
        auto& flames = fireObject.AddComponent<engine::render::ParticleSystem>(engine::render::ParticleSystem::Preset::Fire);
        auto& crackle = fireObject.AddComponent<engine::audio::AudioSource>();
        crackle.clip = engine::audio::AudioClip::Load("sounds/fire");
        crackle.loop = true;
        crackle.playOnAwake = true;
        crackle.spatialBlend = 1.0f;
        auto& glow = fireObject.AddComponent<engine::render::Light>();
        glow.color = {1.0f, 0.45f, 0.15f};
        glow.intensity = 2.5f;
        glow.range = 8.0f;
        fireObject.SetActive(false);
        ritual.fire = &flames;
    }
};

} // namespace

// Runs after BuildPuzzles and after the items have been laid, since it looks up both the altar and
// the key among the finished objects. Without an altar it does nothing.
void WirePuzzles(general::HouseBuild& build) {
    // The exit key lies hidden where the ritual slides it out; it is laid with the other items.
    if (GameObject* altar = build.Find("Altar"))
        if (auto* ritual = altar->GetComponent<AltarActionable>()) ritual->key = build.Find("ExitKey");
}

void BuildPuzzles(general::HouseBuild& build) {
    // The gates pointer starts as null and `named` starts empty. The Builder lives only for this
    // call; the materials survive through the renderers and puzzle components that share them.
    Builder b{build, Palette{}, {}};
    b.Doors();
    b.Pads();
    b.Furnishings();
}

} // namespace scripts::objects
