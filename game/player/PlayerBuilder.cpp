#include "game/player/PlayerBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/core/HouseBuild.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"

#include <nlohmann/json.hpp>

namespace scripts::player {

namespace {

using Json = nlohmann::json;

glm::vec3 Vec3(const Json& value, glm::vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const Json& v : value)
        if (!v.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

float Number(const Json& object, const char* key, float fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

// Where the layout says nothing: the cell's bed, facing the bars.
constexpr glm::vec3 kDefaultStart{11.3f, 1.0f, -1.2f};
constexpr float kPivotAboveFloor = 1.0f; // the body's origin stands this high over the floor
constexpr float kEyeAboveFloor = 1.6f;

} // namespace

void BuildPlayer(general::HouseBuild& build) {
    const Json player = build.layout.value("player", Json::object());
    const Json start = player.value("start", Json::object());
    const Json capsule = player.value("capsule", Json::object());

    // Under the house's root, which comes before the HUD: the body reads its keys before the widgets do, so
    // an Escape that closes a widget does not also pause the game.
    engine::core::GameObject& body = build.scene.CreateObject("Player", &build.world.transform());
    body.transform().SetPosition(Vec3(start.value("pos", Json()), kDefaultStart));
    body.transform().SetEulerAngles({0.0f, Vec3(start.value("rot", Json()), glm::vec3(0.0f)).y, 0.0f});

    auto& mover = body.AddComponent<engine::physics::CharacterController>();
    mover.radius = Number(capsule, "radius", 0.3f);
    mover.height = Number(capsule, "height", 1.8f);
    // The capsule's bottom touches the floor when the origin stands kPivotAboveFloor over it.
    mover.center = {0.0f, mover.height * 0.5f - kPivotAboveFloor, 0.0f};
    mover.stepOffset = 0.35f;
    mover.slopeLimit = 50.0f;

    engine::core::GameObject& eyes = build.scene.CreateObject("PlayerCamera", &body.transform());
    eyes.SetTag("MainCamera");
    const glm::vec3 eyeOffset{0.0f, kEyeAboveFloor - kPivotAboveFloor, 0.0f};
    eyes.transform().SetLocalPosition(Vec3(start.value("cameraLocal", Json()), eyeOffset));
    eyes.transform().SetLocalEulerAngles({Number(start, "cameraPitch", 0.0f), 0.0f, 0.0f});
    auto& camera = eyes.AddComponent<engine::render::Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 80.0f;
    camera.cullingMask = ~(1u << kCloseUpLayer);
    eyes.AddComponent<engine::audio::AudioListener>();

    auto& self = body.AddComponent<Player>();
    self.cam = &camera;
    auto& controller = body.AddComponent<PlayerController>();
    controller.speed = kWalkSpeed;
    controller.camSpeed = kMouseLook;
}

} // namespace scripts::player
