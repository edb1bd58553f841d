/*
 * Runs one frame of first-person control in a fixed order: Tab, the cursor and E come first, and
 * only with control on do looking, walking and the pitch limit follow. Yaw goes to the body and
 * pitch to the camera, so walking follows the heading but ignores the tilt. Turning comes before
 * the movement vector is built, so each step uses the current frame's heading.
 */
#include "game/player/PlayerController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/InteractableObjectsDetector.h"
#include "game/player/LookJoystick.h"
#include "game/story/HintsManager.h"

#include <glm/glm.hpp>

namespace scripts::player {

using engine::input::Input;
using engine::input::Key;
using general::GameState;
using general::GameStateManager;

void PlayerController::Awake() {
    capsuleMover = gameObject().GetComponent<engine::physics::CharacterController>();
    cam = gameObject().GetComponentInChildren<engine::render::Camera>();
    sensitivity = general::SettingsManager::GetSensitivity();
}

bool PlayerController::ControlIsOn() {
    const objects::InventoryManager* inventory = objects::InventoryManager::get();
    return GameStateManager::NowIs(GameState::Main) &&
           (!inventory || inventory->StateIs(objects::InventoryState::Hidden));
}

void PlayerController::Update() {
    if (Input::GetKeyDown(Key::Tab))
        if (objects::InventoryManager* inventory = objects::InventoryManager::get())
            inventory->ToggleInventoryVisible();

    // Read after Tab, so an inventory that the key has just opened already stops the body, and
    // then kept for the whole frame.
    const bool control = ControlIsOn();
    const bool desktop = !engine::core::Application::isMobilePlatform();
    if (desktop) {
        Input::SetCursorLockState(control ? engine::input::CursorLockMode::Locked
                                          : engine::input::CursorLockMode::Confined);
        Input::SetCursorVisible(!control);
    }

    // Stands before the control check, so E also works in Hide and can take the player out of a
    // wardrobe.
    if (Input::GetKeyDown(Key::E) && !GameStateManager::NowIs(GameState::Killed))
        InteractableObjectsDetector::Interact();
    if (!control) return;

    // The camera's pitch is gathered here and written once, with its limit, at the end of the frame's step.
    float pitch = cam ? cam->transform().localEulerAngles().x : 0.0f;
    if (LookJoystick* look = LookJoystick::get()) {
        // Taking the movement empties the store, so one drag turns the view once; 50 pixels
        // sideways at sensitivity 1 turn it 10 degrees.
        const glm::vec2 d = look->ConsumeLook();
        Turn(d.x / 5.0f);
        pitch += d.y / -5.0f;
    }
    if (desktop) {
        // Mouse motion is already an amount per frame, so it is not multiplied by the frame time.
        Turn(Input::GetAxis("Mouse X") * camSpeed * sensitivity);
        pitch -= Input::GetAxis("Mouse Y") * camSpeed * sensitivity;
    }

    engine::core::Transform& body = transform();
    glm::vec3 m{0.0f};
    if (Input::GetKey(Key::W)) m += body.forward();
    if (Input::GetKey(Key::S)) m -= body.forward();
    if (Input::GetKey(Key::A)) m -= body.right();
    if (Input::GetKey(Key::D)) m += body.right();

    // Control was read earlier, so the rest of this frame's step still runs after the switch to
    // Pause.
    if (Input::GetKeyDown(Key::Escape)) GameStateManager::UpdateState(GameState::Pause);
    if (Input::GetKeyDown(Key::I)) history::hints::HintsManager::ShowHint();

    if (moveJoystick)
        m += body.TransformDirection({moveJoystick->Horizontal(), 0.0f, moveJoystick->Vertical()});
    // A steady pull that does not build up: at a speed of 2.2 the body falls at 4.4 metres per
    // second.
    if (capsuleMover && !capsuleMover->isGrounded()) m -= 2.0f * body.up();

    // Only a vector with a component above 1 is shortened: a diagonal walk may be faster, a fall never is.
    if (m.x > 1.0f || m.y > 1.0f || m.z > 1.0f) {
        // A vector of (1.41, 0, 0) comes here and is cut to length 1, while (1, 0, 1) keeps its
        // length of 1.41.
        const float length = glm::length(m);
        m = length > 0.00001f ? m / length : glm::vec3(0.0f);
    }
    if (capsuleMover) capsuleMover->Move(m * speed * engine::core::Time::deltaTime());

    if (!cam) return;
    // Brings the pitch into one full turn, so 10 degrees upwards reads as 350 and the checks can
    // tell up from down: 70 becomes 64, and 290 becomes 296.
    pitch = engine::core::WrapAngle(pitch);
    if (pitch < 180.0f && pitch > kPitchDownLimit) pitch = kPitchDownLimit - 1.0f;
    if (pitch >= 180.0f && pitch < kPitchUpLimit) pitch = kPitchUpLimit + 1.0f;
    engine::core::Transform& view = cam->transform();
    const glm::vec3 angles = view.localEulerAngles();
    if (angles.x != pitch) view.SetLocalEulerAngles({pitch, angles.y, angles.z});
}

void PlayerController::Turn(float yawDegrees) {
    if (yawDegrees == 0.0f) return;
    const glm::vec3 angles = transform().eulerAngles();
    transform().SetEulerAngles({angles.x, angles.y + yawDegrees, angles.z});
}

} // namespace scripts::player
