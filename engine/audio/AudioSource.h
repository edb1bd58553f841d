#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine::audio {

class AudioClip;
class AudioDevice;
struct VoiceMix;

/// How a positional sound fades with distance beyond minDistance.
enum class AudioRolloff {
    Logarithmic, ///< minDistance / distance, held at its value at maxDistance beyond it (never silent).
    Linear,      ///< Full at minDistance down to silence at maxDistance.
};

/// A sound emitter on a game object. A source plays one clip at a time (Play) plus any number of overlapping
/// one-shots (PlayOneShot); positional sources (spatialBlend > 0) are heard from their object's world
/// position, which the audio system reads every frame. State and time run the same on every output, also
/// in headless runs where nothing is mixed. Volume fades go through the tween engine's To() with
/// `[&] { return s.volume; }` and `[&](float v) { s.volume = v; }`.
///
/// With the sound switched off (AudioSystem::SetSoundEnabled(false)) one-shots are not played at all, and
/// clips started with Play run on muted, so loops are heard again once sound is back on; music sources obey
/// the music switch instead.
class AudioSource : public engine::core::Component {
public:
    AudioSource() = default;
    /// Copies the settings; the copy plays nothing until told (or until it wakes with playOnAwake).
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip; ///< What Play plays.
    float volume = 1.0f;             ///< 0..1 (values outside are clamped when mixed).
    float pitch = 1.0f;              ///< Playback speed, clamped to 0.05..4; time runs this much faster.
    bool loop = false;               ///< Play repeats the clip until stopped.
    bool playOnAwake = true;         ///< Play the clip whenever the source is enabled.
    float spatialBlend = 0.0f;       ///< 0 heard flat (2D), 1 heard from the object's position (3D).
    float minDistance = 1.0f;        ///< Metres within which a 3D sound is at full volume, > 0.
    float maxDistance = 500.0f;      ///< Metres where the rolloff ends, >= minDistance.
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    bool music =
        false; ///< Obeys the music switch instead of the sound switch, and is not traced as an effect.

    /// Plays `clip` from the start (or from the time set while stopped). Does nothing without a clip or on a
    /// source that is not active and enabled.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Holds the clip and the one-shots where they are; UnPause (or Play, from the start) goes on.
    void Pause();
    void UnPause();
    /// The clip or a one-shot of this source is sounding (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Seconds into the clip that Play started; 0 when stopped.
    float time() const;
    /// Jumps to `seconds` into the playing clip (clamped to its length); while stopped, where Play starts.
    void SetTime(float seconds);

    /// Plays `clip` once over whatever this source plays, at volume × `volumeScale` (>= 0), without stopping
    /// it. Returns false (and plays nothing) without a clip, on a source that is not active and enabled, or
    /// while the sound (for music sources: the music) is switched off.
    bool PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Plays `clip` once from `position` (fully 3D) on a temporary object that destroys itself when the clip
    /// ends. Answers that object's source, or nullptr when nothing plays (no clip, or the sound switched
    /// off).
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const glm::vec3& position,
                                        float volume = 1.0f);

    /// The gain the clip was mixed at in the last audio update, 0..1: volume, rolloff, switches and the
    /// global volume applied. 0 when stopped.
    float audibleVolume() const { return audible_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0.0;
        float volumeScale = 1.0f;
        unsigned handle = 0;
        bool fresh = true; // started this frame: its time starts running at the next update
    };

    /// Advances every voice by `deltaSeconds` of real time, ends finished ones and mixes the rest as heard
    /// by a listener at `listenerPosition` turned by `listenerRotation`.
    void Tick(AudioDevice& device, float deltaSeconds, const glm::vec3& listenerPosition,
              const glm::quat& listenerRotation, float masterGain);
    bool Advance(AudioDevice& device, Voice& voice, float deltaSeconds, bool loops);
    float SwitchGain() const;
    VoiceMix Mix(const glm::vec3& listenerPosition, const glm::quat& listenerRotation, float volumeScale,
                 bool loops) const;
    void StartVoice(Voice& voice);
    void TraceSound(const AudioClip& clip, float volumeScale) const;
    void EnsureRegistered();

    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    float pendingTime_ = 0.0f;
    float audible_ = 0.0f;
    bool paused_ = false;
    bool registered_ = false;
    bool destroyWhenDone_ = false;
};

} // namespace engine::audio
