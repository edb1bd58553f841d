/*
 * Tracks the valve sequence that puts out the fire. A LibraryValve's tap reaches OnInput, which
 * counts the turn, moves on to the next valve or starts again; the third completed valve ends the
 * puzzle.
 */
#include "game/puzzles/LibraryKaminFire.h"

#include "engine/core/SceneManager.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/LibraryValve.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using engine::core::SceneManager;
using history::hints::HintsManager;

void LibraryKaminFire::Interact() { Say("There's something in the fire"); }

void LibraryKaminFire::OnInput(int v) {
    if (currentValveIndex >= 3) return;
    // Past this test v equals the current step, 0 to 2, so it is a valid index into code.
    if (v != currentValveIndex) {
        // A stray turn restarts the sequence; a stray turn of valve 0 already counts as its first.
        currentValveIndex = 0;
        currentValveCounter = v == 0 ? 1 : 0;
        return;
    }
    // With counts 2, 3, 1 the winning order is 0, 0, 1, 1, 1, 2.
    if (++currentValveCounter >= code[static_cast<size_t>(v)]) {
        ++currentValveIndex;
        currentValveCounter = 0;
    }
    if (currentValveIndex < 3) return;
    std::vector<LibraryValve*> valves;
    SceneManager::FindObjectsOfType(valves, true);
    for (LibraryValve* valve : valves) SceneManager::Destroy(*valve);
    Say("The fire went out");
    util::Analytics::Log("Этап/Выключен огонь в камине");
    HintsManager::PutProgress(HintsManager::Hint::GasValvesHint);
    SceneManager::Destroy(gameObject());
}

} // namespace scripts::objects
