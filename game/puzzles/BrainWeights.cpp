/*
 * Sets the brain on the scales: the right item goes to the inherited OnSuccessInteract, the beam
 * tips, and the doors follow through a delayed call. A wrong item only queues a remark.
 */
#include "game/puzzles/BrainWeights.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/SofaRoomDoorManager.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void BrainWeights::OnInteract(const InventoryItemInfo* itemInfo) {
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    OnSuccessInteract(itemInfo);
    if (line) engine::tween::DoLocalRotate(*line, {0, 0, 130}, 1.0f);
    if (brain) brain->SetActive(true);
    audio::AudioManager::PlayBrainPlace(transform().position());
    // The delay equals the beam's turn of 1 second, so the doors move as it comes to rest. The
    // lambda captures nothing and looks the manager up when it runs.
    util::Utils::Delayed(1.0f, [] {
        if (auto* doors = SofaRoomDoorManager::get()) {
            doors->Unlock();
            doors->ToggleDoors();
        }
    });
    util::Analytics::Log("Этап/Мозги на весах");
    HintsManager::PutProgress(HintsManager::Hint::BrainsWights);
}

} // namespace scripts::objects
