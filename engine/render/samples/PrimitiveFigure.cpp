/*
 * Builds a standing figure from capsules and a sphere, and animates it with clips made in code.
 * Build creates a tree of joints under the root and gives the root an Animator, which uses one
 * controller shared by all figures. Clips find joints by name path from the root, such as
 * "Hips/Torso/Head", so a joint renamed or moved in Build must be changed in every clip too.
 * Callers steer the figure through the bool parameters that the controller's transitions test.
 */
#include "engine/render/samples/PrimitiveFigure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <cmath>

namespace engine::render {
namespace {

using engine::core::GameObject;

// Clips set the hips' whole local position, not an offset, so they must include this height or the
// figure would sink into the floor.
constexpr float kHipHeight = 0.95f;

// An empty object that serves only as a pivot; the visible shape is added by Limb.
GameObject& Joint(engine::core::Scene& scene, const char* name, engine::core::Transform& parent,
                  glm::vec3 at) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition(at);
    return go;
}

// The mesh is a child of its own, so the offset moves the shape away from the pivot and turning
// the joint swings the limb about its end.
void Limb(engine::core::Scene& scene, GameObject& joint, std::shared_ptr<Mesh> mesh,
          std::shared_ptr<Material> material, glm::vec3 offset) {
    GameObject& m = scene.CreateObject("Mesh", &joint.transform());
    m.transform().SetLocalPosition(offset);
    m.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<AnimationClip> Idle() {
    auto clip = std::make_shared<AnimationClip>("Idle", true);
    // Breathing: the chest rises and the torso sways a little.
    clip->Procedural(
        [](float t, AnimationPose& pose) {
            // One full wave takes 2 seconds, the clip's length, so the loop has no jump. At t =
            // 0.5 the torso pitches 2 degrees and the hips are at 0.96.
            const float s = std::sin(t * 3.14159265f);
            pose.SetEuler("Hips/Torso", {2.0f * s, 0.0f, 0.0f});
            pose.SetPosition("Hips", {0.0f, kHipHeight + 0.01f * s, 0.0f});
        },
        2.0f);
    return clip;
}

std::shared_ptr<AnimationClip> Walk() {
    auto clip = std::make_shared<AnimationClip>("Walk", true);
    // Keys at 0 and 1 are equal to close the loop, with the mirrored pose at 0.5. Each arm swings
    // against the leg on its own side: 28 degrees for the left leg goes with -22 for the left arm.
    for (const float t : {0.0f, 0.5f, 1.0f}) {
        const float swing = t == 0.5f ? -1.0f : 1.0f;
        clip->Rotation("Hips/LeftLeg", t, {28.0f * swing, 0, 0});
        clip->Rotation("Hips/RightLeg", t, {-28.0f * swing, 0, 0});
        clip->Rotation("Hips/Torso/LeftArm", t, {-22.0f * swing, 0, 0});
        clip->Rotation("Hips/Torso/RightArm", t, {22.0f * swing, 0, 0});
    }
    // The hips rise 4 cm at the quarter points, midway between the two strides, where the legs
    // pass each other.
    for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const bool up = t == 0.25f || t == 0.75f;
        clip->Position("Hips", t, {0.0f, kHipHeight + (up ? 0.04f : 0.0f), 0.0f});
    }
    clip->Rotation("Hips/Torso", 0.0f, {4, 0, 0});
    return clip;
}

std::shared_ptr<AnimationClip> Look() {
    auto clip = std::make_shared<AnimationClip>("Look", true);
    // Pairs of time and yaw. A repeated yaw holds the gaze, as from 1.0 to 1.8 seconds.
    const float keys[][2] = {{0.0f, 0.0f},  {1.0f, -60.0f}, {1.8f, -60.0f}, {2.6f, 0.0f},
                             {3.4f, 60.0f}, {4.2f, 60.0f},  {5.0f, 0.0f}};
    for (const auto& k : keys) {
        clip->Rotation("Hips/Torso/Head", k[0], {5.0f, k[1], 0.0f});
        // The head hangs from the torso, so the turns add up: 60 degrees of head and 15 of torso
        // make 75.
        clip->Rotation("Hips/Torso", k[0], {0.0f, k[1] * 0.25f, 0.0f});
    }
    return clip;
}

// Plays once: the arms come up by 0.25 s, before the body reaches its lowest and furthest point at
// 0.35 s, then everything but the legs eases back slightly by 0.7 s.
std::shared_ptr<AnimationClip> Lunge() {
    auto clip = std::make_shared<AnimationClip>("Lunge", false);
    clip->Position("Hips", 0.0f, {0.0f, kHipHeight, 0.0f})
        .Position("Hips", 0.35f, {0.0f, kHipHeight - 0.12f, 0.35f});
    clip->Rotation("Hips/Torso", 0.0f, {0, 0, 0}).Rotation("Hips/Torso", 0.35f, {35, 0, 0});
    clip->Rotation("Hips/LeftLeg", 0.0f, {0, 0, 0}).Rotation("Hips/LeftLeg", 0.35f, {-45, 0, 0});
    clip->Rotation("Hips/RightLeg", 0.0f, {0, 0, 0}).Rotation("Hips/RightLeg", 0.35f, {25, 0, 0});
    for (const char* arm : {"Hips/Torso/LeftArm", "Hips/Torso/RightArm"})
        clip->Rotation(arm, 0.0f, {0, 0, 0})
            .Rotation(arm, 0.25f, {-100, 0, 0})
            .Rotation(arm, 0.7f, {-80, 0, 0});
    clip->Position("Hips", 0.7f, {0.0f, kHipHeight - 0.08f, 0.3f});
    clip->Rotation("Hips/Torso", 0.7f, {30, 0, 0});
    return clip;
}

std::shared_ptr<AnimationClip> Die() {
    auto clip = std::make_shared<AnimationClip>("Die", false);
    // Knees give, then the body falls backwards and lies still.
    clip->Position("Hips", 0.0f, {0.0f, kHipHeight, 0.0f})
        .Position("Hips", 0.4f, {0.0f, kHipHeight - 0.3f, -0.1f})
        .Position("Hips", 1.1f, {0.0f, 0.15f, -0.6f});
    // Turning the hips tips the whole body, since torso and legs hang from them. The final -88
    // degrees goes with a hip height of 0.15, which lays the figure down almost flat.
    clip->Rotation("Hips", 0.0f, {0, 0, 0})
        .Rotation("Hips", 0.4f, {-15, 0, 0})
        .Rotation("Hips", 1.1f, {-88, 0, 0});
    clip->Rotation("Hips/LeftLeg", 0.0f, {0, 0, 0})
        .Rotation("Hips/LeftLeg", 0.4f, {-40, 0, 0})
        .Rotation("Hips/LeftLeg", 1.1f, {-5, 0, 8});
    clip->Rotation("Hips/RightLeg", 0.0f, {0, 0, 0})
        .Rotation("Hips/RightLeg", 0.4f, {-30, 0, 0})
        .Rotation("Hips/RightLeg", 1.1f, {-5, 0, -8});
    // Opposite signs on the last angle spread the arms to either side, as with the legs above.
    clip->Rotation("Hips/Torso/LeftArm", 0.0f, {0, 0, 0}).Rotation("Hips/Torso/LeftArm", 1.1f, {-20, 0, 70});
    clip->Rotation("Hips/Torso/RightArm", 0.0f, {0, 0, 0})
        .Rotation("Hips/Torso/RightArm", 1.1f, {-20, 0, -70});
    clip->Rotation("Hips/Torso/Head", 0.0f, {0, 0, 0}).Rotation("Hips/Torso/Head", 1.1f, {-10, 30, 0});
    return clip;
}

} // namespace

std::shared_ptr<const AnimatorController> PrimitiveFigure::Controller() {
    // Built on the first call and then shared; it is const because a change would reach every
    // figure.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", Idle())
            .AddState("Walk", Walk())
            .AddState("Look", Look())
            .AddState("Lunge", Lunge());
        c->AddState("Die", Die());
        // Death wins over everything and is never left; a lunge interrupts anything but death.
        c->AddTransition("*", "Die", {{kDead, true}}, 0.15f);
        // Requiring kDead to be false keeps a lunge from pulling a dead figure back up: with both
        // flags set, only the rule for Die matches.
        c->AddTransition("*", "Lunge", {{kLunge, true}, {kDead, false}}, 0.1f);
        // A finished lunge goes through Idle, from where the rules below lead on to Walk or Look
        // if their flag is set.
        c->AddTransition("Lunge", "Idle", {{kLunge, false}}, 0.25f, 1.0f);
        c->AddTransition("Idle", "Walk", {{kWalk, true}}, 0.2f);
        c->AddTransition("Look", "Walk", {{kWalk, true}}, 0.2f);
        // Walk has no direct way to Look; a figure that stops with kLook set passes through Idle
        // first.
        c->AddTransition("Walk", "Idle", {{kWalk, false}}, 0.25f);
        c->AddTransition("Idle", "Look", {{kLook, true}}, 0.3f);
        c->AddTransition("Look", "Idle", {{kLook, false}}, 0.3f);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

engine::core::GameObject& PrimitiveFigure::Build(engine::core::Scene& scene, const glm::vec3& position,
                                                 float yaw, std::shared_ptr<Material> material) {
    // One material serves all the limbs, so changing it recolours the whole figure, and any other
    // object given the same pointer.
    if (!material) {
        material = std::make_shared<Material>();
        material->color = {0.16f, 0.15f, 0.14f, 1.0f};
        material->SetFloat("_Glossiness", 0.35f);
    }
    GameObject& root = scene.CreateObject("Figure");
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    // Joint heights add up along the tree: the head's centre is at 0.95 + 0.05 + 0.68 + 0.06 =
    // 1.74, and its 0.12 radius makes the figure 1.86 m tall.
    GameObject& hips = Joint(scene, "Hips", root.transform(), {0.0f, kHipHeight, 0.0f});
    GameObject& torso = Joint(scene, "Torso", hips.transform(), {0.0f, 0.05f, 0.0f});
    Limb(scene, torso, Primitives::Capsule(0.17f, 0.62f, 12, 4), material, {0.0f, 0.3f, 0.0f});
    GameObject& head = Joint(scene, "Head", torso.transform(), {0.0f, 0.68f, 0.0f});
    Limb(scene, head, Primitives::Sphere(0.12f, 12, 8), material, {0.0f, 0.06f, 0.0f});
    // The sign mirrors x and picks the name the clips look for. A leg's offset is half its 0.92
    // length, so it hangs from the hip and ends 3 cm above the floor.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& arm =
            Joint(scene, side < 0 ? "LeftArm" : "RightArm", torso.transform(), {0.23f * side, 0.52f, 0.0f});
        Limb(scene, arm, Primitives::Capsule(0.05f, 0.6f, 8, 3), material, {0.0f, -0.28f, 0.0f});
        GameObject& leg =
            Joint(scene, side < 0 ? "LeftLeg" : "RightLeg", hips.transform(), {0.1f * side, 0.0f, 0.0f});
        Limb(scene, leg, Primitives::Capsule(0.07f, 0.92f, 8, 3), material, {0.0f, -0.46f, 0.0f});
    }
    // Sits on the root because the clips' paths begin at its child "Hips".
    Animator& animator = root.AddComponent<Animator>();
    animator.controller = Controller();
    return root;
}

} // namespace engine::render
