#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

/// Samples read from a sound file: 16-bit, interleaved when there are two channels.
struct DecodedAudio {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    std::string error;   ///< Why the file was refused; empty when it was read.
    std::string warning; ///< Something odd that still left playable samples (a cut-short data chunk).
    bool ok() const { return error.empty(); }
};

/// Reads a RIFF/WAVE file's bytes: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.
DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes);
/// Reads an Ogg Vorbis file, mono or stereo.
DecodedAudio DecodeOggFile(const std::filesystem::path& path);

} // namespace engine::audio
