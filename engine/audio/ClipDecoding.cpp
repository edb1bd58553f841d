/*
 * Turns sound files into interleaved 16-bit samples, whatever sample size they were stored in.
 * DecodeWav walks the chunks of a byte buffer, checks the format and converts each sample;
 * DecodeOggFile lets vorbisfile decode and appends its output block by block. Unusable input comes
 * back through Refuse with an error and no samples, while damage that leaves something playable
 * only sets a warning.
 */
#include "engine/audio/ClipDecoding.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

// Put together byte by byte, so it works at unaligned addresses and on hosts of either byte order;
// the caller must make sure four bytes are there.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

DecodedAudio Refuse(std::string why) {
    DecodedAudio out;
    out.error = std::move(why);
    return out;
}

std::int16_t FromFloat(float v) {
    if (!(v == v)) return 0; // NaN
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and louder
    // values are clipped to those.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Relies on DecodeWav having checked the format: floats are 32 bits wide, and the default case is
// reached only by 32-bit integers.
std::int16_t ReadSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) return FromFloat(std::bit_cast<float>(U32(p)));
    switch (bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
        // and 255 becomes 32512.
        return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(U16(p));
    case 24:
        // Little-endian samples end with their most significant bytes, so skipping the first byte
        // keeps the top 16 of 24 bits.
        return static_cast<std::int16_t>(U16(p + 1));
    default:
        return static_cast<std::int16_t>(U16(p + 2));
    }
}

} // namespace

DecodedAudio DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Refuse("not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    bool cutShort = false;

    size_t pos = 12;
    while (pos + 8 <= bytes.size() && !haveData) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const size_t declared = U32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        // The declared size comes from the file and may run past its end; the smaller value keeps
        // reads inside the buffer. With 1000 bytes declared and 600 left, 600 are used, and for a
        // data chunk a warning follows.
        const size_t size = std::min(declared, available);
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Refuse("format chunk too short");
            format = U16(body);
            channels = U16(body + 2);
            // Capped one above the limit, so a huge rate neither overflows the int nor slips past
            // the range check below.
            sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(body + 4), kMaxSampleRate + 1));
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            if (format == kFormatExtensible) {
                if (size < 26) return Refuse("extensible format chunk too short");
                // The extensible format keeps the real sample format in the first two bytes of its
                // subformat field at offset 24, hence the minimum of 26 bytes above.
                format = U16(body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Refuse("data chunk before the format chunk");
            data = bytes.subspan(pos + 8, size);
            cutShort = declared > available;
            haveData = true;
        }
        // Chunks are padded to an even length.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat) return Refuse("no format chunk");
    if (!haveData) return Refuse("no data chunk");

    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat)
        return Refuse("unsupported sample format " + std::to_string(format));
    if (channels < 1 || channels > 2) return Refuse("unsupported channel count " + std::to_string(channels));
    if (sampleRate < 1 || sampleRate > kMaxSampleRate) return Refuse("unsupported sample rate");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Refuse("unsupported sample size of " + std::to_string(bits) + " bits");
    const int bytesPerSample = bits / 8;
    // Sample positions are computed from bytesPerSample, so frames with padding would be misread.
    // The check also rules out a block size of zero before the division below.
    if (blockAlign != bytesPerSample * channels) return Refuse("block size does not match the format");

    // Rounds down to whole frames: 10 bytes at 4 bytes a frame give 2 frames, and the last 2 bytes
    // are dropped.
    const size_t frames = data.size() / static_cast<size_t>(blockAlign);
    if (frames == 0) return Refuse("no samples");

    DecodedAudio out;
    out.channels = channels;
    out.sampleRate = sampleRate;
    out.samples.resize(frames * static_cast<size_t>(channels));
    // On a little-endian host the file's 16-bit layout already matches memory, so the samples can
    // be copied in one go.
    if (bits == 16 && !isFloat && std::endian::native == std::endian::little) {
        std::memcpy(out.samples.data(), data.data(), out.samples.size() * 2);
    } else {
        for (size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = ReadSample(data.data() + i * static_cast<size_t>(bytesPerSample), bits, isFloat);
    }
    if (cutShort) out.warning = "data chunk cut short, keeping " + std::to_string(frames) + " frames";
    return out;
}

DecodedAudio DecodeOggFile(const std::filesystem::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return Refuse("not an Ogg Vorbis file");
    const vorbis_info* info = ov_info(&file, -1);
    DecodedAudio out;
    if (!info || info->channels < 1 || info->channels > 2) {
        // Once ov_fopen has succeeded, each way out has to call ov_clear, which closes the file
        // and frees the decoder.
        ov_clear(&file);
        return Refuse("unsupported channel count");
    }
    if (info->rate < 1 || info->rate > kMaxSampleRate) {
        ov_clear(&file);
        return Refuse("unsupported sample rate");
    }
    out.channels = info->channels;
    out.sampleRate = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // Only saves reallocations; the total can be an error code below zero, and the loop grows the
    // vector as needed anyway.
    if (total > 0) out.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(out.channels));

    char buffer[16384];
    int section = 0;
    for (;;) {
        // Asks for signed 2-byte samples. The result counts bytes, not samples, and is often less
        // than a full buffer.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue; // a gap in the stream: keep reading after it
        if (got < 0) {
            out.warning = "stream damaged, keeping what was read before";
            break;
        }
        // A chained stream can change its layout between sections; mixing mono and stereo samples
        // in one vector would break the interleaving.
        if (ov_info(&file, section)->channels != out.channels) {
            out.warning = "a later section changes its channel count, keeping the first";
            break;
        }
        const size_t count = static_cast<size_t>(got) / 2;
        const size_t old = out.samples.size();
        out.samples.resize(old + count);
        std::memcpy(out.samples.data() + old, buffer, count * 2);
    }
    ov_clear(&file);
    // Drops a trailing half frame, so 7 stereo samples become 6 and the count stays a multiple of
    // the channels.
    out.samples.resize(out.samples.size() - out.samples.size() % static_cast<size_t>(out.channels));
    if (out.samples.empty()) return Refuse("no samples");
    return out;
}

} // namespace engine::audio
