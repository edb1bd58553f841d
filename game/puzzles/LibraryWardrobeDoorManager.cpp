/*
 * Keeps one open flag for all the wardrobe's leaves and turns them with a single sound.
 */
#include "game/puzzles/LibraryWardrobeDoorManager.h"

#include "game/audio/AudioManager.h"
#include "game/puzzles/LibraryWardrobeDoor.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void LibraryWardrobeDoorManager::ToggleDoors() {
    isOpened = !isOpened;
    audio::AudioManager::PlayOpenWardrobe(transform().position());
    // A leaf must be active and on or below this object to be found.
    TurnLeaves<LibraryWardrobeDoor>(gameObject(), isOpened);
    HintsManager::PutProgress(HintsManager::Hint::LibraryGasWardrobe);
}

} // namespace scripts::objects
