/*
 * Holds the pad's digits and decides whether the lever may open the altar door. Each digit change
 * runs CheckCode, which refreshes codePassed and the lamp, and Interact reads only that flag. A
 * successful pull happens once, because it removes this component and the digit wheels.
 */
#include "game/puzzles/AltarDoorLeverInteractable.h"

#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/puzzles/AltarDoor.h"
#include "game/puzzles/AltarDoorLeverDigit.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using engine::core::SceneManager;
using history::hints::HintsManager;

int AltarDoorLeverInteractable::GetDigit(int index) const {
    return index >= 0 && index < 3 ? digits[static_cast<size_t>(index)] : 0;
}

// Wraps within 0 to 9: 8 becomes 9, and 9 becomes 0.
void AltarDoorLeverInteractable::IncreaseDigit(int index) {
    if (index < 0 || index >= 3) return;
    int& d = digits[static_cast<size_t>(index)];
    d = d < 9 ? d + 1 : 0;
    CheckCode();
}

// Works both ways: turning a digit away from the right code makes the lamp red and blocks the
// lever again.
void AltarDoorLeverInteractable::CheckCode() {
    codePassed = digits == code;
    if (lightObj) lightObj->sharedMaterial = codePassed ? greenLight : redLight;
}

void AltarDoorLeverInteractable::Interact() {
    engine::core::Transform& lever = transform();
    if (!codePassed) {
        Say("It looks like the code is incorrect");
        audio::AudioManager::PlayCodeDigit();
        // A refused pull tips the lever 10 degrees and lets it fall back, half a second in all.
        engine::tween::Tweens()
            .NewSequence()
            .Append(engine::tween::DoLocalRotate(lever, {10, 0, 0}, 0.2f))
            .Append(engine::tween::DoLocalRotate(lever, {0, 0, 0}, 0.3f));
        return;
    }
    audio::AudioManager::PlayLever(lever.position());
    if (auto* door = SceneManager::FindObjectOfType<AltarDoor>(true)) {
        // Unlocking makes VeskCloseDoor leave the door alone from now on.
        door->Unlock();
        door->SetDoorOpened(true);
    }
    engine::tween::DoLocalRotate(lever, {90, 0, 0}, 0.4f);
    // Destroys the component, not its object, so the lever can still finish turning. itemToDelete
    // is read afterwards, so the component must stay readable until the method returns.
    SceneManager::Destroy(*this);
    if (auto* inventory = InventoryManager::get()) inventory->RemoveItem(itemToDelete);
    std::vector<AltarDoorLeverDigit*> pads;
    SceneManager::FindObjectsOfType(pads, true);
    for (AltarDoorLeverDigit* d : pads) SceneManager::Destroy(*d);
    Say("Something has opened");
    util::Analytics::Log("Этап/Открыта дверь в алтарь");
    HintsManager::PutProgress(HintsManager::Hint::AltarPinPad);
}

} // namespace scripts::objects
