/*
 * Turns finished 16-bit samples into WAV or Ogg Vorbis files, and reads the WAV form back. Both
 * writers build the whole file in a byte vector and hand it to one shared routine, so an encoder
 * refusal leaves the target path untouched. WAV fields are put together byte by byte in
 * little-endian order, whatever the host's own order. The reader relies on the fixed offsets the
 * WAV writer produces, so the two must change together.
 */
#include "tools/sfx/SoundFile.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tools::sfx {
namespace {

void Put16(std::vector<char>& b, unsigned v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Low half first: 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<char>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Goes from the highest byte down. The unsigned cast keeps bytes of 0x80 and above from
// sign-extending over the rest. The caller makes sure that at + 3 is inside the vector.
std::uint32_t Get32(const std::vector<char>& b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

bool WriteAll(const std::filesystem::path& path, const std::vector<char>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write failure shows up in the test below; a failed
    // open ends there too.
    out.close();
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

constexpr int kSerial = 0x54617276; // fixed, so that the same samples always give the same bytes

} // namespace

bool WriteWav(const std::filesystem::path& path, const Pcm& pcm, std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 leading bytes: 11025 mono samples give 22050 data bytes,
    // 22086 here and a file of 22094.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(pcm.channels));
    Put32(b, static_cast<std::uint32_t>(pcm.rate));
    Put32(b, static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2));
    Put16(b, static_cast<unsigned>(pcm.channels * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (std::int16_t s : pcm.samples)
        Put16(b, static_cast<std::uint16_t>(s));
    return WriteAll(path, b, error);
}

bool ReadWav(const std::filesystem::path& path, Pcm& pcm) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first because every header read below uses a fixed offset under 44. A
    // file that cannot be opened gives an empty vector and fails here.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 36, "data", 4) != 0)
        return false;
    // Offset 22 holds the 16-bit channel count followed by the rate, so the mask drops the rate's
    // low half.
    pcm.channels = static_cast<int>(Get32(b, 22) & 0xFFFF);
    pcm.rate = static_cast<int>(Get32(b, 24));
    // The declared size is capped by the bytes really present, so a shortened file yields fewer
    // samples instead of reading past the end.
    const size_t bytes = std::min<size_t>(Get32(b, 40), b.size() - 44);
    pcm.samples.resize(bytes / 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(b[44 + 2 * i]) |
                                                   static_cast<unsigned char>(b[45 + 2 * i]) << 8);
    // By now pcm has been overwritten, even when the result is false.
    return pcm.channels > 0 && pcm.rate > 0;
}

bool WriteOgg(const std::filesystem::path& path, const Pcm& pcm, float quality, std::string& error) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refuses this rate or channel count";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "tarvix_sfx");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<char> bytes;
    // Page pointers refer to memory the stream reuses, so each page is copied out before the next
    // libogg call.
    auto put = [&bytes](const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers onto pages of their own, since Vorbis audio has to begin on a
    // fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        put(page);

    const size_t frames = pcm.samples.size() / static_cast<size_t>(pcm.channels);
    constexpr size_t kChunk = 4096;
    // The `<=` allows one more pass with n == 0, which marks the end of the stream. 11025 frames
    // go in as 4096, 4096, 2833 and then 0; empty input makes only the final pass.
    for (size_t done = 0; done <= frames;) {
        const size_t n = std::min(kChunk, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
        } else {
            // The encoder wants one float array per channel, so interleaved samples are split up
            // and scaled to -1..1.
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    channels[c][i] =
                        pcm.samples[(done + i) * static_cast<size_t>(pcm.channels) + static_cast<size_t>(c)] /
                        32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        }
        // A chunk may complete no block or several, so the encoder is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    put(page);
            }
        }
        if (n == 0) break;
        done += n;
    }
    // Writes out whatever is still waiting in a partly filled page.
    while (ogg_stream_flush(&stream, &page) != 0)
        put(page);

    // Torn down in reverse order of setup; info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteAll(path, bytes, error);
}

} // namespace tools::sfx
