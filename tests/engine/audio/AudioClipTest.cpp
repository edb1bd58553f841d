/*
 * Checks how clips are found, decoded, cached and refused, using files in a temporary assets
 * folder. The assets root and the clip cache are shared by the whole process, so the fixture sets
 * both before a test and resets them after it. It also collects log lines, which lets tests count
 * the messages a load produces. The last test turns to the game's own assets and checks the sounds
 * themselves.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;
using engine::core::Log;
using engine::core::LogLevel;
using engine::core::Resources;

// Writes a mono 16-bit wave file by hand, low byte first as the format demands, whatever the
// machine's byte order. Four samples make 8 data bytes and a RIFF size of 44: the 36 header bytes
// that follow the size field, plus the data.
void WriteWav16(const fs::path& path, int rate, const std::vector<std::int16_t>& samples) {
    auto u32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            o.put(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [](std::ofstream& o, unsigned v) {
        o.put(static_cast<char>(v));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream o(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    o << "RIFF";
    u32(o, 36 + bytes);
    o << "WAVEfmt ";
    u32(o, 16);
    // Format 1 is uncompressed PCM; the second 1 is the channel count.
    u16(o, 1);
    u16(o, 1);
    u32(o, static_cast<std::uint32_t>(rate));
    // Bytes per second: two per sample, so 8000 Hz gives 16000. The next field is the size of one
    // frame.
    u32(o, static_cast<std::uint32_t>(rate * 2));
    u16(o, 2);
    u16(o, 16);
    o << "data";
    u32(o, bytes);
    for (std::int16_t s : samples)
        u16(o, static_cast<std::uint16_t>(s));
}

/// An assets root of its own in a temporary folder, with a sounds/ folder and a log catcher.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap in time out of each other's folders.
        // Removing the folder first clears what an aborted run with the same id may have left.
        root_ = fs::temp_directory_path() / ("tarvix_clips_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "sounds");
        Resources::SetAssetsRoot(root_);
        // A clip cached by an earlier test would otherwise answer for the same name under the new
        // root.
        AudioClip::ClearCache();
        // The callback holds this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        sink_ = Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        Log::RemoveSink(sink_);
        AudioClip::ClearCache();
        Resources::SetAssetsRoot({});
        fs::remove_all(root_);
    }

    fs::path root_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(AudioClipTest, ResourcePathFindsTheFileAndReadsItOnce) {
    WriteWav16(root_ / "sounds/beep.wav", 8000, {100, -100, 200, -200});
    const auto clip = AudioClip::Load("sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "sounds/beep");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 8000);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{100, -100, 200, -200}));
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);

    // A second ask answers the cached clip even once the file is gone.
    fs::remove(root_ / "sounds/beep.wav");
    // Equal pointers show that the same object came back, not a second clip with equal samples.
    EXPECT_EQ(AudioClip::Load("sounds/beep"), clip);
}

TEST_F(AudioClipTest, WavWinsOverOggAndOggIsDecoded) {
    fs::copy_file(TARVIX_SOURCE_DIR "/tests/engine/audio/data/tone_a440.ogg", root_ / "sounds/tone.ogg");
    const auto ogg = AudioClip::Load("sounds/tone");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->channels(), 1);
    EXPECT_EQ(ogg->sampleRate(), 22050);
    EXPECT_NEAR(ogg->length(), 0.5f, 0.005f);
    // The tone is 440 Hz: count rising zero crossings over the steady middle part.
    const auto& s = ogg->samples();
    int rising = 0;
    // Starts after 0.1 s and covers about 5511 samples, a quarter of a second. 440 Hz over 0.25 s
    // makes 110 rising crossings; the tolerance of one covers a cycle cut at the window's edge.
    for (size_t i = 2205 + 1; i < 2205 + 22050 / 4; ++i)
        rising += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(rising, 110, 1);

    WriteWav16(root_ / "sounds/tone.wav", 8000, {1, 2});
    // Without this the cached ogg clip would answer and the new wave file would not be read. The
    // rate, 8000 against 22050, tells which file was used.
    AudioClip::ClearCache();
    const auto wav = AudioClip::Load("sounds/tone");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->sampleRate(), 8000);
}

TEST_F(AudioClipTest, MissingOrBrokenFilesLogOneLineEachAndAnswerNull) {
    {
        // The inner scope closes the stream, so the bytes are on disk before the first load. The
        // text opens with a real RIFF tag and fails only in what follows.
        std::ofstream broken(root_ / "sounds/broken.wav", std::ios::binary);
        broken << "RIFF this is no sound at all";
    }
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_EQ(AudioClip::Load("sounds/nowhere"), nullptr);
        EXPECT_EQ(AudioClip::Load("sounds/broken"), nullptr);
        EXPECT_EQ(AudioClip::Load(""), nullptr);
    }
    // Nine failed asks leave three lines, so a repeated failure stays silent. The first two lines
    // follow the order of the first round.
    ASSERT_EQ(lines_.size(), 3u);
    EXPECT_NE(lines_[0].find("AUDIO:"), std::string::npos);
    EXPECT_NE(lines_[0].find("sounds/nowhere"), std::string::npos);
    EXPECT_NE(lines_[1].find("broken.wav"), std::string::npos);
}

TEST_F(AudioClipTest, MadeFromSamplesRefusesNonsense) {
    // Refused in turn: three channels, a rate of zero, and stereo with too few samples for one
    // frame.
    EXPECT_EQ(AudioClip::Create("x", 3, 22050, {1, 2, 3}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 1, 0, {1}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 2, 22050, {1}), nullptr);
    // A stray half frame is dropped.
    const auto clip = AudioClip::Create("x", 2, 22050, {1, 2, 3});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 1);
}

TEST_F(AudioClipTest, EveryGameSoundLoadsAsShortMonoAudio) {
    Resources::SetAssetsRoot(TARVIX_SOURCE_DIR "/assets");
    const char* names[] = {
        "pickup",         "door_open",      "door_close", "door_locked",   "heartbeat", "footstep",
        "monster_breath", "monster_scream", "click",      "valve",         "lever",     "button",
        "drawer",         "wrong",          "success",    "ambient_house", "fire"};
    for (const char* name : names) {
        const auto clip = AudioClip::Load(std::string("sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->sampleRate(), 22050) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_LE(clip->length(), 6.0f) << name;
        int peak = 0;
        // Measured as int, where -32768 has the magnitude 32768. The peak has to lie between 8000
        // and 32767, so a single full-scale sample fails the sound.
        for (std::int16_t v : clip->samples())
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        EXPECT_LT(peak, 32767) << name << " clips";
    }
    EXPECT_TRUE(lines_.empty());
}

} // namespace
} // namespace engine::audio
