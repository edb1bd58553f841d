/*
 * Holds the digits behind the wheels, compares them with the code after each count and swings the
 * door. A match sets the unlocked flag, which stays set when a wheel is moved off the code again,
 * so taps keep working.
 */
#include "game/puzzles/SecretCorridorDoorManager.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void SecretCorridorDoorManager::Interact() {
    if (unlocked) SetDoorOpened(!isOpened);
}

void SecretCorridorDoorManager::SetDoorOpened(bool o) {
    isOpened = o;
    TurnDoor(transform(), o ? -240.0f : -90.0f);
    audio::AudioManager::PlayDoorSound(o, soundPoint);
}

int SecretCorridorDoorManager::GetDigit(int index) const {
    return index >= 0 && index < 4 ? digits[static_cast<size_t>(index)] : 0;
}

void SecretCorridorDoorManager::IncreaseDigit(int index) {
    if (index < 0 || index >= 4) return;
    int& d = digits[static_cast<size_t>(index)];
    // Stays within 0..9: 8 becomes 9, 9 becomes 0.
    d = d < 9 ? d + 1 : 0;
    CheckCode();
}

// Runs only after a count, so digits that match from the start open nothing by themselves.
void SecretCorridorDoorManager::CheckCode() {
    if (digits != code) return;
    unlocked = true;
    SetDoorOpened(true);
    util::Analytics::Log("Этап/Открыта дверь с пинкодом в нычке");
    HintsManager::PutProgress(HintsManager::Hint::BathroomPinHint);
}

} // namespace scripts::objects
