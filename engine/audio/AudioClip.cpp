/*
 * Turns a resource path into a shared clip of 16-bit samples. A request goes to the cache first;
 * on a miss the path is resolved to a file, decoded by its extension, and the samples pass through
 * the same checks as generated sounds. The cache holds a share of each clip until it is cleared,
 * and a dying clip hands its device buffer back to the audio device.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipDecoding.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

namespace engine::audio {
namespace {

using engine::core::Log;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Only the exact extension ".ogg" picks the Ogg decoder; whatever else was resolved is read whole
// and treated as WAV.
DecodedAudio ReadFile(const std::filesystem::path& file) {
    if (file.extension() == ".ogg") return DecodeOggFile(file);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the size; a failed tellg is -1 and is
    // raised to 0.
    std::vector<std::uint8_t> bytes(in ? static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed through the seek and read, so this one test covers
    // both opening and a short read.
    if (!in) {
        DecodedAudio failed;
        failed.error = "cannot be read";
        return failed;
    }
    return DecodeWav(bytes);
}

std::shared_ptr<AudioClip> LoadUncached(const std::string& resourcePath) {
    const auto file = engine::core::Resources::Resolve(resourcePath, {".wav", ".ogg"});
    if (!file) {
        Log::Warning("AUDIO: no sound file for \"" + resourcePath + "\"");
        return nullptr;
    }
    DecodedAudio decoded = ReadFile(*file);
    if (!decoded.ok()) {
        Log::Warning("AUDIO: " + file->string() + ": " + decoded.error);
        return nullptr;
    }
    if (!decoded.warning.empty()) Log::Warning("AUDIO: " + file->string() + ": " + decoded.warning);
    return AudioClip::Create(resourcePath, decoded.channels, decoded.sampleRate, std::move(decoded.samples));
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto clip = LoadUncached(resourcePath);
    // A null result is stored too, so a missing sound is searched for and logged once until
    // ClearCache.
    cache.emplace(resourcePath, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                             std::vector<std::int16_t> samples) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || samples.size() < static_cast<size_t>(channels))
        return nullptr;
    // Drops an incomplete last frame: 5 stereo samples become 4, which is 2 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(Key{}, std::move(name), channels, sampleRate, std::move(samples));
}

void AudioClip::ClearCache() {
    Cache().clear();
}

AudioClip::AudioClip(Key, std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
    AudioDevice::ReleaseBuffer(deviceBuffer_, deviceGeneration_);
}

} // namespace engine::audio
