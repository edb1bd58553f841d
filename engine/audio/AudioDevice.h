#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <span>

namespace engine::audio {

class AudioClip;

/// Where the game's sound goes.
enum class AudioOutput {
    Simulated, ///< No device at all (headless runs): sources keep state and time, nothing is mixed.
    Speakers,  ///< The system's default output device.
    Silent,    ///< No output device could be opened: OpenAL mixes into a device nobody listens to.
    Loopback,  ///< Mixed on request into the caller's buffer (tests that listen to what was played).
};

/// How one voice sounds this frame, in the listener's space (left-handed: +x right, +y up, +z ahead).
struct VoiceMix {
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; ///< Unit vector from the listener towards the sound.
    float gain = 1.0f;                     ///< 0..1, every volume and the distance already applied.
    float pitch = 1.0f;                    ///< Playback speed, > 0.
    bool loop = false;
};

/// The OpenAL Soft device and context behind the audio system, and the voices playing on it. A voice is one
/// playing clip; the caller keeps the voice's state and time, the device only mixes it. Every call on a
/// voice handle of 0 (or on a device that does not mix) does nothing, so callers need not ask first.
///
/// OpenAL Soft picks its system backend once per process, so when the default device cannot be opened the
/// backend cannot be switched to its null output any more; Speakers then falls back to Silent, a loopback
/// device that is never rendered, which behaves like the null backend. ALSOFT_DRIVERS=null picks the null
/// backend itself from the start.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens `output` (closing what was open). Speakers falls back to Silent with one log line. Returns false
    /// (and stays Simulated) only when OpenAL cannot make even a loopback device.
    bool Open(AudioOutput output, int loopbackSampleRate = 44100);
    /// Stops every voice, frees every buffer and goes back to Simulated.
    void Close();
    AudioOutput output() const { return output_; }
    /// True when OpenAL mixes (every output but Simulated).
    bool mixes() const { return output_ != AudioOutput::Simulated; }
    /// Mixing rate of a Loopback or Silent device in Hz; 0 otherwise.
    int loopbackSampleRate() const;

    /// Starts `clip` `offsetSeconds` into it. Returns the voice's handle; 0 when nothing is mixed (Simulated,
    /// or OpenAL has no voice left: the sound then only plays in the caller's bookkeeping).
    unsigned Start(const AudioClip& clip, const VoiceMix& mix, float offsetSeconds);
    void Update(unsigned voice, const VoiceMix& mix);
    void SetPaused(unsigned voice, bool paused);
    void Seek(unsigned voice, float offsetSeconds);
    /// Stops the voice and frees its handle.
    void Stop(unsigned voice);
    /// Gain of everything, 0..1 (global volume and mute).
    void SetMasterGain(float gain);

    /// Loopback only: mixes `stereo.size() / 2` frames of interleaved left/right floats in [-1, 1]. Returns
    /// the frames written (0 on any other output).
    int Render(std::span<float> stereo);

    /// Frees a clip's device copy of its samples if it belongs to the device open now (clips call this when
    /// they die; buffers of a closed device are already gone).
    static void ReleaseBuffer(unsigned buffer, unsigned generation);

private:
    struct Impl;
    bool OpenLoopback(int sampleRate);
    unsigned EnsureBuffer(const AudioClip& clip);

    std::unique_ptr<Impl> impl_;
    AudioOutput output_ = AudioOutput::Simulated;
};

} // namespace engine::audio
