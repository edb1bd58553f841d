/*
 * Answers an item used on the button. The wrong one only draws a spoken line; the required one
 * plays the release sound, runs the base class's success handling, opens the jail door if one
 * exists and records the milestone.
 */
#include "game/puzzles/RedButton.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/JailDoor.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"

namespace scripts::objects {

void RedButton::OnInteract(const InventoryItemInfo* itemInfo) {
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    audio::AudioManager::PlayJailFree(transform().position());
    OnSuccessInteract(itemInfo);
    if (auto* jail = JailDoor::get()) jail->Open();
    util::Analytics::Log("Этап/Открыта тюрьма");
    util::AdsManager::SetCanShowAds();
}

} // namespace scripts::objects
