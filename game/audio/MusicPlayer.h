#pragma once

namespace engine::core {
class GameObject;
class Scene;
} // namespace engine::core

namespace scripts::audio {

/// Resource paths of the two music tracks.
inline constexpr const char* kMenuTrack = "music/menu";
inline constexpr const char* kHouseTheme = "music/house_theme";

/// Puts the music player into `scene` (the menu): a root object "AudioPlayer" with a looping 2D music
/// emitter and the two tracks. A player from an earlier menu already plays on, so this copy removes itself
/// when it wakes.
engine::core::GameObject& CreateMusicPlayer(engine::core::Scene& scene);

} // namespace scripts::audio
