/*
 * Taps, OpenDoors and CloseDoors all end in SetDoorOpened, so opening and shutting alike log the
 * milestone, advance the hint and play the same sound. Only a tap flips isOpened, which decides
 * the direction of the next tap.
 */
#include "game/puzzles/SofaRoomSecretDoorManager.h"

#include "game/audio/AudioManager.h"
#include "game/puzzles/SofaRoomSecretDoor.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void SofaRoomSecretDoorManager::ToggleDoors() {
    const bool was = isOpened;
    isOpened = !was;
    SetDoorOpened(!was);
}

void SofaRoomSecretDoorManager::SetDoorOpened(bool opened) {
    util::Analytics::Log("Этап/Открыт шкаф в SofaRoom");
    HintsManager::PutProgress(HintsManager::Hint::SofaRoomWardrobe);
    audio::AudioManager::PlayOpenWardrobe(soundPoint);
    TurnLeaves<SofaRoomSecretDoor>(gameObject(), opened);
}

} // namespace scripts::objects
