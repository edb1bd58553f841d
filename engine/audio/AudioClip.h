#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

/// A sound held in memory as 16-bit samples (interleaved when stereo). Only mono clips are heard from a
/// direction; stereo clips always play as they were mixed. Clips are shared: sources and the cache hold them.
class AudioClip {
    struct Key {};

public:
    /// The clip a resource path names: "sounds/x" reads assets/sounds/x.wav, else x.ogg (see
    /// engine::core::Resources for where assets live). Each path is read once and cached; a path that names
    /// no readable sound writes one "AUDIO:" log line naming it and answers nullptr, now and on later calls.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    /// A clip made from samples (generated sounds, tests). `channels` 1 or 2, `sampleRate` in Hz > 0;
    /// nullptr when the arguments make no sound.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<std::int16_t> samples);
    /// Forgets every cached clip (and every remembered miss); clips still held elsewhere stay valid.
    static void ClearCache();

    AudioClip(Key, std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The resource path it was loaded by, or the name it was made with.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Samples per second per channel.
    int sampleRate() const { return sampleRate_; }
    /// Sample frames (one sample per channel each).
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    /// Duration in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    friend class AudioDevice;

    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
    // The device's copy of the samples, made when the clip first plays on a mixing device.
    mutable unsigned deviceBuffer_ = 0;
    mutable unsigned deviceGeneration_ = 0;
};

} // namespace engine::audio
