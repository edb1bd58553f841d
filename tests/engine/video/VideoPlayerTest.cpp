/*
 * Checks video playback in two layers: the decoder alone, picture by picture, and then the player
 * component run by 60 Hz game loop steps. The clips have known colours, so a pixel test tells
 * which picture a texture holds and whether it is the right way up. The player tests share a
 * fixture that copies the clips to a temporary assets root, collects the video log lines and
 * counts finished callbacks. They cover pacing, looping, time scale, pausing, sound and damaged
 * files.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::video {
namespace {

namespace fs = std::filesystem;
using engine::core::GameObject;
using engine::core::Log;
using engine::core::LogLevel;
using engine::core::SceneManager;
using engine::core::Time;
using engine::platform::GameLoop;
using engine::render::Texture;

const fs::path kData = fs::path(TARVIX_SOURCE_DIR) / "tests/engine/video/data";

using Rgb = std::array<int, 3>;

/// The colours tarvix_clips paints: frame i's top half is kColours[i % 6], its bottom half white.
constexpr Rgb kColours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                            {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
constexpr Rgb kWhite{255, 255, 255};

// Reads the texel from a row-major buffer of four bytes per pixel and drops the fourth. With a
// width of 64, (32, 36) starts at byte (36 * 64 + 32) * 4 = 9344. There is no bounds check, so x
// and y must lie inside the texture.
Rgb PixelAt(const Texture& t, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
    return {t.pixels()[at], t.pixels()[at + 1], t.pixels()[at + 2]};
}

/// Lossy codecs move colours a little; a wrong frame or an upside-down picture moves them by 255.
void ExpectColour(const Rgb& seen, const Rgb& wanted, const std::string& where) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], wanted[c], 24) << where << " channel " << c;
}

/// Checks that `t` shows test frame `i`: its colour at the top, white at the bottom (rows are bottom-up).
void ExpectFrame(const Texture& t, int i) {
    // Both samples sit in the middle of their half, far from the border where compression or
    // scaling blends the colours. At 64 x 48 they are (32, 36) and (32, 12).
    const int x = t.width() / 2;
    ExpectColour(PixelAt(t, x, t.height() * 3 / 4), kColours[i % 6], "top of frame " + std::to_string(i));
    ExpectColour(PixelAt(t, x, t.height() / 4), kWhite, "bottom of frame " + std::to_string(i));
}

TEST(VideoDecoder, DecodesEveryFrameOfTheClipInOrder) {
    VideoDecoder d;
    ASSERT_TRUE(d.Open(kData / "colour_frames.webm")) << d.error();
    EXPECT_EQ(d.width(), 64);
    EXPECT_EQ(d.height(), 48);
    EXPECT_DOUBLE_EQ(d.frameRate(), 10.0);
    EXPECT_EQ(d.frameCount(), 12);
    EXPECT_DOUBLE_EQ(d.length(), 1.2);
    Texture t(64, 48);
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(d.DecodeNext(), i);
        ASSERT_TRUE(d.CopyTo(t));
        ExpectFrame(t, i);
    }
    // Past the last picture the decoder reports -1 and has nothing to copy. Rewind makes the
    // numbering begin at 0 again.
    EXPECT_EQ(d.DecodeNext(), -1);
    EXPECT_FALSE(d.CopyTo(t));
    ASSERT_TRUE(d.Rewind());
    EXPECT_EQ(d.DecodeNext(), 0);
}

/// A headless run with the clips copied into an assets root of its own.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These systems are process-wide, so whatever an earlier test left in them is cleared
        // before this one configures its own run.
        SceneManager::Shutdown();
        GameLoop::Reset();
        Time::Reset();
        engine::core::Application::Config config;
        config.headless = true;
        engine::core::Application::Configure(config);
        engine::audio::AudioSystem::Shutdown();
        engine::audio::AudioSystem::Startup();
        // The process id keeps test processes that run at the same time out of each other's files.
        // Removing the folder first clears leftovers under a reused id.
        root_ = fs::temp_directory_path() / ("tarvix_video_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "clips");
        for (const char* name : {"colour_frames.webm", "with_sound.avi"})
            fs::copy_file(kData / name, root_ / "clips" / name);
        engine::core::Resources::SetAssetsRoot(root_);
        // The sink captures the fixture, so it must be removed before the fixture is destroyed.
        // Only lines that begin with "VIDEO:" are kept, which lets tests count them exactly.
        sink_ = Log::AddSink([this](LogLevel, std::string_view line) {
            if (line.rfind("VIDEO:", 0) == 0) lines_.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Log::SetStderrEnabled(true);
        SceneManager::Shutdown();
        engine::audio::AudioSystem::Shutdown();
        GameLoop::Reset();
        Time::Reset();
        engine::core::Application::Reset();
        engine::core::Resources::SetAssetsRoot({});
        fs::remove_all(root_);
    }

    // Each call adds another object to the scene, which owns the player; the reference ends with
    // the scene. Clip paths are relative to the assets root and carry no extension. All players of
    // a test add to the same finished_ counter.
    VideoPlayer& Player(const std::string& clip) {
        auto& p = SceneManager::CreateObject("Screen").AddComponent<VideoPlayer>();
        p.clipPath = clip;
        p.onFinished = [this](VideoPlayer&) { ++finished_; };
        return p;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            GameLoop::Step(1.0f / 60.0f);
    }

    fs::path root_;
    std::vector<std::string> lines_;
    int sink_ = 0;
    int finished_ = 0;
};

// One row of the pacing table: how many 1/60 s steps to run after Play, and the state expected
// then. The name becomes part of the test's name, so it must be unique and free of spaces.
struct Pace {
    std::string name;
    bool loop;
    int steps;
    int frame;
    bool playing;
    int finished;
};

class VideoPlayerPace : public VideoPlayerTest, public ::testing::WithParamInterface<Pace> {};

// Ten pictures a second on 60 Hz frames: a new picture every sixth frame; the 1.2 s clip ends after 72.
TEST_P(VideoPlayerPace, PicturesFollowTheClipsFrameRate) {
    const Pace& c = GetParam();
    VideoPlayer& p = Player("clips/colour_frames");
    p.loop = c.loop;
    p.Play();
    // With zero steps this runs nothing, so that row proves that Play itself already shows picture
    // 0.
    Frames(c.steps);
    EXPECT_EQ(p.frame(), c.frame);
    EXPECT_EQ(p.isPlaying(), c.playing);
    EXPECT_EQ(finished_, c.finished);
    ASSERT_NE(p.texture(), nullptr);
    ExpectFrame(*p.texture(), c.frame);
}

// Step 71 is at 1.183 s, still picture 11, and step 72 reaches 1.2 s. When looping, 78 steps are
// one pass of 72 plus 6, which gives picture 1, and 150 are two passes plus 6. The finished
// callback counts each completed pass, not just a final stop.
INSTANTIATE_TEST_SUITE_P(Video, VideoPlayerPace,
                         ::testing::Values(Pace{"FirstPictureAtOnce", false, 0, 0, true, 0},
                                           Pace{"StillTheFirst", false, 5, 0, true, 0},
                                           Pace{"SecondAfterATenth", false, 6, 1, true, 0},
                                           Pace{"LastPicture", false, 71, 11, true, 0},
                                           Pace{"EndsAndHoldsTheLast", false, 72, 11, false, 1},
                                           Pace{"LoopsBackToTheStart", true, 78, 1, true, 1},
                                           Pace{"LoopsAgain", true, 150, 1, true, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VideoPlayerTest, GameTimeOrRealTime) {
    VideoPlayer& onGame = Player("clips/colour_frames");
    VideoPlayer& onReal = Player("clips/colour_frames");
    onReal.unscaledTime = true;
    onGame.Play();
    onReal.Play();
    // At scale 0 game time stands still, while 12 real frames make 0.2 s, so picture 2.
    Time::SetTimeScale(0.0f);
    Frames(12);
    EXPECT_EQ(onGame.frame(), 0);
    EXPECT_EQ(onReal.frame(), 2);
    // Half speed turns the next 12 frames into 0.1 s of game time, so picture 1. The real-time
    // player has now had 24 frames, 0.4 s, so picture 4.
    Time::SetTimeScale(0.5f);
    Frames(12);
    EXPECT_EQ(onGame.frame(), 1);
    EXPECT_NEAR(onGame.time(), 0.1, 1e-6);
    EXPECT_EQ(onReal.frame(), 4);
}

TEST_F(VideoPlayerTest, PauseHoldsPlayGoesOnStopRewinds) {
    VideoPlayer& p = Player("clips/colour_frames");
    p.Play();
    // 13 steps are 0.217 s, just inside picture 2. Six more after the pause give 19 steps, 0.317 s
    // and picture 3; had the 30 paused steps counted, it would be picture 8.
    Frames(13);
    p.Pause();
    Frames(30);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isPaused());
    EXPECT_EQ(p.frame(), 2);
    p.Play();
    Frames(6);
    EXPECT_EQ(p.frame(), 3);
    p.Stop();
    EXPECT_EQ(p.time(), 0.0);
    // -1 means that no picture is current, although the texture still holds the old one.
    EXPECT_EQ(p.frame(), -1);
    ExpectFrame(*p.texture(), 3); // the texture keeps its picture
    p.Play();
    // No step has run since Play, so the first picture must be decoded within the call.
    EXPECT_EQ(p.frame(), 0);
    ExpectFrame(*p.texture(), 0);

    // Played again after its end, it starts over.
    Frames(72);
    EXPECT_EQ(finished_, 1);
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.frame(), 0);
}

TEST_F(VideoPlayerTest, PicturesAreScaledIntoAGivenTexture) {
    VideoPlayer& p = Player("clips/colour_frames");
    // A quarter of the clip's size on each side. ExpectFrame takes its sample points from the
    // texture, here rows 9 and 3, so the same check works after scaling.
    auto small = std::make_shared<Texture>(16, 12);
    p.targetTexture = small;
    p.Play();
    Frames(12);
    EXPECT_EQ(p.texture(), small);
    ExpectFrame(*small, 2);
}

TEST_F(VideoPlayerTest, SoundTrackPlaysThroughTheAudioSourceInStep) {
    auto& speaker = SceneManager::CreateObject("Speaker").AddComponent<engine::audio::AudioSource>();
    VideoPlayer& p = Player("clips/with_sound");
    p.audioOutput = &speaker;
    p.Play();
    // No frame has run yet: Play itself has to hand the sound track to the source and start it.
    ASSERT_NE(speaker.clip, nullptr);
    EXPECT_EQ(speaker.clip->sampleRate(), 22050);
    EXPECT_NEAR(speaker.clip->length(), 0.4f, 0.01f);
    EXPECT_TRUE(speaker.isPlaying());
    ExpectFrame(*p.texture(), 0);
    Frames(12);
    ExpectFrame(*p.texture(), 2);
    p.Pause();
    Frames(1);
    EXPECT_FALSE(speaker.isPlaying());
    p.Play();
    // 12 steps before the pause and 13 after it make 25, or 0.417 s, just past the 0.4 s track.
    // The paused step does not count.
    Frames(13);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(speaker.isPlaying());

    // The track is the 440 Hz tone tarvix_clips wrote: 88 rising zero crossings in its first 0.2 s.
    const auto& s = speaker.clip->samples();
    int rising = 0;
    // 4410 samples at 22050 Hz are 0.2 s, and 440 * 0.2 = 88. Neighbouring values are taken as
    // neighbours in time, which holds for a single channel. The tolerance of 1 allows for a
    // crossing at either end of the window.
    for (size_t i = 1; i < 4410; ++i)
        rising += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(rising, 88, 1);
}

TEST_F(VideoPlayerTest, MissingOrBrokenClipsLogOnceAndNeverPlay) {
    // The failures are expected, so they stay off the console; the sink still receives them.
    // TearDown switches the output on again.
    Log::SetStderrEnabled(false);
    std::vector<std::uint8_t> webm;
    {
        std::ifstream in(kData / "colour_frames.webm", std::ios::binary);
        webm.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(root_ / "clips" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("empty.webm", {});
    write("garbage.webm", std::vector<std::uint8_t>(4096, 0x5A));
    // The first 64 bytes keep the start of a real file but are cut off before it can yield a
    // picture. The sound-only file below is the opposite case: intact, but without a picture
    // track.
    std::vector<std::uint8_t> header(webm.begin(), webm.begin() + 64);
    write("header_only.webm", header);
    fs::copy_file(TARVIX_SOURCE_DIR "/tests/engine/audio/data/tone_a440.ogg", root_ / "clips/sound_only.ogg");

    for (const char* clip :
         {"clips/nowhere", "clips/empty", "clips/garbage", "clips/header_only", "clips/sound_only"}) {
        // Players from earlier rounds stay in the scene and are stepped too, so a count of one
        // also shows that they do not log again.
        lines_.clear();
        VideoPlayer& p = Player(clip);
        p.Play();
        // The second call must fail quietly, without another log line.
        p.Play();
        Frames(2);
        EXPECT_FALSE(p.isPlaying()) << clip;
        EXPECT_FALSE(p.isPrepared()) << clip;
        ASSERT_EQ(lines_.size(), 1u) << clip;
        // Adding 6 skips "clips/", so the message has to contain the clip's own name.
        EXPECT_NE(lines_[0].find(clip + 6), std::string::npos) << lines_[0];
    }
}

TEST_F(VideoPlayerTest, ACutOffClipPlaysWhatItHasAndEnds) {
    Log::SetStderrEnabled(false);
    std::vector<std::uint8_t> webm;
    {
        std::ifstream in(kData / "colour_frames.webm", std::ios::binary);
        webm.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    {
        std::ofstream out(root_ / "clips/cut.webm", std::ios::binary);
        out.write(reinterpret_cast<const char*>(webm.data()),
                  static_cast<std::streamsize>(webm.size() * 2 / 3));
    }
    VideoPlayer& p = Player("clips/cut");
    p.Play();
    // Whether a truncated file opens at all is up to the FFmpeg libraries, so a refusal skips the
    // test instead of failing it.
    if (!p.isPrepared()) GTEST_SKIP() << "FFmpeg refused the cut file outright, which is fine as well";
    // 200 steps are 3.3 s, well past the full 1.2 s, so the player must have met the end of the
    // data by then.
    Frames(200);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(finished_, 1);
    EXPECT_GE(p.frame(), 0);
}

} // namespace
} // namespace engine::video
