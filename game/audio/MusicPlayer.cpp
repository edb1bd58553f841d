#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPlayer.h"

namespace scripts::audio {

engine::core::GameObject& CreateMusicPlayer(engine::core::Scene& scene) {
    engine::core::GameObject& object = scene.CreateObject("AudioPlayer");
    auto& emitter = object.AddComponent<engine::audio::AudioSource>();
    emitter.playOnAwake = false;
    emitter.music = true;
    emitter.spatialBlend = 0.0f;
    emitter.volume = AudioPlayer::kMenuVolume;
    auto& player = object.AddComponent<AudioPlayer>();
    player.mainMenu = engine::audio::AudioClip::Load(kMenuTrack);
    player.mainTheme = engine::audio::AudioClip::Load(kHouseTheme);
    return object;
}

} // namespace scripts::audio
