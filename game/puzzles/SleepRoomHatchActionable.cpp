/*
 * Breaks the grating open with the required item, together with the SleepRoomHatchInteractable on
 * the same object, which tells whether the boxes are gone. Success sets the hacked flag, which
 * lets later taps on that component crawl through, then turns the grating and starts the first
 * crawl after a delay.
 */
#include "game/puzzles/SleepRoomHatchActionable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/SleepRoomHatchInteractable.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void SleepRoomHatchActionable::OnInteract(const InventoryItemInfo* itemInfo) {
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    const auto* hatch = gameObject().GetComponent<SleepRoomHatchInteractable>();
    if (!hatch || !hatch->CanOpen()) return; // the boxes are still in the way: the crowbar stays, silently
    hacked = true;
    OnSuccessInteract(itemInfo);
    audio::AudioManager::PlayJailFree(transform().position());
    engine::tween::DoLocalRotate(transform(), {0, -90, -90}, 1.0f).SetEase(engine::tween::Ease::InCubic);
    // The turn lasts 1.0 s, so a wait of 1.3 s leaves 0.3 s with the grating open before the crawl
    // begins.
    util::Utils::Delayed(1.3f, [] { general::GameStateManager::UpdateState(general::GameState::SleepRoomCrawl); });
    util::Analytics::Log("Этап/Открыта решетка в SleepRoom");
    HintsManager::PutProgress(HintsManager::Hint::SleepRoomBoxes);
}

} // namespace scripts::objects
