/*
 * Runs the monster on two clocks that share state_. A chain of delayed calls, begun by StartVesk,
 * makes a check half a second after the last one, or later after a pause: it starts a chase on
 * sight, halts at random or moves on from a reached waypoint. Frame by frame, Update follows a
 * seen player, ends a chase and kills within reach, while LateUpdate fits the clip speed to the
 * agent's. Changes of game state switch the agent on and off and start or remove the monster.
 */
#include "game/monster/Vesk.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/Utils.h"
#include "game/monster/VeskWaypointsManager.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"

#include <algorithm>

namespace scripts::vesk {

using engine::core::Ref;
using general::GameState;
using general::GameStateManager;
using util::Utils;

namespace {

constexpr float kCheckInterval = 0.5f;
constexpr float kKillDistance = 2.0f;
constexpr float kLoseAfter = 1.0f;
// Rolled once per check: about one check in 27, so a halt comes after some 13 seconds of
// undisturbed walking on average.
constexpr float kRandomStopChance = 0.0375f;
// The model stands turned by this much about its vertical axis while it walks.
constexpr float kModelYaw = 47.5f;

} // namespace

void Vesk::Awake() {
    const int difficulty = general::SettingsManager::GetDifficulty();
    // No monster in training; the removal lands at the end of the frame.
    if (difficulty == 0) engine::core::SceneManager::Destroy(gameObject());
    soundEmitter = gameObject().GetComponent<engine::audio::AudioSource>();
    navAgent = gameObject().GetComponent<engine::nav::NavMeshAgent>();
    animController = gameObject().GetComponentInChildren<engine::render::Animator>();
    // Done before StartVesk, which takes the doubled speed as the walking speed, so
    // ChangeSpeed(false) restores the doubled value.
    if (difficulty == 2 && navAgent) navAgent->speed *= 2.0f;
    startPos = transform().position();
    startRot = transform().eulerAngles();
}

void Vesk::StartVesk() {
    // Call this while the agent has its walking speed: after StopVesk it would store 0, and
    // ChangeSpeed(false) would leave the monster standing.
    if (navAgent) normalSpeed_ = navAgent->speed;
    SetNewDestinationWaypoint();
    CheckStatus();
}

void Vesk::StopVesk() {
    if (navAgent) navAgent->speed = 0.0f;
}

void Vesk::ChangeSpeed(bool slow) {
    if (navAgent) navAgent->speed = slow ? slowSpeed : normalSpeed_;
}

void Vesk::ResetPos() {
    transform().SetPosition(startPos);
    transform().SetEulerAngles(startRot);
}

bool Vesk::IsPlayerVisible() const {
    if (GameStateManager::NowIs(GameState::Hide)) return false;
    const player::Player* player = player::Player::get();
    if (!player) return false;
    const glm::vec3 origin = rayOut ? rayOut->position() : transform().position();
    const glm::vec3 direction = player->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f) - origin;
    // With the eyes exactly at the aim point there is no direction to cast along; that counts as
    // unseen.
    if (glm::dot(direction, direction) <= 0.0f) return false;
    engine::physics::RaycastHit hit;
    if (!engine::physics::Physics::Raycast(origin, direction, hit)) return false;
    // The collider hit may sit on a child of the player, so parents are searched too. Anything
    // else hit first blocks the view.
    return Utils::GetComponentHereOrFromParent<player::Player>(*hit.gameObject()) != nullptr;
}

void Vesk::SetNewDestinationWaypoint() {
    if (engine::core::Transform* waypoint = VeskWaypointsManager::GetWaypoint())
        SetAgentDestination(waypoint->position());
}

void Vesk::CheckStatus() {
    Ref<Vesk> self(this);
    Utils::Delayed(kCheckInterval, [self] {
        if (Vesk* vesk = self.Get()) vesk->CheckStep();
    });
}

// Each path but the Killed one schedules one next step, at once or after its pause. A path without
// it would end the monster's decisions; one with two would double the checks.
void Vesk::CheckStep() {
    if (GameStateManager::NowIs(GameState::Killed)) return; // the loop ends here
    if (IsPlayerVisible()) {
        state_ = VeskState::Triggered;
        CheckStatus();
        SetAgentDestination(player::Player::get()->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f));
        return;
    }
    if (state_ == VeskState::Triggered) {
        // Still chasing: the per-frame step decides when the player is lost.
        CheckStatus();
        return;
    }
    state_ = VeskState::Idle;
    if (animController) {
        engine::core::Transform& model = animController->transform();
        glm::vec3 euler = model.localEulerAngles();
        euler.y = kModelYaw;
        model.SetLocalEulerAngles(euler);
    }
    losesPlayerTime_ = 0.0f;

    Ref<Vesk> self(this);
    // The exact comparison works because ChangeSpeed copies normalSpeed_ back unchanged. At a
    // different doorway speed, or standing, it fails and no halt begins.
    if (navAgent && navAgent->speed == normalSpeed_ && Utils::RandomBool(kRandomStopChance)) {
        state_ = VeskState::RandomStop;
        Utils::TriggerBool(animController, "random_stop", true);
        StopVesk();
        Utils::Delayed(3.2f, [self] {
            if (Vesk* vesk = self.Get()) vesk->ChangeSpeed(false);
        });
        // The next check follows half a second later, about 4.26 s after the halt began. Until
        // then this loop does not look for the player.
        Utils::Delayed(3.76f, [self] {
            if (Vesk* vesk = self.Get()) vesk->CheckStatus();
        });
        return;
    }
    if (navAgent && navAgent->isActiveAndEnabled() && !navAgent->pathPending() &&
        navAgent->remainingDistance() <= navAgent->stoppingDistance) {
        state_ = VeskState::Destination;
        Utils::TriggerBool(animController, "destination", true);
        Utils::Delayed(4.0f, [self] {
            Vesk* vesk = self.Get();
            if (!vesk) return;
            // The game state may have disabled the agent during the four seconds; the loop goes on
            // even so.
            if (vesk->navAgent && vesk->navAgent->isActiveAndEnabled()) vesk->SetNewDestinationWaypoint();
            vesk->CheckStatus();
        });
        return;
    }
    CheckStatus();
}

void Vesk::Update() {
    if (GameStateManager::NowIs(GameState::Hint) || GameStateManager::NowIs(GameState::Killed) ||
        GameStateManager::NowIs(GameState::Pause))
        return;
    player::Player* player = player::Player::get();
    if (!player) return;

    // For example, 0.4 s unseen, a sighting, then 0.7 s unseen make 1.1 s and end the chase. The
    // agent keeps its last destination, so it walks on to where it last saw the player.
    if (state_ == VeskState::Triggered) {
        if (IsPlayerVisible())
            SetAgentDestination(player->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f));
        else
            losesPlayerTime_ += engine::core::Time::deltaTime();
        // Sightings do not clear the count: the second is the total time out of sight in this chase.
        if (losesPlayerTime_ > kLoseAfter) state_ = VeskState::Idle;
    } else {
        losesPlayerTime_ = 0.0f;
    }

    // A halted or pausing monster kills as well.
    if (GameStateManager::NowIs(GameState::Main) &&
        glm::distance(player->transform().position(), transform().position()) < kKillDistance) {
        Kill();
    }

    if (soundEmitter) {
        const float d = player->distanceToVesk;
        // Gives 0.02 at 5 m and 0.1 at 1 m or nearer. At distance 0 the division yields infinity,
        // which min cuts to 1.
        soundEmitter->volume = d > 10.0f ? 0.0f : std::min(1.0f / d, 1.0f) / 10.0f;
    }
}

// The life is taken before the state changes, so handlers of Killed can read the new count. That
// state also disables the agent and stops Update, so one catch costs one life.
void Vesk::Kill() {
    state_ = VeskState::Kill;
    Utils::TriggerBool(animController, "kill", true);
    if (engine::core::Transform* model = Model()) model->SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    Ref<Vesk> self(this);
    Utils::Delayed(2.63f, [self] {
        Vesk* vesk = self.Get();
        if (!vesk) return;
        vesk->state_ = VeskState::Idle;
        if (engine::core::Transform* model = vesk->Model()) model->SetLocalEulerAngles({0.0f, 48.0f, 0.0f});
    });
    audio::AudioManager::PlayDeath();
    player::Player::get()->ChangeLives(-1);
    util::Analytics::Log("Игра/Игрок умер");
    GameStateManager::UpdateState(GameState::Killed);
}

void Vesk::LateUpdate() {
    // Animations never carry the model away from the agent.
    if (engine::core::Transform* model = Model()) model->SetLocalPosition(glm::vec3(0.0f));
    if (!animController) return;
    // The halt has set the agent's speed to 0, which would slow the clip to 0.2. At 1 it ends
    // after 3.2 s, just as walking resumes.
    if (state_ == VeskState::RandomStop) {
        animController->speed = 1.0f;
        return;
    }
    // Before StartVesk the walking speed is 0: the ratio is infinite and the clips play at full speed.
    const float agentSpeed = navAgent ? navAgent->speed : 0.0f;
    // With a walking speed of 1.6, a doorway speed of 0.8 plays at 0.5; a standing agent still
    // gets 0.2.
    animController->speed = std::clamp(agentSpeed / normalSpeed_, 0.2f, 1.0f);
}

void Vesk::OnGameStateChanged(GameState state) {
    // Comes before StartVesk below: SetAgentDestination drops requests to a disabled agent, and
    // the first waypoint would be lost.
    if (navAgent)
        navAgent->SetEnabled(state == GameState::Main || state == GameState::Hide ||
                             state == GameState::OpenEyes);
    if (state == GameState::OpenEyes) {
        // Every day but the first, the monster starts when the player wakes.
        const player::Player* player = player::Player::get();
        if (player && player->lives != player::Player::MaxLives()) StartVesk();
    }
    if (state == GameState::Ritual) engine::core::SceneManager::Destroy(gameObject());
}

void Vesk::SetAgentDestination(const glm::vec3& target) {
    if (navAgent && navAgent->isActiveAndEnabled()) navAgent->SetDestination(target);
}

engine::core::Transform* Vesk::Model() const {
    return transform().childCount() > 0 ? &transform().GetChild(0) : nullptr;
}

} // namespace scripts::vesk
