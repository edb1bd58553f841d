#include "game/core/GameStateListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/GameStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/monster/VeskWaypointsManager.h"
#include "game/player/InteractableObjectsDetector.h"

#include <vector>

namespace scripts::general {

void GameStateListener::OnGameStateChanged(GameState) {}

void GameStateListener::Start() {
    engine::core::Application::SetTargetFrameRate(60);
    GameStateManager::UpdateState(GameState::FirstTalking);
    player::InteractableObjectsDetector::DoScan();
    if (!SettingsManager::IsSoundEnabled()) {
        // Effects off: every emitter of the house goes quiet; the music player follows the music switch.
        std::vector<engine::audio::AudioSource*> emitters;
        engine::core::SceneManager::FindObjectsOfType(emitters, false);
        for (engine::audio::AudioSource* emitter : emitters)
            if (!emitter->gameObject().GetComponent<audio::AudioPlayer>()) emitter->volume = 0.0f;
    }
}

void GameStateListener::OnDestroy() {
    engine::tween::Tweens().KillAll(false);
    // The next house scene collects its own patrol points.
    vesk::VeskWaypointsManager::Reset();
}

} // namespace scripts::general
