#include "game/puzzles/AltarDoorLeverDigit.h"

#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/AltarDoorLeverInteractable.h"

#include <string>

namespace scripts::objects {

void AltarDoorLeverDigit::Start() {
    leverManager = engine::core::SceneManager::FindObjectOfType<AltarDoorLeverInteractable>(true);
}

void AltarDoorLeverDigit::Interact() {
    // The lever's own component is gone once the door is open; a frozen pad no longer reacts.
    if (!leverManager.IsAlive()) return;
    leverManager->IncreaseDigit(index);
    UpdateDigit();
    audio::AudioManager::PlayCodeDigit();
}

void AltarDoorLeverDigit::UpdateDigit() {
    if (digitText && leverManager) digitText->text = std::to_string(leverManager->GetDigit(index));
}

} // namespace scripts::objects
