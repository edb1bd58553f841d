/*
 * Fills a scene with a furnished, lit room in one pass, from global render settings through shell,
 * lamp, props and figure to label and camera. Small helpers make materials and place meshes, while
 * Build keeps the pointers and references it needs to share a material or adjust an object
 * afterwards. Positions are in metres and depend on one another, so moving or resizing one piece
 * often means moving its neighbours. Render settings are static and so reach beyond the scene
 * passed in.
 */
#include "engine/render/samples/DemoRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightFlicker.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VignetteEffect.h"
#include "engine/render/samples/PrimitiveFigure.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine::render {
namespace {

using engine::core::GameObject;
using engine::core::Scene;
using Kind = ProceduralTextures::Kind;

// Makes a new material on each call, so pieces share one only where Build passes the same pointer
// on, as the four walls do.
std::shared_ptr<Material> Textured(Kind kind, glm::vec2 tiling, glm::vec4 tint = glm::vec4(1.0f),
                                   float gloss = 0.15f) {
    auto m = std::make_shared<Material>();
    m->mainTexture = ProceduralTextures::Get(kind, 256, 1);
    m->mainTextureScale = tiling;
    m->color = tint;
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// For surfaces without a texture; callers may go on to change the result, as the lampshade and
// bulb do.
std::shared_ptr<Material> Plain(glm::vec4 color, float gloss = 0.2f) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Position and angles are relative to the parent when one is given. Callers that pass a named
// pointer keep their own share of the mesh or material, since only the parameter is moved from.
GameObject& Place(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f),
                  engine::core::Transform* parent = nullptr) {
    GameObject& go = scene.CreateObject(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

} // namespace

bool DemoRoom::Build(Scene& scene) {
    // Comes first so that it cannot wipe the values set below.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.07f, 0.065f, 0.08f};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.035f, 0.035f, 0.05f};
    // Linear fog grows evenly between these distances. From the camera at z -2.6 the far wall's
    // face at 3.45 is 6.05 m away, so straight ahead it is (6.05 - 2.5) / 10.5, about a third,
    // fogged.
    RenderSettings::fogStartDistance = 2.5f;
    RenderSettings::fogEndDistance = 13.0f;

    // The room is centred on x and z with the floor's top at y 0. Walls are centred on the room's
    // edges, so half their thickness stands inside: the far wall's inner face is at 3.5 - 0.05 =
    // 3.45.
    constexpr float kWidth = 6.0f;
    constexpr float kDepth = 7.0f;
    constexpr float kHeight = 3.0f;
    constexpr float kWall = 0.1f;

    // Shell: planks underfoot, wallpaper on three walls, plaster overhead, the back wall behind the camera.
    Place(scene, "Floor", Primitives::Box({kWidth, kWall, kDepth}, 0.5f),
          Textured(Kind::WoodPlanks, {1, 1}, glm::vec4(1), 0.3f), {0, -kWall / 2, 0});
    Place(scene, "Ceiling", Primitives::Box({kWidth, kWall, kDepth}, 0.5f), Textured(Kind::Plaster, {1, 1}),
          {0, kHeight + kWall / 2, 0});
    auto wallpaper = Textured(Kind::Wallpaper, {1, 1});
    Place(scene, "WallFar", Primitives::Box({kWidth, kHeight, kWall}, 0.6f), wallpaper,
          {0, kHeight / 2, kDepth / 2});
    Place(scene, "WallNear", Primitives::Box({kWidth, kHeight, kWall}, 0.6f), wallpaper,
          {0, kHeight / 2, -kDepth / 2});
    Place(scene, "WallLeft", Primitives::Box({kWall, kHeight, kDepth}, 0.6f), wallpaper,
          {-kWidth / 2, kHeight / 2, 0});
    Place(scene, "WallRight", Primitives::Box({kWall, kHeight, kDepth}, 0.6f), wallpaper,
          {kWidth / 2, kHeight / 2, 0});
    // A skirting board along the far wall.
    Place(scene, "Skirting", Primitives::Box({kWidth, 0.12f, 0.03f}), Plain({0.16f, 0.1f, 0.06f, 1}),
          {0, 0.06f, kDepth / 2 - kWall / 2 - 0.015f});

    // The lamp on a small table: a wooden top on four legs, a metal stand, a shade and a glowing bulb.
    const glm::vec3 lamp{kLampPosition[0], kLampPosition[1], kLampPosition[2]};
    // Shared by the table top, its legs and the stairs.
    auto wood = Textured(Kind::WoodPlanks, {0.5f, 0.5f}, {0.8f, 0.7f, 0.6f, 1.0f}, 0.35f);
    GameObject& table =
        Place(scene, "Table", Primitives::Box({0.9f, 0.05f, 0.6f}), wood, {lamp.x, 0.75f, lamp.z});
    // The low bit of i picks the side in x and the high bit the side in z, so 0 to 3 visit all
    // four corners. As children of the table top, the legs hang from it: a centre at 0.75 - 0.375
    // = 0.375 puts the feet on the floor.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 0.38f : -0.38f;
        const float z = i / 2 ? 0.24f : -0.24f;
        Place(scene, "TableLeg", Primitives::Cylinder(0.03f, 0.75f, 8), wood, {x, -0.375f, z},
              glm::vec3(0.0f), &table.transform());
    }
    auto metal = Textured(Kind::Metal, {1, 1}, glm::vec4(1), 0.7f);
    Place(scene, "LampStand", Primitives::Cylinder(0.02f, 0.6f, 8), metal, {lamp.x, 1.08f, lamp.z});
    // The table's surface is at 0.75 + 0.025 = 0.775, and half the base's height on top of that
    // gives 0.79.
    Place(scene, "LampBase", Primitives::Cylinder(0.1f, 0.03f, 16), metal, {lamp.x, 0.79f, lamp.z});
    auto shade = Plain({0.5f, 0.32f, 0.18f, 1.0f}, 0.1f);
    // The cone is open below, so its inner side shows and must be drawn as well.
    shade->doubleSided = true;
    // Open below, the shade sits just over the bulb: the light falls on the table and the lower walls.
    Place(scene, "LampShade", Primitives::Cone(0.22f, 0.25f, 20, false), shade,
          lamp + glm::vec3(0, 0.16f, 0));
    auto bulb = Plain({1.0f, 0.85f, 0.6f, 1.0f});
    bulb->EnableKeyword("_EMISSION");
    bulb->SetColor("_EmissionColor", {1.0f, 0.75f, 0.45f, 1.0f});
    GameObject& bulbObject = Place(scene, "LampBulb", Primitives::Sphere(0.06f, 12, 8), bulb, lamp);
    // The point light sits at the centre of this sphere, which would otherwise shadow it in every
    // direction.
    bulbObject.GetComponent<MeshRenderer>()->castShadows = false;
    GameObject& lampLight = scene.CreateObject("LampLight");
    lampLight.transform().SetPosition(lamp);
    Light& light = lampLight.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = {1.0f, 0.72f, 0.42f};
    light.intensity = 1.8f;
    light.range = 7.5f;
    LightFlicker& flicker = lampLight.AddComponent<LightFlicker>();
    // Repeats the light's own intensity; change the two together. The fire's light below is paired
    // in the same way.
    flicker.baseIntensity = 1.8f;
    flicker.amount = 0.35f;
    flicker.speed = 6.0f;

    // A dim cold light from the right, as through a window.
    GameObject& moon = scene.CreateObject("WindowLight");
    moon.transform().SetPosition({2.6f, 2.3f, 2.4f});
    // Needs the position set first, because the direction is taken from there to the target.
    moon.transform().LookAt({0.5f, 0.0f, 0.5f});
    Light& moonLight = moon.AddComponent<Light>();
    moonLight.type = LightType::Spot;
    moonLight.color = {0.45f, 0.55f, 0.8f};
    moonLight.intensity = 0.8f;
    moonLight.range = 6.0f;
    moonLight.spotAngle = 70.0f;
    // Shadows are turned off here and on the fire's light, leaving the lamp as the one light in
    // the room that keeps the default.
    moonLight.shadows = false;

    // Props: a stone hearth with a fire, a rusty chest, stairs in the corner, a ring on the chest.
    auto stone = Textured(Kind::Stone, {1, 1}, glm::vec4(1), 0.1f);
    // Half the depth, 0.25, plus half the wall's thickness, 0.05, makes 0.3, so the hearth's back
    // touches the wall.
    Place(scene, "Hearth", Primitives::Box({1.3f, 0.9f, 0.5f}, 1.0f), stone,
          {1.6f, 0.45f, kDepth / 2 - 0.3f});
    // A thin dark box rather than a real opening. Its face is at z 2.915, 3.5 cm in front of the
    // stone at 2.95, so it is not hidden; the flames at 2.88 stand just before it.
    Place(scene, "HearthMouth", Primitives::Box({0.8f, 0.5f, 0.05f}), Plain({0.02f, 0.015f, 0.01f, 1}),
          {1.6f, 0.35f, kDepth / 2 - 0.56f});
    GameObject& fire = scene.CreateObject("Fire");
    fire.transform().SetPosition({1.6f, 0.12f, kDepth / 2 - 0.62f});
    fire.AddComponent<ParticleSystem>(ParticleSystem::Preset::Fire);
    GameObject& embers = scene.CreateObject("Embers");
    embers.transform().SetPosition({1.6f, 0.2f, kDepth / 2 - 0.62f});
    embers.AddComponent<ParticleSystem>(ParticleSystem::Preset::Embers).seed = 2;
    GameObject& smoke = scene.CreateObject("Smoke");
    smoke.transform().SetPosition({1.6f, 0.5f, kDepth / 2 - 0.62f});
    smoke.AddComponent<ParticleSystem>(ParticleSystem::Preset::Smoke).seed = 3;
    GameObject& fireGlow = scene.CreateObject("FireLight");
    fireGlow.transform().SetPosition({1.6f, 0.4f, kDepth / 2 - 0.9f});
    Light& fireLight = fireGlow.AddComponent<Light>();
    // No type is set, so unlike the two lights above this one keeps the default of Light.
    fireLight.color = {1.0f, 0.45f, 0.15f};
    fireLight.intensity = 1.0f;
    fireLight.range = 3.0f;
    fireLight.shadows = false;
    LightFlicker& fireFlicker = fireGlow.AddComponent<LightFlicker>();
    fireFlicker.baseIntensity = 1.0f;
    fireFlicker.amount = 0.5f;
    fireFlicker.speed = 11.0f;
    fireFlicker.seed = 7;

    auto rust = Textured(Kind::Rust, {1, 1}, glm::vec4(1), 0.3f);
    Place(scene, "Chest", Primitives::Box({0.8f, 0.5f, 0.5f}, 1.5f), rust, {1.7f, 0.25f, -0.3f}, {0, -20, 0});
    // The chest's top is at 0.5, and the ring's 0.03 thickness radius lifts its centre to 0.53.
    Place(scene, "Ring", Primitives::Torus(0.12f, 0.03f, 24, 10), metal, {1.7f, 0.53f, -0.3f});
    // Placed at floor height instead of half its own height, unlike the boxes. With a width of 1,
    // x -2.45 sets its side against the left wall's face at -2.95.
    Place(scene, "Stairs", Primitives::Stairs(1.0f, 1.5f, 2.0f, 7, 1.0f), wood, {-2.45f, 0.0f, 1.2f},
          {0, 0, 0});
    Place(scene, "Pillar", Primitives::Capsule(0.12f, 1.2f, 12, 6), stone, {0.9f, 0.6f, 1.9f});

    // The glowing hint: a key-like shape floating over a plinth, lit from within.
    Place(scene, "Plinth", Primitives::Box({0.4f, 0.8f, 0.4f}, 1.0f), stone, {0.2f, 0.4f, 0.6f});
    auto glow = Plain({0.2f, 0.5f, 0.4f, 1.0f}, 0.6f);
    glow->EnableKeyword("_EMISSION");
    glow->SetColor("_EmissionColor", {0.25f, 0.9f, 0.6f, 1.0f});
    auto bow = Primitives::Torus(0.07f, 0.02f, 20, 8);
    auto shaft = Primitives::Box({0.025f, 0.025f, 0.22f});
    auto bit = Primitives::Box({0.02f, 0.06f, 0.035f});
    // The parts hold raw pointers, so bow, shaft and bit must stay alive until Merge has run. The
    // shaft covers z 0.06 to 0.28, starting within the ring's rim, and the bit overlaps its
    // underside, so the pieces join without gaps.
    std::vector<Primitives::Part> parts = {
        {bow.get(), glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0))},
        {shaft.get(), glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 0.17f))},
        {bit.get(), glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.035f, 0.25f))},
    };
    // One merged mesh needs one object and one material. Its origin floats 0.2 m above the
    // plinth's top at 0.8.
    Place(scene, "GlowingKey", Primitives::Merge(parts), glow, {0.2f, 1.0f, 0.6f}, {0, 35, 0});

    // Someone stands by the hearth, looking around.
    GameObject& figure = PrimitiveFigure::Build(scene, {2.0f, 0.0f, 1.6f}, -120.0f);
    // Relies on Build having put an Animator on the root, as the result is not checked for null.
    // The flag takes the figure from Idle to Look.
    figure.GetComponent<Animator>()->SetBool(PrimitiveFigure::kLook, true);

    GameObject& label = scene.CreateObject("Label");
    // One centimetre in front of the wall's face, since text in the same plane would flicker
    // against it. No rotation is needed: a label reads correctly when viewed along +z, as the
    // camera does.
    label.transform().SetPosition({0.0f, 2.35f, kDepth / 2 - kWall / 2 - 0.01f});
    TextMesh& text = label.AddComponent<TextMesh>();
    text.text = "Tarvix";
    text.characterSize = 0.3f;
    text.color = {0.75f, 0.7f, 0.6f, 1.0f};

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({kCameraPosition[0], kCameraPosition[1], kCameraPosition[2]});
    // The target is 0.5 m lower and 4.1 m ahead, which tilts the view down by about 7 degrees.
    cam.transform().LookAt({0.0f, 1.1f, 1.5f});
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 62.0f;
    // Matches the fog so that distant surfaces fade into the background. The colour is taken once
    // here; later fog changes need this line's value updated too.
    camera.backgroundColor = {RenderSettings::fogColor, 1.0f};
    cam.AddComponent<VignetteEffect>().power = 1.0f;
    return true;
}

} // namespace engine::render
