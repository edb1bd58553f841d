/*
 * Builds the music object: an AudioSource set up for music and the AudioPlayer that drives it.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/SettingsManager.h"

namespace scripts::audio {

engine::core::GameObject& CreateMusicPlayer(engine::core::Scene& scene) {
    engine::core::GameObject& object = scene.CreateObject("AudioPlayer");
    auto& emitter = object.AddComponent<engine::audio::AudioSource>();
    // AudioPlayer::Start sets the clip and starts it, so the emitter must not start by itself.
    emitter.playOnAwake = false;
    emitter.music = true;
    emitter.spatialBlend = 0.0f;
    // Until the menu's next state change sets it, the volume follows the music setting.
    emitter.volume = general::SettingsManager::IsMusicEnabled() ? AudioPlayer::kMenuVolume : 0.0f;
    // Added after the emitter, which AudioPlayer's Awake looks up. The tracks below must be set
    // before its Start runs.
    auto& player = object.AddComponent<AudioPlayer>();
    player.mainMenu = engine::audio::AudioClip::Load(kMenuTrack);
    player.mainTheme = engine::audio::AudioClip::Load(kHouseTheme);
    return object;
}

} // namespace scripts::audio
