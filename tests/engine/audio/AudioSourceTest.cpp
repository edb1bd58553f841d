/*
 * Checks how audio sources play, pause, fade and stop, with sound simulated and time driven by
 * hand. The fixture restarts the static managers, configures a headless run and loads an empty
 * scene; tests then create emitters, step the game loop in sixtieths of a second and read position
 * and audible volume back. Both move with the audio update inside a step, so checks on them mostly
 * follow a call that advances frames. Two parameterised suites cover clip timing and distance
 * fading, and the last test reads back the trace file that started sounds leave behind.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/GameLoop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::audio {
namespace {

using engine::core::Application;
using engine::core::GameObject;
using engine::core::SceneManager;
using engine::platform::GameLoop;

// Expected times are counted in sixtieths: 16 steps after Play put a clip at 15/60 = 0.25 s, since
// the first step does not move it.
constexpr float kFrame = 1.0f / 60.0f;

/// A headless run (sound simulated) with one empty scene; each frame is a real GameLoop step.
class AudioSourceTest : public ::testing::Test {
protected:
    // The managers are static, so whatever ran before is dropped first. Headless has to be
    // configured before AudioSystem starts, because the tests expect it to come up with the
    // simulated output.
    void SetUp() override {
        SceneManager::Shutdown();
        GameLoop::Reset();
        engine::core::Time::Reset();
        Application::Config config;
        config.headless = true;
        Application::Configure(config);
        AudioSystem::Shutdown();
        ASSERT_TRUE(AudioSystem::Startup());
        // The builder returns true to accept the scene. It adds nothing, so the sources counted
        // later are the ones a test made itself.
        SceneManager::Register(0, "empty", [](engine::core::Scene&) { return true; });
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    }
    void TearDown() override {
        // Scenes go down before audio, so sources are torn down while AudioSystem is still up.
        SceneManager::Shutdown();
        AudioSystem::Shutdown();
        GameLoop::Reset();
        Application::Reset();
        engine::core::Time::Reset();
    }

    // Uses a fixed delta instead of the wall clock, so the results do not depend on how fast the
    // machine runs.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            GameLoop::Step(kFrame);
    }
    /// A silent clip of `seconds` at 1000 Hz, so lengths are exact.
    static std::shared_ptr<AudioClip> Clip(float seconds, const std::string& name = "sounds/test") {
        // One sample is one millisecond: 0.25 s gives 250 mono samples. Silence is enough because
        // the tests compare times and gains, not the sound itself.
        return AudioClip::Create(name, 1, 1000,
                                 std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000), 0));
    }
    // The object is active when the component is added, so the source is enabled before it has a
    // clip. Tests therefore set the clip afterwards and call Play themselves. The object owns the
    // source; the reference is good only as long as the object lives.
    static AudioSource& Source(const glm::vec3& at = glm::vec3(0.0f)) {
        GameObject& object = SceneManager::CreateObject("Emitter");
        object.transform().SetPosition(at);
        auto& source = object.AddComponent<AudioSource>();
        return source;
    }
};

TEST_F(AudioSourceTest, HeadlessRunsOpenNoDevice) {
    EXPECT_EQ(AudioSystem::output(), AudioOutput::Simulated);
}

// One row of the timing table: the settings before Play, the steps to run, and the state expected
// after them.
struct Timing {
    std::string name;
    float pitch;
    bool loop;
    int frames;
    bool playing;
    // Position within the clip in seconds, not time elapsed, so pitch scales it. It is 0 once the
    // clip has ended.
    float time;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class AudioSourceTiming : public AudioSourceTest, public ::testing::WithParamInterface<Timing> {};

// A clip's time starts running at the first audio update after Play; a 0.5 s clip has played through
// after 31 frames at pitch 1.
TEST_P(AudioSourceTiming, TimeRunsWithPitchAndEndsOrWraps) {
    const Timing& c = GetParam();
    AudioSource& s = Source();
    s.clip = Clip(0.5f);
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.Play();
    Frames(c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing);
    // The tolerance absorbs rounding from adding up many frame deltas.
    EXPECT_NEAR(s.time(), c.time, 1e-4f);
}

// The position is (frames - 1) / 60 * pitch. Half pitch: 30/60 * 0.5 = 0.25. Double pitch: 15/60 *
// 2 = 0.5, the whole clip, so it has ended. The loop reaches 45/60 = 0.75 and wraps by the 0.5 s
// length to 0.25.
INSTANTIATE_TEST_SUITE_P(Audio, AudioSourceTiming,
                         ::testing::Values(Timing{"FirstFrameStandsStill", 1.0f, false, 1, true, 0.0f},
                                           Timing{"RunsOnFrameTime", 1.0f, false, 16, true, 0.25f},
                                           Timing{"LastFrameOfTheClip", 1.0f, false, 30, true, 29.0f / 60.0f},
                                           Timing{"EndsAfterItsLength", 1.0f, false, 31, false, 0.0f},
                                           Timing{"DoublePitchEndsInHalfTheTime", 2.0f, false, 16, false,
                                                  0.0f},
                                           Timing{"HalfPitchRunsSlower", 0.5f, false, 31, true, 0.25f},
                                           Timing{"LoopWraps", 1.0f, true, 46, true, 0.25f}),
                         [](const auto& info) { return info.param.name; });

// Follows one source through pausing, seeking, ending and restarting; each step builds on the
// position left by the one before.
TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayStartsOver) {
    AudioSource& s = Source();
    s.clip = Clip(1.0f);
    s.Play();
    Frames(13);
    // 13 frames have brought the clip to 12/60 = 0.2 s. The 30 frames that follow must add
    // nothing, and a paused source counts as not playing.
    s.Pause();
    Frames(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
    // Resuming has no standing first frame, unlike Play: six frames add 6/60, from 0.2 to 0.3.
    s.UnPause();
    Frames(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
    s.SetTime(0.9f);
    Frames(7); // 0.9 + 6/60 reaches the end
    EXPECT_FALSE(s.isPlaying());

    s.SetTime(0.5f); // while stopped: where the next Play starts
    // Play picks up the 0.5 set while stopped, and the one frame that follows is the standing one,
    // so the position is still 0.5.
    s.Play();
    Frames(1);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    // The start set by SetTime served one Play. This call, on a source already playing, goes back
    // to exactly 0.
    s.Play();
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopWithIt) {
    AudioSource& s = Source();
    s.clip = Clip(1.0f);
    s.loop = true;
    s.Play();
    EXPECT_TRUE(s.PlayOneShot(Clip(0.1f)));
    EXPECT_TRUE(s.PlayOneShot(Clip(0.1f)));
    // The looping clip is at 19/60 after 20 frames. The one-shots last 0.1 s, six frames after the
    // standing one, so they are long over.
    Frames(20);
    // The one-shots ended on their own; the looping clip never noticed them.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 19.0f / 60.0f, 1e-4f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());

    // A one-shot alone keeps the source playing until it ends.
    EXPECT_TRUE(s.PlayOneShot(Clip(0.1f)));
    // After 6 frames the one-shot has run 5/60 = 0.083 s of its 0.1 s; two more bring it to 7/60 =
    // 0.117 s, past the end.
    Frames(6);
    EXPECT_TRUE(s.isPlaying());
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
    // A null clip is refused with false, not treated as an error that stops the caller.
    EXPECT_FALSE(s.PlayOneShot(nullptr));
}

// PlayClipAtPoint makes its own object, which must vanish once the clip has ended. The numbers are
// chosen so that the 16th frame is the one that ends it.
TEST_F(AudioSourceTest, ClipAtPointPlaysFromThereAndCleansUp) {
    AudioSource* s = AudioSource::PlayClipAtPoint(Clip(0.25f), {4.0f, 0.0f, 0.0f}, 0.5f);
    ASSERT_NE(s, nullptr);
    // The Ref turns false when the object is destroyed, while the plain pointer s would dangle.
    // Later checks go through the Ref for that reason.
    engine::core::Ref<GameObject> object(&s->gameObject());
    EXPECT_EQ(s->transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(s->spatialBlend, 1.0f);
    Frames(1);
    // 0.5 at 4 m with the default logarithmic rolloff from 1 m.
    EXPECT_NEAR(s->audibleVolume(), 0.5f * 0.25f, 1e-5f);
    // 15 frames in all: 14/60 = 0.233 s, just short of the 0.25 s clip. The next frame makes it
    // 15/60 = 0.25 s and ends it.
    Frames(14);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->GetComponent<AudioSource>()->isPlaying());
    Frames(1);
    EXPECT_FALSE(object) << "the one-shot object is gone at the end of the frame its clip ended";
    // The source must have left the audio system too, not just the scene.
    EXPECT_EQ(AudioSystem::sourceCount(), 0);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}), nullptr);
}

// One row of the fading table. The gain is the distance factor alone; the test multiplies it by
// the source's own volume of 0.8.
struct Distance {
    std::string name;
    AudioRolloff rolloff;
    // 0 ignores distance, 1 applies the rolloff fully, and values between mix the two.
    float blend;
    float minDistance;
    float maxDistance;
    float distance;
    float gain;
};

class AudioSourceRolloff : public AudioSourceTest, public ::testing::WithParamInterface<Distance> {};

TEST_P(AudioSourceRolloff, GainFollowsDistance) {
    const Distance& c = GetParam();
    // No listener exists here, so distance is measured from the origin and the z coordinate is the
    // distance itself.
    AudioSource& s = Source({0.0f, 0.0f, c.distance});
    s.clip = Clip(1.0f);
    s.volume = 0.8f;
    s.rolloff = c.rolloff;
    s.spatialBlend = c.blend;
    s.minDistance = c.minDistance;
    s.maxDistance = c.maxDistance;
    s.Play();
    Frames(1);
    EXPECT_NEAR(s.audibleVolume(), 0.8f * c.gain, 1e-5f);
}

// Logarithmic gain is minDistance / distance, with the distance held between the two limits: 2/8 =
// 0.25, and 400 m counts as 10 m, giving 1/10. Linear gain falls from 1 at the minimum to 0 at the
// maximum: (9 - 5) / (9 - 1) = 0.5. A half blend averages the flat and the faded gain: 0.5 * 1 +
// 0.5 * 1/4 = 0.625.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioSourceRolloff,
    ::testing::Values(
        Distance{"LogInsideMin", AudioRolloff::Logarithmic, 1.0f, 2.0f, 50.0f, 1.5f, 1.0f},
        Distance{"LogHalvesPerDoubling", AudioRolloff::Logarithmic, 1.0f, 2.0f, 50.0f, 8.0f, 0.25f},
        Distance{"LogHeldBeyondMax", AudioRolloff::Logarithmic, 1.0f, 1.0f, 10.0f, 400.0f, 0.1f},
        Distance{"LinearHalfWay", AudioRolloff::Linear, 1.0f, 1.0f, 9.0f, 5.0f, 0.5f},
        Distance{"LinearSilentBeyondMax", AudioRolloff::Linear, 1.0f, 1.0f, 9.0f, 12.0f, 0.0f},
        Distance{"FlatIgnoresDistance", AudioRolloff::Linear, 0.0f, 1.0f, 9.0f, 12.0f, 1.0f},
        Distance{"HalfBlendHalfFades", AudioRolloff::Logarithmic, 0.5f, 1.0f, 50.0f, 4.0f, 0.625f}),
    [](const auto& info) { return info.param.name; });

// Moves the source, then the listener, and expects the next frame to pick up each change while the
// same clip plays on.
TEST_F(AudioSourceTest, SourcesAndTheListenerAreFollowedEveryFrame) {
    AudioSource& s = Source({0.0f, 0.0f, 2.0f});
    s.clip = Clip(5.0f);
    s.spatialBlend = 1.0f;
    s.Play();
    Frames(1);
    EXPECT_NEAR(s.audibleVolume(), 0.5f, 1e-5f);
    // Doubling the distance from 2 m to 4 m halves the gain, from 1/2 to 1/4.
    s.transform().SetPosition({0.0f, 0.0f, 4.0f});
    Frames(1);
    EXPECT_NEAR(s.audibleVolume(), 0.25f, 1e-5f);

    GameObject& camera = SceneManager::CreateObject("Camera");
    camera.transform().SetPosition({0.0f, 0.0f, 3.0f});
    camera.AddComponent<AudioListener>();
    // The listener at z = 3 is 1 m from the source at z = 4. That is the default minimum distance,
    // so the gain is full.
    Frames(1);
    EXPECT_EQ(AudioSystem::listenerPosition(), glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_NEAR(s.audibleVolume(), 1.0f, 1e-5f);

    // The listener enabled last hears; when it goes, the one before hears again.
    GameObject& second = SceneManager::CreateObject("Second camera");
    second.transform().SetPosition({0.0f, 0.0f, -4.0f});
    second.AddComponent<AudioListener>();
    // From z = -4 the source is 8 m away: 1/8 = 0.125.
    Frames(1);
    EXPECT_NEAR(s.audibleVolume(), 0.125f, 1e-5f);
    // Deactivating the object disables its listener, and hearing returns to the camera 1 m away.
    second.SetActive(false);
    Frames(1);
    EXPECT_NEAR(s.audibleVolume(), 1.0f, 1e-5f);
}

// One-shots are refused while their switch is off, but clips keep their place silently, so they
// come back in step when it is turned on.
TEST_F(AudioSourceTest, SoundSwitchDropsOneShotsAndMutesClipsWhileTheyRunOn) {
    AudioSource& effect = Source();
    effect.clip = Clip(2.0f);
    effect.loop = true;
    AudioSource& music = Source();
    music.clip = Clip(2.0f);
    // This flag puts the source under the music switch instead of the sound switch.
    music.music = true;

    AudioSystem::SetSoundEnabled(false);
    EXPECT_FALSE(effect.PlayOneShot(Clip(0.5f)));
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(AudioSource::PlayClipAtPoint(Clip(0.5f), {}), nullptr);
    // The two are effect and music; the refused PlayClipAtPoint must not leave an object behind.
    EXPECT_EQ(AudioSystem::sourceCount(), 2) << "no one-shot object was made";
    effect.Play();
    music.Play();
    // 31 frames bring the clip to 30/60 = 0.5 s although it is muted.
    Frames(31);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_NEAR(effect.time(), 0.5f, 1e-4f);
    EXPECT_EQ(effect.audibleVolume(), 0.0f);
    EXPECT_EQ(music.audibleVolume(), 1.0f);

    AudioSystem::SetSoundEnabled(true);
    AudioSystem::SetMusicEnabled(false);
    Frames(1);
    EXPECT_EQ(effect.audibleVolume(), 1.0f);
    EXPECT_EQ(music.audibleVolume(), 0.0f);
    // One-shots obey the switch of the source they are played on, so music refuses while effect
    // accepts.
    EXPECT_FALSE(music.PlayOneShot(Clip(0.5f)));
    EXPECT_TRUE(effect.PlayOneShot(Clip(0.5f)));
}

TEST_F(AudioSourceTest, GlobalVolumeAndMuteScaleEverything) {
    AudioSource& s = Source();
    s.clip = Clip(2.0f);
    s.volume = 0.5f;
    s.Play();
    AudioSystem::SetVolume(0.5f);
    Frames(1);
    // The source's volume and the global one multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(s.audibleVolume(), 0.25f, 1e-6f);
    AudioSystem::SetMuted(true);
    Frames(1);
    EXPECT_EQ(s.audibleVolume(), 0.0f);
    AudioSystem::SetMuted(false);
    // The global volume is clamped to 1, so 3.0 leaves the source at its own 0.5 rather than
    // amplifying it.
    AudioSystem::SetVolume(3.0f);
    Frames(1);
    EXPECT_EQ(AudioSystem::volume(), 1.0f);
    EXPECT_NEAR(s.audibleVolume(), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject& object = SceneManager::CreateObject("Radio");
    // Deactivated before the source is added, so that the clip is in place when the source is
    // first enabled.
    object.SetActive(false);
    auto& s = object.AddComponent<AudioSource>();
    s.clip = Clip(1.0f);
    // The warning below is expected, so it is kept off the console; it is still counted.
    engine::core::Log::SetStderrEnabled(false);
    const int warnings = engine::core::Log::Count(engine::core::LogLevel::Warning);
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "an inactive source cannot play";
    EXPECT_EQ(engine::core::Log::Count(engine::core::LogLevel::Warning), warnings + 1);
    engine::core::Log::SetStderrEnabled(true);

    // Enabling starts the clip without a Play call, because playOnAwake is on by default.
    object.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    Frames(10);
    // A copy plays its own clip from the start.
    GameObject& copy = SceneManager::Instantiate(object);
    auto* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, s.clip);
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_EQ(copied->time(), 0.0f);

    // Disabling stops rather than pauses: the position goes back to 0.
    object.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    object.SetActive(true);
    // The flag is read at each enabling, so a source that has played before stays silent after the
    // next off and on.
    s.playOnAwake = false;
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, EffectsThatPlayAreTraced) {
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tarvix_audio_trace_" + std::to_string(::getpid()) + ".jsonl"))
                                 .string();
    auto& trace = engine::core::Trace::Shared();
    // Opened before anything plays. No frame is stepped in this test, so the events must be
    // written by the play calls themselves.
    ASSERT_TRUE(trace.Open(path));
    AudioSource& s = Source({1.0f, 2.0f, 3.0f});
    s.clip = Clip(1.0f, "sounds/door_open");
    s.volume = 0.5f;
    s.Play();
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25 in the trace.
    s.PlayOneShot(Clip(0.1f, "sounds/click"), 0.5f);
    AudioSource::PlayClipAtPoint(Clip(0.1f, "sounds/pickup"), {-1.0f, 0.0f, 0.0f});
    AudioSource& music = Source();
    music.music = true;
    music.clip = Clip(1.0f, "music/theme");
    music.Play();
    // With sound off the next one-shot is dropped, and a dropped sound must leave no event.
    AudioSystem::SetSoundEnabled(false);
    s.PlayOneShot(Clip(0.1f, "sounds/dropped"));
    // Closed before reading, so that the whole trace is on disk.
    trace.Close();

    std::ifstream in(path);
    std::vector<nlohmann::json> sounds;
    // The trace holds one JSON object per line; events of other kinds are passed over.
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["ev"] == "sound") sounds.push_back(event);
    }
    std::filesystem::remove(path);
    // Door, click and pickup remain; the music and the dropped sound are absent. Asserted, because
    // the lines below index the vector.
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["path"], "sounds/door_open");
    EXPECT_EQ(sounds[0]["volume"], 0.5);
    EXPECT_EQ(sounds[0]["pos"], nlohmann::json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(sounds[1]["path"], "sounds/click");
    EXPECT_EQ(sounds[1]["volume"], 0.25);
    EXPECT_EQ(sounds[2]["path"], "sounds/pickup");
    EXPECT_EQ(sounds[2]["pos"], nlohmann::json::array({-1.0, 0.0, 0.0}));
}

} // namespace
} // namespace engine::audio
