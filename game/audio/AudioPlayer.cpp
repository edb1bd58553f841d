/*
 * Runs the music emitter: Awake settles which player stays, Start begins the menu track and keeps
 * the object across scene loads, and the callbacks then change the clip or the volume. A null
 * emitter_ marks a copy that is about to be destroyed, so every later method tests it first.
 */
#include "game/audio/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/SettingsManager.h"

#include <vector>

namespace scripts::audio {

using general::GameState;

void AudioPlayer::Awake() {
    std::vector<AudioPlayer*> players;
    engine::core::SceneManager::FindObjectsOfType(players, false);
    if (players.size() > 1) {
        // The player of the first menu plays on; a later menu's copy leaves at once.
        engine::core::SceneManager::Destroy(gameObject());
        return;
    }
    emitter_ = gameObject().GetComponent<engine::audio::AudioSource>();
}

void AudioPlayer::Start() {
    if (!emitter_) return;
    emitter_->loop = true;
    emitter_->clip = mainMenu;
    emitter_->Play();
    engine::core::SceneManager::DontDestroyOnLoad(gameObject());
}

void AudioPlayer::OnGameStateChanged(GameState state) {
    if ((state != GameState::Menu && state != GameState::FirstTalking) || !emitter_) return;
    emitter_->Stop();
    emitter_->clip = state == GameState::Menu ? mainMenu : mainTheme;
    emitter_->Play();
}

void AudioPlayer::OnMenuStateChanged(general::MenuState) {
    if (!emitter_) return;
    // Music off means volume 0 with the track still running, so it returns without a new Play. Any
    // menu state change also replaces kSwitchedOnVolume with kMenuVolume.
    emitter_->volume = general::SettingsManager::IsMusicEnabled() ? kMenuVolume : 0.0f;
}

void AudioPlayer::OnMusicSettingChanged(bool enabled) {
    if (!emitter_) return;
    emitter_->volume = enabled ? kSwitchedOnVolume : 0.0f;
}

} // namespace scripts::audio
