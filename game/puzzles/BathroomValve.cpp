/*
 * Checks a six-step turning code and drains the bath when it is complete. Interact puts the game
 * in the BathroomValve state, in which BathroomValveLayout shows its controls and passes each turn
 * to OnInput.
 */
#include "game/puzzles/BathroomValve.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/BathroomValveLayout.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using engine::core::Ref;
using history::hints::HintsManager;

void BathroomValve::Interact() {
    // Opening the close-up again starts the code from the beginning.
    inputIndex = 0;
    general::GameStateManager::UpdateState(general::GameState::BathroomValve);
    HintsManager::PutProgress(HintsManager::Hint::BathroomValve);
}

void BathroomValve::OnInput(int input) {
    engine::tween::DoRotate(transform(), {input == 0 ? 90.0f : -90.0f, 0, 0}, 0.6f,
                            engine::tween::RotateMode::WorldAxisAdd);
    audio::AudioManager::PlayValve(transform().position());
    // A wrong turn is not counted as a new first step. With the code 0, 1, 1, 0, 1, 0, the inputs
    // 0, 1, 0 fail at the third, and the next input is compared with the first entry again.
    if (input != code[static_cast<size_t>(inputIndex)]) {
        inputIndex = 0;
        return;
    }
    // Returning below six keeps inputIndex within the array; the sixth correct turn goes on to
    // remove the component.
    if (++inputIndex < 6) return;
    if (auto* layout = BathroomValveLayout::get()) layout->Close();
    // The component is destroyed before the 2 s delay ends, so the callback captures Refs to the
    // two objects and not this.
    Ref<engine::core::GameObject> bloodRef(blood);
    Ref<engine::core::GameObject> lightningRef(lightning);
    util::Utils::Delayed(2.0f, [bloodRef, lightningRef] {
        if (lightningRef) engine::core::SceneManager::Destroy(*lightningRef);
        if (auto* b = bloodRef.Get()) {
            engine::tween::DoMoveY(b->transform(), kDrainedY, 2.0f);
            engine::tween::DoScale(b->transform(), {0.72f, 0.81f, 1.0f}, 2.0f);
            audio::AudioManager::PlayBathWater(b->transform().position());
        }
    });
    util::Analytics::Log("Этап/Спустили воду в ванной");
    HintsManager::PutProgress(HintsManager::Hint::BathroomValveHint);
    engine::core::SceneManager::Destroy(*this);
}

} // namespace scripts::objects
