/*
 * Turns game states into scripted camera flights. The state handler switches the cut-scene camera
 * on or off, then starts the flight that belongs to the state. Most flights first copy the
 * player's eye pose and then run tweens, usually in a sequence linked to the camera object's life.
 * Waking, the hidden wall and the two Close methods end by entering Main, which makes the handler
 * switch this camera off again. The other flights leave the camera at their last pose and do not
 * change the state themselves.
 */
#include "game/story/SecondCameraManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/core/UiComponent.h"
#include "game/monster/Vesk.h"
#include "game/monster/WardrobeToHide.h"
#include "game/player/Player.h"
#include "game/story/HintLayout.h"
#include "game/story/HintsManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace scripts::history {

using engine::core::Ref;
using engine::core::Transform;
using engine::tween::Ease;
using engine::tween::Sequence;
using engine::tween::Tween;
using engine::tween::Tweens;
using general::GameState;
using general::GameStateManager;
namespace tw = engine::tween;

namespace {

/// The player's first-person camera, or nullptr.
Transform* PlayerEyes() {
    player::Player* player = player::Player::get();
    return player && player->cam ? &player->cam->transform() : nullptr;
}

/// The rotation whose forward points from `from` at `point`, world up kept up (no roll).
glm::quat Facing(const glm::vec3& from, const glm::vec3& point, const glm::quat& fallback) {
    const glm::vec3 direction = point - from;
    // Points less than a millionth of a unit apart give no direction, and normalizing would divide
    // by almost zero, so the current rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) return fallback;
    const glm::vec3 f = glm::normalize(direction);
    // Yaw counts from +z towards +x: the direction (1, 0, 0) gives atan2(1, 0), which is 90
    // degrees.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // Negative pitch looks up: f.y = 0.5 gives -30 degrees. The clamp keeps asin defined when
    // rounding takes f.y slightly past 1.
    const float pitch = -glm::degrees(std::asin(glm::clamp(f.y, -1.0f, 1.0f)));
    return engine::core::EulerToQuat({pitch, yaw, 0.0f});
}

/// Turns the shortest way to face `point`; the facing rotation is worked out when the tween starts, from
/// where the camera is then (so a look-at placed after a move faces the point from the move's end).
Tween LookAtFromStart(Transform& t, const glm::vec3& point, float duration) {
    struct Turn {
        glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Both lambdas share this record: the getter fills it and the setter reads it on each step.
    // Shared ownership keeps it alive after this function returns.
    auto turn = std::make_shared<Turn>();
    Transform* tp = &t;
    return Tweens()
        .To(
            [tp, turn, point] {
                // The getter doubles as the start hook. It returns 0 and the tween's end value is
                // 1, so the animated number is simply the slerp weight between the two rotations.
                turn->from = tp->rotation();
                turn->to = Facing(tp->position(), point, turn->from);
                return 0.0f;
            },
            [tp, turn](float k) { tp->SetRotation(glm::slerp(turn->from, turn->to, k)); }, 1.0f, duration)
        .SetTarget(tp)
        .SetLink(t.gameObject().LifeToken());
}

Tween Zoom(engine::render::Camera& camera, float fieldOfView, float duration) {
    engine::render::Camera* c = &camera;
    return Tweens()
        .To([c] { return c->fieldOfView; }, [c](float f) { c->fieldOfView = f; }, fieldOfView, duration)
        .SetTarget(c)
        .SetLink(camera.LifeToken());
}

/// A sequence that dies with the camera it moves.
Sequence CameraSequence(const Transform& camera) {
    Sequence seq = Tweens().NewSequence();
    seq.SetLink(camera.gameObject().LifeToken());
    return seq;
}

/// The camera flies back to the player's eyes and the game returns to free play.
void FlyBackToPlayer(Transform& camera, Ease moveEase) {
    // The eye pose is read once, here, so the flight does not follow a player who moves during it.
    // Without eyes the sequence waits the same second, so Main is still entered.
    Transform* eyes = PlayerEyes();
    Sequence seq = CameraSequence(camera);
    if (eyes) {
        seq.Append(tw::DoMove(camera, eyes->position(), 1.0f).SetEase(moveEase))
            .Join(tw::DoRotate(camera, eyes->eulerAngles(), 1.0f).SetEase(Ease::InOutSine));
    } else {
        seq.AppendInterval(1.0f);
    }
    seq.AppendCallback([] { GameStateManager::UpdateState(GameState::Main); });
}

// Gives null when the layout, its background or the group is missing; ShowHint then leaves out the
// fade and keeps its timing.
engine::ui::CanvasGroup* HintBackground() {
    ui::game::HintLayout* layout = ui::game::HintLayout::get();
    return layout && layout->background ? layout->background->group : nullptr;
}

} // namespace

void SecondCameraManager::OnGameStateChanged(GameState state) {
    // The switch of cameras comes before the flight is started. A state that is neither in this
    // list nor in the switch below turns the camera on without starting a flight.
    const bool playerCamera =
        state == GameState::InventoryCloseUp || state == GameState::VideoHint || state == GameState::Main;
    if (cam) cam->gameObject().SetActive(!playerCamera);
    switch (state) {
    case GameState::OpenEyes:
        ShowFirstScene();
        break;
    case GameState::BathroomValve:
        ShowBathroomValve();
        break;
    case GameState::SleepRoomCrawl: {
        const player::Player* player = player::Player::get();
        // The side of z = 7.5 the player stands on decides the direction. From z = 9.61 the test
        // is true and the body goes to z = 6.5; from there the next crawl tests false and brings
        // it back to 9.61.
        GoToHiddenWall(player && player->transform().position().z > 7.5f);
        break;
    }
    case GameState::Ritual:
        ShowRitual();
        break;
    case GameState::Exit:
        ShowExit();
        break;
    case GameState::Hide:
        ShowHide();
        break;
    case GameState::Hint:
        ShowHint();
        break;
    case GameState::Killed:
        ShowKill();
        break;
    default:
        break;
    }
}

void SecondCameraManager::TakeOverPlayerView() {
    Transform* eyes = PlayerEyes();
    // If either camera is missing the pose is left alone, and the flight that follows starts from
    // wherever the cut-scene camera was.
    if (!cam || !eyes) return;
    cam->transform().SetPosition(eyes->position());
    cam->transform().SetEulerAngles(eyes->eulerAngles());
}

void SecondCameraManager::ShowFirstScene() {
    if (!cam) return;
    Transform& c = cam->transform();
    // Waking starts from a fixed pose instead of the player's view; the -90 degree roll lays the
    // camera on its side.
    c.SetLocalPosition({11.3f, 0.76f, -2.2f});
    c.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    // The length of one step. Six steps follow one another, so the whole scene lasts 6 * d.
    const float d = engine::core::Application::isDevelopment() ? 0.2f : 1.0f;
    Sequence seq = CameraSequence(c);
    // The pose (311, 349, 280) below equals (-49, -11, -80), so the look about differs from (-60,
    // 0, -90) by only 10 or 11 degrees on each axis.
    seq.AppendInterval(d)
        .Append(tw::DoLocalMoveY(c, 1.3f, d).SetEase(Ease::InOutSine))
        .Join(tw::DoLocalRotate(c, {-60.0f, 0.0f, -90.0f}, d).SetEase(Ease::InOutSine))
        .Append(tw::DoLocalRotate(c, {311.0f, 349.0f, 280.0f}, d).SetEase(Ease::InOutSine))
        .Append(tw::DoLocalRotate(c, {-60.0f, 0.0f, -90.0f}, d).SetEase(Ease::InOutSine));
    // The turn is appended before the move, so the camera is upright before it travels. Without
    // eyes, two idle steps keep the length at six.
    if (Transform* eyes = PlayerEyes()) {
        seq.Append(tw::DoRotate(c, eyes->eulerAngles(), d).SetEase(Ease::InOutSine))
            .Append(tw::DoMove(c, eyes->position(), d).SetEase(Ease::InOutSine));
    } else {
        seq.AppendInterval(2.0f * d);
    }
    seq.AppendCallback([] { GameStateManager::UpdateState(GameState::Main); });
}

void SecondCameraManager::ShowBathroomValve() {
    if (!cam) return;
    // This has to come before the tweens are created, so that they leave from the player's view.
    // No state change is queued: CloseBathroomValve makes the way back.
    TakeOverPlayerView();
    Transform& c = cam->transform();
    tw::DoLocalMove(c, {-11.43f, 6.97f, -9.93f}, 1.0f);
    tw::DoLocalRotate(c, {0.0f, -90.0f, 0.0f}, 1.0f).SetEase(Ease::InOutSine);
}

void SecondCameraManager::CloseBathroomValve() {
    if (cam) FlyBackToPlayer(cam->transform(), Ease::OutQuad);
}

void SecondCameraManager::GoToHiddenWall(bool inWall) {
    if (!cam) return;
    // The old view must be copied before the body is moved below; afterwards the eyes are already
    // at the destination and the flight would begin there.
    TakeOverPlayerView();
    if (player::Player* player = player::Player::get()) {
        auto* mover = player->gameObject().GetComponent<engine::physics::CharacterController>();
        // The controller is off while the pose is written directly and comes back on once the body
        // stands in its new place. Keep both writes between the two calls.
        if (mover) mover->SetEnabled(false);
        Transform& body = player->transform();
        body.SetPosition(inWall ? glm::vec3(-11.78f, 11.37f, 6.5f) : glm::vec3(-10.13f, 11.37f, 9.61f));
        body.SetEulerAngles(inWall ? glm::vec3(0.0f, 90.0f, 0.0f) : glm::vec3(0.0f, 70.0f, 0.0f));
        if (mover) mover->SetEnabled(true);
    }
    Transform& c = cam->transform();
    Sequence seq = CameraSequence(c);
    // The halfway point lies on the z = 7.5 dividing line. Going in, the camera looks along -z
    // (yaw 180); coming out, along +z (yaw 0).
    seq.Append(tw::DoLocalMove(c, {-11.5f, 10.5f, 7.5f}, 1.0f))
        .Join(tw::DoLocalRotate(c, {0.0f, inWall ? 180.0f : 0.0f, 0.0f}, 1.0f).SetEase(Ease::InOutSine));
    // The flight ends at the player's new eyes, read after the body has been carried over.
    if (Transform* eyes = PlayerEyes()) {
        seq.Append(tw::DoMove(c, eyes->position(), 1.0f))
            .Join(tw::DoRotate(c, eyes->eulerAngles(), 1.0f).SetEase(Ease::InOutSine));
    }
    // Main is entered after 2 seconds, or after 1 when there are no eyes to fly to.
    seq.AppendCallback([] { GameStateManager::UpdateState(GameState::Main); });
}

void SecondCameraManager::ShowRitual() {
    if (!cam) return;
    TakeOverPlayerView();
    Transform& c = cam->transform();
    CameraSequence(c)
        .Append(tw::DoLocalMove(c, {-8.64f, 11.94f, -8.36f}, 1.0f).SetEase(Ease::InOutSine))
        .Join(tw::DoLocalRotate(c, {21.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::InOutSine));
}

void SecondCameraManager::ShowExit() {
    if (!cam) return;
    TakeOverPlayerView();
    Transform& c = cam->transform();
    CameraSequence(c)
        .Append(tw::DoLocalMove(c, {9.042f, 7.543f, 11.351f}, 1.0f).SetEase(Ease::InOutSine))
        .Join(tw::DoLocalRotate(c, {10.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::InOutSine));
    // This separate tween starts 2 seconds in, one second after the approach has ended. It moves
    // 3.076 units along +x, the way yaw 90 faces, and ends 6 seconds after the start.
    tw::DoLocalMove(c, {12.118f, 7.283f, 11.351f}, 4.0f).SetDelay(2.0f).SetEase(Ease::InCubic);
}

void SecondCameraManager::ShowHint() {
    if (!cam) return;
    TakeOverPlayerView();
    Transform& c = cam->transform();
    Sequence seq = CameraSequence(c);
    seq.Append(tw::DoMove(c, c.position() + c.forward(), 1.0f).SetEase(Ease::InSine));
    if (engine::ui::CanvasGroup* background = HintBackground())
        seq.Join(engine::ui::DoFade(*background, 1.0f, 1.0f));
    // The cover is opaque after the first second; the pause holds it for 0.7 more, so the cut
    // comes at 1.7 seconds.
    seq.AppendInterval(0.7f);
    // The sequence is linked to the camera's object, not to this component, so the callback has to
    // check that the component still exists.
    Ref<SecondCameraManager> self(this);
    seq.AppendCallback([self] {
        SecondCameraManager* manager = self.Get();
        if (!manager || !manager->cam) return;
        // The cut, behind the cover: one metre behind the hint's viewpoint, looking along it.
        Transform& t = manager->cam->transform();
        const glm::vec3 targetRot = hints::HintsManager::targetRot;
        // The rotation must be set before the position, because t.forward() on the next line
        // depends on it.
        t.SetEulerAngles(targetRot);
        t.SetPosition(hints::HintsManager::targetPos - t.forward());
        // Position and direction are stored now so that both later moves stay on one line. For a
        // target at z = 3 facing +z, the camera starts at 2, glides to 3 and at the end goes on to
        // 4.
        const glm::vec3 p = t.position();
        const glm::vec3 f = t.forward();
        // The roll is kept for the side looks, while their pitch is set to 0, so the camera sweeps
        // level before returning to the full target rotation.
        const float z = t.eulerAngles().z;
        // Built only after the cut, since its poses depend on it. It runs 1.5 + 0.5 + 3 + 0.5 +
        // 1.5 = 7 seconds before the back button is shown.
        Sequence after = CameraSequence(t);
        after.Append(tw::DoMove(t, p + f, 1.5f).SetEase(Ease::OutSine));
        if (engine::ui::CanvasGroup* background = HintBackground())
            after.Join(engine::ui::DoFade(*background, 0.0f, 1.0f));
        after.AppendInterval(0.5f)
            .Append(tw::DoLocalRotate(t, {0.0f, targetRot.y - 80.0f, z}, 1.0f).SetEase(Ease::InOutSine))
            .Append(tw::DoLocalRotate(t, {0.0f, targetRot.y + 80.0f, z}, 1.0f).SetEase(Ease::InOutSine))
            .Append(tw::DoLocalRotate(t, targetRot, 1.0f).SetEase(Ease::InOutSine))
            .AppendInterval(0.5f)
            .Append(tw::DoMove(t, p + 2.0f * f, 1.5f).SetEase(Ease::OutSine))
            .AppendCallback([] {
                if (ui::game::HintLayout* layout = ui::game::HintLayout::get()) layout->ShowBackButton();
            });
    });
}

void SecondCameraManager::ShowHide() {
    Transform* inside = objects::WardrobeToHide::lookTarget();
    // Checked before the view is taken over, so without a wardrobe target the camera is not moved
    // at all. The world pose can feed the local tweens below because the camera sits at the scene
    // root.
    if (!cam || !inside) return;
    TakeOverPlayerView();
    Transform& c = cam->transform();
    CameraSequence(c)
        .Append(tw::DoLocalMove(c, inside->position(), 1.0f).SetEase(Ease::InOutSine))
        .Join(tw::DoLocalRotate(c, inside->eulerAngles(), 1.0f).SetEase(Ease::InOutSine));
}

void SecondCameraManager::CloseHide() {
    if (cam) FlyBackToPlayer(cam->transform(), Ease::InOutSine);
}

void SecondCameraManager::ShowKill() {
    if (!cam) return;
    TakeOverPlayerView();
    Transform& c = cam->transform();
    Sequence seq = CameraSequence(c);
    if (const vesk::Vesk* monster = engine::core::SceneManager::FindObjectOfType<vesk::Vesk>()) {
        const glm::vec3 m = monster->transform().position();
        const glm::vec3 f = monster->transform().forward();
        // The monster's pose is sampled once, at the kill. Without a look target the camera aims
        // at its origin.
        const glm::vec3 l = monster->lookTarget ? monster->lookTarget->position() : m;
        // Stops 2 units in front of the monster and 2.5 above its origin: at (0, 0, 0) facing +z
        // that is (0, 2.5, 2). The first look-at is computed from the starting position and is off
        // once the camera has moved, so the second aims again from the end position.
        seq.Append(tw::DoMove(c, m + 2.0f * f + glm::vec3(0.0f, 2.5f, 0.0f), 0.5f).SetEase(Ease::InOutSine))
            .Join(LookAtFromStart(c, l, 0.5f).SetEase(Ease::InOutSine))
            .Append(LookAtFromStart(c, l, 0.5f).SetEase(Ease::InOutSine));
    } else {
        seq.AppendInterval(1.0f);
    }
    // With or without a monster the first part takes 1 second, so the zoom ends 2.5 seconds after
    // the kill.
    seq.AppendInterval(1.0f).Append(Zoom(*cam, 10.0f, 0.5f).SetEase(Ease::InOutSine));
    Ref<SecondCameraManager> self(this);
    // By now KilledLayout has finished its fade (1 + 0.5 seconds), and with lives left it enters
    // OpenEyes at about 3.5. The player must be reset before that, because ShowFirstScene reads
    // the eye pose as its destination.
    seq.AppendCallback([self] {
        if (player::Player* player = player::Player::get()) player->ResetPos();
        // Looked up again instead of being captured, since the object may be gone by the time this
        // runs.
        if (auto* monster = engine::core::SceneManager::FindObjectOfType<vesk::Vesk>()) monster->ResetPos();
        if (SecondCameraManager* manager = self.Get(); manager && manager->cam)
            manager->cam->fieldOfView = 60.0f;
    });
}

} // namespace scripts::history
