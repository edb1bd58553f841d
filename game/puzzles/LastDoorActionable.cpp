/*
 * Runs the exit's ending as timed steps. The right item plays the lock sound and sets the Exit
 * state at once; 1.3 seconds later the lock is removed and the chains fall, and at 4.5 seconds the
 * doors turn. The first step saves savedLockPos for the sound of the last.
 */
#include "game/puzzles/LastDoorActionable.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using engine::core::Ref;
using history::hints::HintsManager;

void LastDoorActionable::OnInteract(const InventoryItemInfo* itemInfo) {
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    savedLockPos = transform().position();
    audio::AudioManager::PlayBigLock(lockObj ? lockObj->transform().position() : savedLockPos);
    OnSuccessInteract(itemInfo);
    general::GameStateManager::UpdateState(general::GameState::Exit);
    // The Ref lets a delayed step do nothing if this component has gone by then.
    Ref<LastDoorActionable> self(this);
    util::Utils::Delayed(1.3f, [self] {
        if (auto* s = self.Get()) s->ShowChainsAnimations();
    });
    // The slowest chain lands at 1.3 + 2.5 = 3.8 seconds, so the doors start 0.7 seconds after it.
    util::Utils::Delayed(4.5f, [self] {
        if (auto* s = self.Get()) s->StartDoorAnim();
    });
    util::Analytics::Log("Этап/Конец игры");
    HintsManager::PutProgress(HintsManager::Hint::ExitDoor);
}

void LastDoorActionable::ShowChainsAnimations() {
    if (lockObj) {
        audio::AudioManager::PlayChains(lockObj->transform().position());
        engine::core::SceneManager::Destroy(*lockObj);
        // Cleared because the destroyed object must not be reached through this pointer again.
        lockObj = nullptr;
    }
    struct Fall {
        engine::core::Transform* chain;
        glm::quat end; // w, x, y, z
        float seconds;
    };
    // Each end pose is a turn about local x: about -108 and 109 degrees for the top chains, 26 and
    // -26 for the bottom ones.
    const Fall falls[] = {
        {chainTopLeft, glm::quat(0.58482796f, -0.8111574f, 0, 0), 2.5f},
        {chainTopRight, glm::quat(0.58055437f, 0.8142215f, 0, 0), 2.2f},
        {chainBotLeft, glm::quat(-0.9737966f, -0.22742057f, 0, 0), 2.4f},
        {chainBotRight, glm::quat(0.9742878f, -0.22530705f, 0, 0), 2.3f},
    };
    for (const Fall& f : falls)
        if (f.chain) engine::tween::DoLocalRotateQuaternion(*f.chain, f.end, f.seconds).SetEase(curve);
}

void LastDoorActionable::StartDoorAnim() {
    audio::AudioManager::PlayLibraryDoorSound(true, savedLockPos);
    if (doorL) TurnDoor(*doorL, -40.0f);
    if (doorR) TurnDoor(*doorR, -130.0f);
}

} // namespace scripts::objects
