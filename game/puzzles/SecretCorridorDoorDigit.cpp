/*
 * Turns a tap on one wheel into a count on the shared door manager, then copies the resulting
 * digit into the wheel's text. The manager holds the number, the wheel only its index.
 */
#include "game/puzzles/SecretCorridorDoorDigit.h"

#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/SecretCorridorDoorManager.h"

#include <string>

namespace scripts::objects {

void SecretCorridorDoorDigit::Start() {
    doorManager = engine::core::SceneManager::FindObjectOfType<SecretCorridorDoorManager>(true);
}

void SecretCorridorDoorDigit::Interact() {
    if (!doorManager.IsAlive()) return;
    // This call may complete the code and open the door before the text is refreshed.
    doorManager->IncreaseDigit(index);
    UpdateDigit();
    audio::AudioManager::PlayCodeDigit();
}

void SecretCorridorDoorDigit::UpdateDigit() {
    if (digitText && doorManager) digitText->text = std::to_string(doorManager->GetDigit(index));
}

} // namespace scripts::objects
