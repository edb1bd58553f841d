/*
 * Builds WAV files in memory, byte by byte, and checks what the decoder makes of them. Small
 * writers append little-endian numbers and tags, chunk builders use them, and a RIFF wrapper joins
 * the chunks, so a test can reorder, omit or falsify any part. One table holds formats that must
 * convert to 16-bit samples, another holds files that must be refused. Separate tests cover
 * cut-off data, unknown chunks and a file that is not Ogg Vorbis.
 */
#include "engine/audio/ClipDecoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::audio {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV requires: 0x1234 becomes 34 12. Bits above the lower 16 are dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Reads exactly four characters, so shorter tags must be padded, as in "fmt " with its trailing
// space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a valid mono 16-bit PCM file. Cases override fields in this order, so
// reordering them would silently change the tables below.
struct Format {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
    // Zero or more is written as given, which lets a case contradict the other fields.
    int blockAlign = -1; // -1: the right one
};

Bytes FmtChunk(const Format& f) {
    Bytes b;
    PutTag(b, "fmt ");
    // The size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(b, 16);
    Put16(b, f.tag);
    Put16(b, f.channels);
    Put32(b, f.rate);
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The byte rate below uses the same
    // value, so an overridden alignment changes both.
    const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    Put32(b, f.rate * align);
    Put16(b, align);
    Put16(b, f.bits);
    return b;
}

// The declared size is separate from the bytes appended, so a header can promise more than
// arrives. No pad byte is added: odd-sized samples belong in the last chunk.
Bytes DataChunk(const Bytes& samples, std::uint32_t declared) {
    Bytes b;
    PutTag(b, "data");
    Put32(b, declared);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size counts "WAVE" and the chunks, but not the eight bytes of tag and size before
    // them.
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Wav(const Format& f, const Bytes& samples) {
    return Riff({FmtChunk(f), DataChunk(samples, static_cast<std::uint32_t>(samples.size()))});
}

struct GoodCase {
    std::string name;
    Format format;
    Bytes samples;
    std::vector<std::int16_t> expected;
};

class WavFormats : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WavFormats, ConvertToSixteenBitSamples) {
    const GoodCase& c = GetParam();
    const DecodedAudio out = DecodeWav(Wav(c.format, c.samples));
    ASSERT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(out.channels, static_cast<int>(c.format.channels));
    EXPECT_EQ(out.sampleRate, static_cast<int>(c.format.rate));
    EXPECT_EQ(out.samples, c.expected);
    // A complete file must decode without a warning; that is kept for data that was cut short.
    EXPECT_TRUE(out.warning.empty());
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t u;
        // Copies the float's bit pattern, which a numeric conversion would lose, so that it can be
        // written low byte first.
        std::memcpy(&u, &v, 4);
        Put32(b, u);
    }
    return b;
}

// 8-bit samples are unsigned around 128: 255 becomes (255 - 128) * 256 = 32512. The 24-bit bytes
// 12 34 56 are 0x563412, whose top half is 0x5634. Floats scale by 32767: 0.5 gives 16383.5,
// rounded to 16384, and 2.0 is clamped to 1 first.
INSTANTIATE_TEST_SUITE_P(
    Wav, WavFormats,
    ::testing::Values(
        GoodCase{"Pcm8Mono", {1, 1, 8000, 8}, {0, 128, 255}, {-32768, 0, 32512}},
        GoodCase{"Pcm16Stereo",
                 {1, 2, 44100, 16},
                 {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F},
                 {1, -1, -32768, 32767}},
        // 24 and 32 bits keep their top 16 bits.
        GoodCase{"Pcm24Mono", {1, 1, 48000, 24}, {0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF}, {0x5634, -1}},
        GoodCase{"Pcm32Mono", {1, 1, 48000, 32}, {0, 0, 0x00, 0x40}, {0x4000}},
        // Floats are clamped to [-1, 1] before scaling.
        GoodCase{"Float32Mono", {3, 1, 22050, 32}, Floats({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    std::string name;
    Bytes bytes;
};

class WavRefused : public ::testing::TestWithParam<BadCase> {};

// A refusal has to carry a message and no samples, so a caller cannot play half a file by mistake.
TEST_P(WavRefused, NamesWhatIsWrongAndKeepsNoSamples) {
    const DecodedAudio out = DecodeWav(GetParam().bytes);
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.error.empty());
    EXPECT_TRUE(out.samples.empty());
}

const Bytes kTwoSamples{1, 0, 2, 0};

// Most rows break one thing in a file that is otherwise valid. ThreeChannels carries six bytes,
// one whole frame, so that the channel count is the sole problem; WrongBlockAlign says 3 where
// mono 16-bit needs 2. A proper header with no samples is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Wav, WavRefused,
    ::testing::Values(BadCase{"Empty", {}}, BadCase{"NotRiff", Bytes(64, 'x')},
                      BadCase{"HeaderOnly", Riff({})}, BadCase{"NoFormat", Riff({DataChunk(kTwoSamples, 4)})},
                      BadCase{"DataBeforeFormat", Riff({DataChunk(kTwoSamples, 4), FmtChunk({})})},
                      BadCase{"NoData", Riff({FmtChunk({})})},
                      BadCase{"ThreeChannels", Wav({1, 3, 22050, 16}, Bytes(6, 0))},
                      BadCase{"TwelveBits", Wav({1, 1, 22050, 12}, kTwoSamples)},
                      BadCase{"Compressed", Wav({2, 1, 22050, 16}, kTwoSamples)},
                      BadCase{"WrongBlockAlign", Wav({1, 1, 22050, 16, 3}, kTwoSamples)},
                      BadCase{"ZeroRate", Wav({1, 1, 0, 16}, kTwoSamples)},
                      BadCase{"NoSamples", Wav({}, {})}),
    [](const auto& info) { return info.param.name; });

TEST(Wav, CutShortDataKeepsTheWholeFramesThatArrived) {
    // The header promises 100 bytes of stereo; 9 arrived: two whole frames and a stray byte.
    Bytes samples{1, 0, 2, 0, 3, 0, 4, 0, 9};
    const DecodedAudio out = DecodeWav(Riff({FmtChunk({1, 2, 22050, 16}), DataChunk(samples, 100)}));
    ASSERT_TRUE(out.ok()) << out.error;
    // A stereo frame takes 4 bytes, so 9 / 4 = 2 frames, or four samples, are kept and the last
    // byte is dropped. The result is still ok; the warning alone tells of the loss.
    EXPECT_EQ(out.samples, (std::vector<std::int16_t>{1, 2, 3, 4}));
    EXPECT_FALSE(out.warning.empty());
}

TEST(Wav, SkipsUnknownChunksIncludingOddSizedOnes) {
    Bytes list;
    PutTag(list, "LIST");
    // The declared size leaves out the pad byte. A reader that skipped just 3 bytes would look for
    // the next tag one byte early and miss the data chunk.
    Put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0}); // 3 bytes of body and the pad byte
    const DecodedAudio out = DecodeWav(Riff({FmtChunk({}), list, DataChunk(kTwoSamples, 4)}));
    ASSERT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(out.samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(Ogg, RefusesAFileThatIsNotVorbis) {
    // Any text file will do here. The directory macro must be a string literal, since it is joined
    // to the file name at compile time.
    const DecodedAudio out = DecodeOggFile(TARVIX_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_FALSE(out.ok());
}

} // namespace
} // namespace engine::audio
