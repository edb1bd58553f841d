#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools::sfx {

/// 16-bit samples of a finished sound (interleaved when stereo).
struct Pcm {
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

/// Writes a canonical 44-byte-header PCM WAV file. Returns false with `error` set when it cannot.
bool WriteWav(const std::filesystem::path& path, const Pcm& pcm, std::string& error);
/// Reads back a file WriteWav wrote (for --check); false when it is not one.
bool ReadWav(const std::filesystem::path& path, Pcm& pcm);
/// Writes Ogg Vorbis at `quality` (-0.1..1, 0.4 is about 128 kbit/s for stereo music) with a fixed stream
/// serial, so the same samples give the same file.
bool WriteOgg(const std::filesystem::path& path, const Pcm& pcm, float quality, std::string& error);

} // namespace tools::sfx
