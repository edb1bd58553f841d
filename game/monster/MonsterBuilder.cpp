/*
 * Puts the monster and its surroundings into the house: a jointed figure with collider, nav agent
 * and breath, its waypoints, the wardrobes to hide in and a vignette on the player's camera.
 * BuildMonster reads the layout JSON and passes positions and plans to the builders, some of which
 * can also be called alone with fixed values. Missing layout values fall back to defaults, while a
 * wardrobe that is not found or has no position is skipped with a warning. The player must already
 * be in the scene when BuildMonster runs, or the vignette is left out.
 */
#include "game/monster/MonsterBuilder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "game/core/HouseBuild.h"
#include "game/monster/Vesk.h"
#include "game/monster/VeskAnimation.h"
#include "game/monster/VeskWaypoint.h"
#include "game/monster/Vignette.h"
#include "game/monster/WardrobeToHide.h"
#include "game/player/Player.h"

#include <memory>
#include <optional>
#include <vector>

namespace scripts::vesk {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::core::Transform;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::Primitives;
using nlohmann::json;

namespace {

// The monster as the level is laid out for it: 2.2 m tall, its eyes at 1.9 m.
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 2.2f;
constexpr float kWalkSpeed = 1.6f;
constexpr float kDoorwaySpeed = 0.7f;
// Both points are measured from the monster's root, at its feet, and are defaults: BuildMonster
// replaces them where the layout gives rayOut and lookTarget.
const glm::vec3 kRayOut{0.0f, 1.9f, 0.2f};
const glm::vec3 kLookTarget{0.0f, 2.0f, 0.1f};
// The model stands turned by this much while it walks (the check loop keeps it there); its figure is turned
// back inside it, so that it walks face first.
constexpr float kModelYaw = 47.5f;

// Width, height and depth. CreateWardrobe always uses this size; a layout entry may bring its own.
const glm::vec3 kWardrobeSize{1.2f, 2.2f, 0.6f};

// Each call makes a new material, so parts that are to share one must be given the same pointer. A
// zero glow leaves the emission keyword off.
std::shared_ptr<Material> Surface(glm::vec4 color, float gloss, glm::vec3 glow = glm::vec3(0.0f),
                                  const char* shader = "Standard") {
    auto material = std::make_shared<Material>(engine::render::Shader::Find(shader));
    material->color = color;
    material->SetFloat("_Glossiness", gloss);
    if (glow != glm::vec3(0.0f)) {
        material->EnableKeyword("_EMISSION");
        material->SetColor("_EmissionColor", glm::vec4(glow, 1.0f));
    }
    return material;
}

// An unscaled joint or marker, placed and turned relative to its parent.
GameObject& Node(GameObject& parent, const std::string& name, const glm::vec3& localPosition,
                 const glm::vec3& localEuler = glm::vec3(0.0f)) {
    GameObject& go = SceneManager::CreateObject(name, &parent.transform());
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetLocalEulerAngles(localEuler);
    return go;
}

// The scale sits on the part's own object and nothing is parented to a part, so stretching a limb
// does not distort the joints below it. Anything that needs children should be a Node.
GameObject& Part(GameObject& parent, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, const glm::vec3& localPosition,
                 const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& localEuler = glm::vec3(0.0f)) {
    GameObject& go = Node(parent, name, localPosition, localEuler);
    go.transform().SetLocalScale(scale);
    go.AddComponent<engine::render::MeshRenderer>(mesh, material);
    return go;
}

/// The figure and the joints its clips move.
void BuildFigure(GameObject& model, VeskAnimation& clips) {
    const auto skin = Surface({0.10f, 0.095f, 0.11f, 1.0f}, 0.35f);
    const auto pale = Surface({0.86f, 0.84f, 0.78f, 1.0f}, 0.2f, {0.05f, 0.05f, 0.045f});
    const auto hollow = Surface({0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, glm::vec3(0.0f), "Unlit");
    // The ball is 1 m across, so its scale is its size in metres. The limb is 1 m across but 2 m
    // long, so its y scale is half its length: 0.3 makes a 0.6 m upper arm.
    const auto limb = Primitives::Capsule(0.5f, 2.0f, 10, 4);
    const auto ball = Primitives::Sphere(0.5f, 16, 12);
    const auto block = Primitives::Box();

    GameObject& body = Node(model, "Body", glm::vec3(0.0f), {0.0f, -kModelYaw, 0.0f});
    // The joints add up to the monster's height: pelvis 1.02, neck 0.74 above it and head 0.24
    // above that put the skull's centre at 2.0 m, and half of its 0.36 m height takes the crown to
    // 2.18 m.
    GameObject& pelvis = Node(body, "Pelvis", {0.0f, clips.pelvisHeight, 0.0f});
    Part(pelvis, "Hips", ball, skin, glm::vec3(0.0f), {0.3f, 0.16f, 0.18f});
    clips.pelvis = &pelvis.transform();

    GameObject& spine = Node(pelvis, "Spine", glm::vec3(0.0f));
    clips.spine = &spine.transform();
    // A narrow chest, ribs pressing through: a long capsule and a flat plate over it.
    Part(spine, "Torso", limb, skin, {0.0f, 0.36f, 0.0f}, {0.26f, 0.36f, 0.16f});
    Part(spine, "Ribs", block, skin, {0.0f, 0.44f, 0.035f}, {0.22f, 0.3f, 0.1f});
    GameObject& neck = Node(spine, "Neck", {0.0f, 0.74f, 0.02f});
    clips.neck = &neck.transform();
    Part(neck, "NeckBone", limb, skin, {0.0f, 0.07f, 0.0f}, {0.07f, 0.08f, 0.07f});
    GameObject& head = Node(neck, "Head", {0.0f, 0.24f, 0.03f});
    // A long bald skull with the jaw hanging open: pale, two deep slanted sockets with a faint glint at the
    // bottom of each, and a gaping mouth rimmed with small teeth.
    const auto glint = Surface({0.9f, 0.75f, 0.7f, 1.0f}, 0.0f, {0.55f, 0.12f, 0.08f});
    Part(head, "Skull", ball, pale, glm::vec3(0.0f), {0.21f, 0.36f, 0.25f});
    Part(head, "Jaw", ball, pale, {0.0f, -0.15f, 0.02f}, {0.14f, 0.16f, 0.17f});
    // One set of numbers serves both sides: x is -1 on the left and 1 on the right, which mirrors
    // the offsets and the slant of the sockets.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const std::string tag = side == 0 ? "L" : "R";
        Part(head, "Eye" + tag, ball, hollow, {0.048f * x, 0.035f, 0.1f}, {0.06f, 0.1f, 0.06f},
             {0.0f, 0.0f, -15.0f * x});
        // The glint's front lies at 0.124 + 0.006 = 0.13 m, as far forward as the socket's middle.
        // It sits lower, where the socket's surface curves back, so a little of it shows.
        Part(head, "Glint" + tag, ball, glint, {0.046f * x, 0.012f, 0.124f}, glm::vec3(0.012f));
    }
    Part(head, "Mouth", ball, hollow, {0.0f, -0.16f, 0.095f}, {0.06f, 0.11f, 0.05f});
    for (int tooth = 0; tooth < 4; ++tooth) {
        // Centres the row on the mouth: the four teeth land at -0.0225, -0.0075, 0.0075 and 0.0225
        // m.
        const float tx = (static_cast<float>(tooth) - 1.5f) * 0.015f;
        Part(head, "Tooth" + std::to_string(tooth), block, pale, {tx, -0.113f, 0.118f},
             {0.008f, 0.022f, 0.01f});
    }

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const std::string tag = side == 0 ? "L" : "R";
        GameObject& shoulder = Node(spine, "Shoulder" + tag, {0.17f * x, 0.66f, 0.0f});
        // In the clips' joint arrays 0 is the left side and 1 the right. Each limb hangs down from
        // its joint, its centre about halfway to the next one: the upper arm at -0.3, the elbow at
        // -0.6. A new limb length therefore means moving both the part and the joint after it.
        clips.shoulder[side] = &shoulder.transform();
        Part(shoulder, "UpperArm" + tag, limb, skin, {0.0f, -0.3f, 0.0f}, {0.075f, 0.3f, 0.075f});
        GameObject& elbow = Node(shoulder, "Elbow" + tag, {0.0f, -0.6f, 0.0f});
        clips.elbow[side] = &elbow.transform();
        Part(elbow, "Forearm" + tag, limb, skin, {0.0f, -0.3f, 0.0f}, {0.065f, 0.3f, 0.065f});
        GameObject& hand = Node(elbow, "Hand" + tag, {0.0f, -0.6f, 0.0f});
        Part(hand, "Palm" + tag, block, skin, {0.0f, -0.06f, 0.0f}, {0.07f, 0.12f, 0.03f});
        for (int finger = 0; finger < 3; ++finger) {
            // The three fingers sit at -0.022, 0 and 0.022 m, and the same value times 120 rolls
            // the outer two by about 2.6 degrees so that they splay.
            const float fx = (static_cast<float>(finger) - 1.0f) * 0.022f;
            Part(hand, "Finger" + tag + std::to_string(finger), limb, pale, {fx, -0.22f, 0.0f},
                 {0.014f, 0.1f, 0.014f}, {-8.0f, 0.0f, fx * 120.0f});
        }

        // The legs hang from the pelvis and the arms from the spine, so bending the spine carries
        // the arms and head along but leaves the legs standing.
        GameObject& hip = Node(pelvis, "Hip" + tag, {0.09f * x, -0.02f, 0.0f});
        clips.hip[side] = &hip.transform();
        Part(hip, "Thigh" + tag, limb, skin, {0.0f, -0.26f, 0.0f}, {0.085f, 0.27f, 0.085f});
        GameObject& knee = Node(hip, "Knee" + tag, {0.0f, -0.52f, 0.0f});
        clips.knee[side] = &knee.transform();
        Part(knee, "Shin" + tag, limb, skin, {0.0f, -0.25f, 0.0f}, {0.065f, 0.26f, 0.065f});
        Part(knee, "Foot" + tag, block, skin, {0.0f, -0.5f, 0.06f}, {0.08f, 0.04f, 0.22f});
    }
}

glm::vec3 Vec3(const json& value, glm::vec3 fallback) {
    // All or nothing: the value must be an array of exactly three numbers, so [1, 2] or a null
    // gives the whole fallback. Callers rely on this by passing a null json for a missing key.
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const json& v : value)
        if (!v.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

/// Where a wardrobe's parts go, in world terms.
struct WardrobePlan {
    // The centre of the box, not its foot: a standard wardrobe on a floor at height 0 has y = 1.1.
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    glm::vec3 size = kWardrobeSize;
    glm::vec3 viewPosition{0.0f};
    glm::vec3 viewEuler{0.0f};
    glm::vec3 leftHinge{0.0f};
    glm::vec3 rightHinge{0.0f};
    // Shared by both leaves, from the hinge to the free edge.
    float leafWidth = 0.6f;

    /// The layout's standard wardrobe: leaves at the front corners, the view just behind them.
    static WardrobePlan Standard(const glm::vec3& position, float yaw) {
        // With yaw 0 and position (0, 1.1, 0) the front is at z = 0.3 and the floor at 0, so the
        // hinges are (-0.6, 0, 0.3) and (0.6, 0, 0.3), and the view is (0, 1.6, 0.12).
        WardrobePlan plan;
        plan.position = position;
        plan.yaw = yaw;
        const float r = glm::radians(yaw);
        // Yaw 0 faces +z with +x as its right; yaw 90 faces +x with -z as its right.
        const glm::vec3 forward{std::sin(r), 0.0f, std::cos(r)};
        const glm::vec3 right{std::cos(r), 0.0f, -std::sin(r)};
        const glm::vec3 front = position + forward * (plan.size.z * 0.5f);
        const float floor = position.y - plan.size.y * 0.5f;
        plan.leftHinge = front - right * (plan.size.x * 0.5f);
        plan.rightHinge = front + right * (plan.size.x * 0.5f);
        // Hinges lie at floor level because BuildWardrobe raises the leaves upwards from them.
        plan.leftHinge.y = plan.rightHinge.y = floor;
        plan.leafWidth = plan.size.x * 0.5f;
        plan.viewPosition = position + forward * 0.12f;
        plan.viewPosition.y = floor + 1.6f;
        plan.viewEuler = {6.0f, yaw, 0.0f};
        return plan;
    }
};

objects::WardrobeToHide& BuildWardrobe(GameObject& parent, const std::string& name,
                                       const WardrobePlan& plan) {
    // Made on the first call and shared by all the wardrobes, so changing either material on one
    // wardrobe changes it on the others.
    static const auto wood = Surface({0.22f, 0.13f, 0.08f, 1.0f}, 0.3f);
    static const auto brass = Surface({0.55f, 0.42f, 0.18f, 1.0f}, 0.8f);
    const auto block = Primitives::Box();

    GameObject& root = SceneManager::CreateObject(name, &parent.transform());
    root.transform().SetPosition(plan.position);
    root.transform().SetEulerAngles({0.0f, plan.yaw, 0.0f});
    // One box takes the interaction ray and blocks the floor; the panels are only drawn.
    root.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), plan.size);
    const glm::vec3 s = plan.size;
    const float t = 0.04f;
    // Panels are set in by half their thickness so that their outer faces meet the collider's: the
    // back's centre is at -0.3 + 0.02 = -0.28. The front stays open for the leaves.
    Part(root, "Back", block, wood, {0.0f, 0.0f, -s.z * 0.5f + t * 0.5f}, {s.x, s.y, t});
    Part(root, "SideL", block, wood, {-s.x * 0.5f + t * 0.5f, 0.0f, 0.0f}, {t, s.y, s.z});
    Part(root, "SideR", block, wood, {s.x * 0.5f - t * 0.5f, 0.0f, 0.0f}, {t, s.y, s.z});
    // The top juts out past the box by 3 cm at each side and 2 cm at front and back.
    Part(root, "Top", block, wood, {0.0f, s.y * 0.5f - t * 0.5f, 0.0f}, {s.x + 0.06f, t, s.z + 0.04f});
    Part(root, "Bottom", block, wood, {0.0f, -s.y * 0.5f + 0.05f, 0.0f}, {s.x, 0.1f, s.z});

    auto& wardrobe = root.AddComponent<objects::WardrobeToHide>();
    // The leaves fill the gap between the bottom slab (0.1) and the top (0.04): at a height of 2.2
    // m they are 2.06 m tall and run from 0.1 to 2.16 m above the floor.
    const float leafHeight = s.y - 0.14f;
    // Builds a leaf around a pivot on its hinge, so turning the returned transform swings the
    // door. `along` points from the hinge to the free edge: 1 for the left leaf, -1 for the right.
    // The hinge is a world position, while the zero local turn makes the closed leaf follow the
    // cabinet's yaw.
    auto leaf = [&](const std::string& leafName, const glm::vec3& hinge, float along) -> Transform& {
        GameObject& pivot = SceneManager::CreateObject(leafName, &root.transform());
        pivot.transform().SetPosition(hinge);
        pivot.transform().SetLocalEulerAngles(glm::vec3(0.0f));
        const glm::vec3 centre{along * plan.leafWidth * 0.5f, 0.1f + leafHeight * 0.5f, -0.015f};
        // One centimetre less than the leaf's width leaves a 5 mm gap at either edge, so two
        // standard leaves meet with a 1 cm slit. The panel's front face lies in the hinge's plane.
        Part(pivot, leafName + "Panel", block, wood, centre, {plan.leafWidth - 0.01f, leafHeight, 0.03f});
        Part(pivot, leafName + "Knob", block, brass,
             {along * (plan.leafWidth - 0.07f), 0.1f + leafHeight * 0.5f, 0.01f}, {0.03f, 0.09f, 0.03f});
        return pivot.transform();
    };
    wardrobe.leftDoor = &leaf("LeftDoor", plan.leftHinge, 1.0f);
    wardrobe.rightDoor = &leaf("RightDoor", plan.rightHinge, -1.0f);

    GameObject& view = SceneManager::CreateObject(name + "View", &root.transform());
    // The plan's view is in world terms, so it is set through the world setters although the
    // object hangs under the wardrobe.
    view.transform().SetPosition(plan.viewPosition);
    view.transform().SetEulerAngles(plan.viewEuler);
    wardrobe.target = &view.transform();
    return wardrobe;
}

/// The layout's entry `key` when it is of the wanted kind, else nullptr (the entry lives as long as the
/// layout).
const json* Entry(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    // The kind of the value found is not checked here; the caller has to do that before using it.
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

const json* FindLayoutObject(const json& layout, const std::string& id) {
    const json* objects = Entry(layout, "objects");
    if (!objects || !objects->is_array()) return nullptr;
    // The first object with the id wins if several share it. The result points into the layout, so
    // it holds only while the layout is left unchanged.
    for (const json& o : *objects)
        if (o.is_object() && o.value("id", std::string()) == id) return &o;
    return nullptr;
}

/// The plan of a wardrobe as the layout places it: its box and rotation, the view and both hinges.
std::optional<WardrobePlan> PlanFromLayout(const json& entry) {
    // The position is the one thing an entry must have; without it the caller skips the wardrobe.
    // Of the rotation only the yaw is used, so wardrobes stand upright.
    if (!entry.contains("pos")) return std::nullopt;
    const glm::vec3 rot = Vec3(entry.value("rot", json()), glm::vec3(0.0f));
    WardrobePlan plan = WardrobePlan::Standard(Vec3(entry["pos"], glm::vec3(0.0f)), rot.y);
    plan.size = Vec3(entry.value("size", json()), kWardrobeSize);
    WardrobePlan standard = WardrobePlan::Standard(plan.position, plan.yaw);
    if (const json target = entry.value("target", json()); target.is_object()) {
        plan.viewPosition = Vec3(target.value("pos", json()), standard.viewPosition);
        plan.viewEuler = Vec3(target.value("rot", json()), standard.viewEuler);
    }
    if (const json left = entry.value("leftDoor", json()); left.is_object()) {
        plan.leftHinge = Vec3(left.value("hinge", json()), standard.leftHinge);
        // The left door's width serves both leaves; the right door's entry is read for its hinge
        // only.
        plan.leafWidth = left.value("width", standard.leafWidth);
    }
    if (const json right = entry.value("rightDoor", json()); right.is_object())
        plan.rightHinge = Vec3(right.value("hinge", json()), standard.rightHinge);
    return plan;
}

/// The proximity vignette on the player's camera, once.
void AddPlayerVignette(engine::core::Scene& scene) {
    std::vector<player::Player*> players;
    scene.FindObjectsOfType(players, true);
    if (players.empty() || !players.front()->cam) {
        engine::core::Log::Warning("VESK: no player camera for the proximity vignette");
        return;
    }
    player::Player& player = *players.front();
    GameObject& eyes = player.cam->gameObject();
    // A camera that already has a vignette is left alone, so building again does not stack a
    // second one or list it twice with the player.
    if (eyes.GetComponent<Vignette>()) return;
    auto& vignette = eyes.AddComponent<Vignette>();
    vignette.curShader = engine::render::Shader::Find("Hidden/Vignette");
    vignette.curMaterial = std::make_shared<Material>(vignette.curShader);
    // The player gets a plain pointer; the camera's object owns the component.
    player.vignettes.push_back(&vignette);
}

} // namespace

Vesk& CreateVesk(GameObject& parent, const glm::vec3& position, float yaw) {
    // The order matters: the root is switched off before any component is added, and switched on
    // only after the figure, the joints and the monster's own fields are in place.
    GameObject& root = SceneManager::CreateObject("Vesk", &parent.transform());
    // Put together asleep, so that it wakes whole (in a running scene as well as in one being built).
    root.SetActive(false);
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    // The doorway volumes feel it through a kinematic body; rays pass through it.
    root.SetLayer(engine::physics::LayerMask::kIgnoreRaycastLayer);
    auto& body = root.AddComponent<engine::physics::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // The capsule is centred at half its height, 1.1 m, so it reaches from the root at the feet up
    // to 2.2 m.
    root.AddComponent<engine::physics::CapsuleCollider>(glm::vec3(0.0f, kAgentHeight * 0.5f, 0.0f),
                                                        kAgentRadius, kAgentHeight);
    auto& agent = root.AddComponent<engine::nav::NavMeshAgent>();
    agent.speed = kWalkSpeed;
    agent.acceleration = 6.0f;
    agent.angularSpeed = 200.0f;
    agent.stoppingDistance = 0.6f;
    // Its own breathing, heard from where it stands; the monster sets the loudness every frame.
    auto& breath = root.AddComponent<engine::audio::AudioSource>();
    breath.clip = engine::audio::AudioClip::Load("sounds/monster_breath");
    breath.loop = true;
    breath.playOnAwake = true;
    breath.spatialBlend = 1.0f;
    breath.volume = 0.0f;

    // The first child is the model: the controller and its clips.
    GameObject& model = Node(root, "Model", glm::vec3(0.0f), {0.0f, kModelYaw, 0.0f});
    model.AddComponent<engine::render::Animator>();
    auto& clips = model.AddComponent<VeskAnimation>();
    // Has to be set before BuildFigure, which reads it to place the pelvis.
    clips.pelvisHeight = 1.02f;
    BuildFigure(model, clips);

    // The eye and face points hang from the root rather than the model, so the model's yaw does
    // not turn them away from the walking direction.
    GameObject& eyes = Node(root, "RayOut", kRayOut);
    GameObject& face = Node(root, "LookTarget", kLookTarget);
    auto& vesk = root.AddComponent<Vesk>();
    vesk.rayOut = &eyes.transform();
    vesk.lookTarget = &face.transform();
    vesk.slowSpeed = kDoorwaySpeed;
    root.SetActive(true);
    return vesk;
}

VeskWaypoint& CreateWaypoint(GameObject& parent, const std::string& name, const glm::vec3& position) {
    GameObject& go = SceneManager::CreateObject(name, &parent.transform());
    go.transform().SetPosition(position);
    return go.AddComponent<VeskWaypoint>();
}

// Takes the centre of the box, like a layout entry's position, and goes through the same builder,
// so both kinds of wardrobe have the same parts.
objects::WardrobeToHide& CreateWardrobe(GameObject& parent, const std::string& name,
                                        const glm::vec3& position, float yaw) {
    return BuildWardrobe(parent, name, WardrobePlan::Standard(position, yaw));
}

void BuildMonster(general::HouseBuild& build) {
    // value() returns a copy, which this reference keeps alive to the end of the function. Without
    // a monster entry the copy is an empty object, and the monster is still built, at the origin
    // with the default points.
    const json& monster = build.layout.value("monster", json::object());
    const json start = monster.value("start", json::object());
    const glm::vec3 position = Vec3(start.value("pos", json()), glm::vec3(0.0f));
    const glm::vec3 rotation = Vec3(start.value("rot", json()), glm::vec3(0.0f));
    // Under the house's root, so that it hears the game states in the house's order (before the intro).
    Vesk& vesk = CreateVesk(build.world, position, rotation.y);
    // Local to the monster, unlike the start position, which is in world terms; a point the layout
    // leaves out keeps the default.
    vesk.rayOut->SetLocalPosition(Vec3(monster.value("rayOut", json()), kRayOut));
    vesk.lookTarget->SetLocalPosition(Vec3(monster.value("lookTarget", json()), kLookTarget));

    GameObject& patrol = SceneManager::CreateObject("VeskWaypoints", &build.world.transform());
    const json waypoints = monster.value("waypoints", json::array());
    // Entries that are not objects are passed over, and one without an id is named Waypoint.
    for (const json& w : waypoints)
        if (w.is_object())
            CreateWaypoint(patrol, w.value("id", std::string("Waypoint")), Vec3(w.value("pos", json()), {}));

    // The wardrobes stand on the floor: the monster walks round them.
    GameObject& wardrobes = SceneManager::CreateObject("HidingWardrobes", &build.world.transform());
    wardrobes.AddComponent<engine::nav::NavMeshSource>();
    const json names = build.layout.value("hidingWardrobes", json::array());
    // The list holds only ids; the placing comes from the entry with the same id among the
    // layout's objects. An id that leads nowhere costs one wardrobe and a warning, and the rest
    // are still built.
    for (const json& n : names) {
        if (!n.is_string()) continue;
        const std::string id = n.get<std::string>();
        const json* entry = FindLayoutObject(build.layout, id);
        const std::optional<WardrobePlan> plan = entry ? PlanFromLayout(*entry) : std::nullopt;
        if (!plan) {
            engine::core::Log::Warning("VESK: no hiding wardrobe " + id + " in the layout's objects");
            continue;
        }
        BuildWardrobe(wardrobes, id, *plan);
    }
    AddPlayerVignette(build.scene);
}

} // namespace scripts::vesk
