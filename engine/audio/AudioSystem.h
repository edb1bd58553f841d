#pragma once

#include "engine/audio/AudioDevice.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <span>

namespace engine::audio {

class AudioListener;
class AudioSource;

/// The game's sound: the output device, every enabled source, the listener, the global volume and the
/// sound and music switches. Process-wide, main thread only.
///
/// It starts by itself when the first source or listener is enabled (or by Startup): headless runs
/// (Application::isHeadless) never open a device and only simulate; other runs open the default output,
/// falling back to a silent one. Once started it adds its step to GameLoop's Render phase, after every
/// LateUpdate: sources follow their objects, the listener follows the last enabled AudioListener, clip
/// times advance by the frame's unscaled time, and finished one-shots clean up.
/// GameLoop::Reset drops that step with every other one: call Shutdown alongside it (test fixtures).
class AudioSystem {
public:
    /// Opens `output` (nullopt: chosen as above), closing what was open, and installs the frame step.
    /// Returns false when the output could not be made (sound then stays simulated).
    static bool Startup(std::optional<AudioOutput> output = std::nullopt, int loopbackSampleRate = 44100);
    /// Stops every voice, closes the device, removes the frame step and resets volume and switches; sources
    /// stay registered and a later start mixes them again. For shutdown and tests.
    static void Shutdown();
    static bool isStarted();
    /// Where the sound goes now (Simulated before a start).
    static AudioOutput output();

    /// Global volume 0..1 (clamped).
    static void SetVolume(float volume);
    static float volume();
    /// Mutes everything without touching the volume.
    static void SetMuted(bool muted);
    static bool muted();
    /// The player's sound-effects switch; see AudioSource for what it does.
    static void SetSoundEnabled(bool enabled);
    static bool soundEnabled();
    /// The player's music switch: music sources are muted while it is off.
    static void SetMusicEnabled(bool enabled);
    static bool musicEnabled();

    /// The frame step (GameLoop runs it once started): advances and mixes every source by `deltaSeconds`.
    static void Update(float deltaSeconds);
    /// Loopback output only: mixes the next `stereo.size() / 2` frames of interleaved left/right floats.
    /// Returns the frames written.
    static int Render(std::span<float> stereo);

    /// The listener's world pose as of the last update: the last enabled AudioListener's, kept when it goes
    /// away; the origin facing +z before any.
    static glm::vec3 listenerPosition();
    static glm::quat listenerRotation();
    /// Number of enabled sources the system updates.
    static int sourceCount();

private:
    friend class AudioSource;
    friend class AudioListener;

    static AudioDevice& device();
    /// False once the system's state is gone at program exit.
    static bool alive();
    static void EnsureStarted();
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static void AddListener(AudioListener& listener);
    static void RemoveListener(AudioListener& listener);
};

} // namespace engine::audio
