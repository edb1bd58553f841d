/*
 * Measures what the audio system really mixes, by rendering OpenAL's loopback device into memory.
 * A loopback test starts with a fresh system and one listener, plays a generated tone and calls
 * Listen, which steps the game loop so that positions reach the mixer and then returns the level
 * of each ear. Scene, loop, time and audio state belong to the process, so the fixture resets them
 * before and after. The last test asks for real speakers and moves the audio time forward by hand.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine::audio {
namespace {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::platform::GameLoop;

// Root mean square of each stereo channel over the measured stretch.
struct Levels {
    double left = 0.0;
    double right = 0.0;
};

/// Plays through OpenAL's loopback device and listens to what comes out.
class AudioLoopbackTest : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        // The scene goes before the audio system, so sources are destroyed while the system they
        // play through is still up. TearDown keeps this order.
        SceneManager::Shutdown();
        GameLoop::Reset();
        engine::core::Time::Reset();
        AudioSystem::Shutdown();
        // A fatal failure in SetUp skips the test body, which would otherwise use a null ears_.
        ASSERT_TRUE(AudioSystem::Startup(AudioOutput::Loopback, kRate));
        ASSERT_EQ(AudioSystem::output(), AudioOutput::Loopback);
        ears_ = &SceneManager::CreateObject("Ears");
        ears_->AddComponent<AudioListener>();
    }
    void TearDown() override {
        SceneManager::Shutdown();
        AudioSystem::Shutdown();
        GameLoop::Reset();
        engine::core::Time::Reset();
    }

    /// One second of a 440 Hz tone at half scale, mono, so OpenAL places it.
    static std::shared_ptr<AudioClip> Tone() {
        // A sine with a peak of 16000 has a root mean square of about 0.35 of full scale, far
        // above the 0.01 that the tests take as heard.
        std::vector<std::int16_t> samples(22050);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                static_cast<std::int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 22050.0));
        return AudioClip::Create("tone", 1, 22050, std::move(samples));
    }
    /// Runs one frame (the audio step places every voice), then mixes a tenth of a second and measures it.
    static Levels Listen() {
        GameLoop::Step(1.0f / 60.0f);
        // OpenAL glides to new gains over its first mixing block; hear past it.
        std::vector<float> settle(2 * kRate / 20);
        EXPECT_EQ(AudioSystem::Render(settle), kRate / 20);
        // 4410 frames hold 44 whole cycles of 440 Hz, so the level hardly depends on where in a
        // cycle the stretch begins.
        std::vector<float> mixed(2 * kRate / 10);
        EXPECT_EQ(AudioSystem::Render(mixed), kRate / 10);
        Levels l;
        // Left and right samples alternate. The sums are divided by the number of frames, half the
        // number of floats.
        for (size_t i = 0; i + 1 < mixed.size(); i += 2) {
            l.left += mixed[i] * mixed[i];
            l.right += mixed[i + 1] * mixed[i + 1];
        }
        const double n = static_cast<double>(mixed.size()) / 2.0;
        l.left = std::sqrt(l.left / n);
        l.right = std::sqrt(l.right / n);
        return l;
    }

    GameObject* ears_ = nullptr;
};

enum class Side { Left, Centre, Right };

struct Placement {
    std::string name;
    float listenerYaw; // degrees; positive turns right seen from above
    glm::vec3 source;
    Side heard;
};

class AudioLoopbackSides : public AudioLoopbackTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(AudioLoopbackSides, PositionalOneShotIsLouderOnItsSide) {
    const Placement& c = GetParam();
    ears_->transform().SetEulerAngles({0.0f, c.listenerYaw, 0.0f});
    ASSERT_NE(AudioSource::PlayClipAtPoint(Tone(), c.source), nullptr);
    const Levels l = Listen();
    // Rules out silence first, since two zero levels would make the centre ratio 0 / 0.
    ASSERT_GT(l.left + l.right, 0.01) << "nothing was heard";
    switch (c.heard) {
    case Side::Left:
        // A factor of two asks for a clear lean to one side without fixing the exact panning
        // gains.
        EXPECT_GT(l.left, 2.0 * l.right) << l.left << " / " << l.right;
        break;
    case Side::Right:
        EXPECT_GT(l.right, 2.0 * l.left) << l.left << " / " << l.right;
        break;
    case Side::Centre:
        EXPECT_NEAR(l.left / l.right, 1.0, 0.05) << l.left << " / " << l.right;
        break;
    }
}

// With no turn, +x is right and +z is ahead. A quarter turn to the right faces +x and leaves a
// source at +z on the left; a half turn moves one at +x to the left. The names become test names,
// so they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioLoopbackSides,
    ::testing::Values(Placement{"RightOfTheListener", 0.0f, {2.0f, 0.0f, 0.0f}, Side::Right},
                      Placement{"LeftOfTheListener", 0.0f, {-2.0f, 0.0f, 0.0f}, Side::Left},
                      Placement{"AheadOfTheListener", 0.0f, {0.0f, 0.0f, 2.0f}, Side::Centre},
                      Placement{"AheadWhenTurnedRightIsLeft", 90.0f, {0.0f, 0.0f, 2.0f}, Side::Left},
                      Placement{"RightWhenTurnedAroundIsLeft", 180.0f, {2.0f, 0.0f, 0.0f}, Side::Left}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioLoopbackTest, FartherSoundsAreQuieterByTheRolloff) {
    AudioSource* near = AudioSource::PlayClipAtPoint(Tone(), {0.0f, 0.0f, 2.0f});
    ASSERT_NE(near, nullptr);
    const Levels atTwo = Listen();
    // The two measurements render 0.3 s of a one-second tone, so the same voice is still sounding
    // after the move. From 2 m to 8 m the gain falls from 1/2 to 1/8.
    near->transform().SetPosition({0.0f, 0.0f, 8.0f});
    const Levels atEight = Listen();
    // Logarithmic rolloff from 1 m: a quarter of the level at four times the distance.
    EXPECT_NEAR(atEight.left / atTwo.left, 0.25, 0.02);
}

TEST_F(AudioLoopbackTest, NothingIsHeardWithSoundOffOrWithAMissingClip) {
    // Keeps the message about the missing clip out of the test output; it is turned on again once
    // that part is over.
    engine::core::Log::SetStderrEnabled(false);
    AudioSystem::SetSoundEnabled(false);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(Tone(), {1.0f, 0.0f, 1.0f}), nullptr);
    Levels l = Listen();
    // Exact zero is expected because no voice was started to feed the mix.
    EXPECT_EQ(l.left + l.right, 0.0);

    AudioSystem::SetSoundEnabled(true);
    const auto missing = AudioClip::Load("sounds/no_such_sound_anywhere");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(missing, {1.0f, 0.0f, 1.0f}), nullptr);
    auto& source = SceneManager::CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = missing;
    // Play is judged by the silence measured below, whereas PlayOneShot reports the refusal
    // itself.
    source.Play();
    EXPECT_FALSE(source.PlayOneShot(missing));
    l = Listen();
    EXPECT_EQ(l.left + l.right, 0.0);
    engine::core::Log::SetStderrEnabled(true);

    // The same ear hears a one-shot once sound is on and the clip exists.
    ASSERT_NE(AudioSource::PlayClipAtPoint(Tone(), {1.0f, 0.0f, 1.0f}), nullptr);
    l = Listen();
    EXPECT_GT(l.left + l.right, 0.01);
}

TEST_F(AudioLoopbackTest, MuteSilencesTheMixAndPausedSourcesFallQuiet) {
    auto& source = SceneManager::CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = Tone();
    // Four measurements render 0.6 s; looping makes sure that a silence comes from mute or pause
    // and not from the end of the tone.
    source.loop = true;
    source.Play();
    EXPECT_GT(Listen().left, 0.01);
    AudioSystem::SetMuted(true);
    EXPECT_LT(Listen().left, 1e-4);
    // Unmuted before the pause, so the next silence can only be the work of Pause.
    AudioSystem::SetMuted(false);
    source.Pause();
    EXPECT_LT(Listen().left, 1e-4);
    source.UnPause();
    EXPECT_GT(Listen().left, 0.01);
}

TEST(AudioOutputs, SpeakersOpenOrFallBackToSilence) {
    engine::core::Log::SetStderrEnabled(false);
    AudioSystem::Shutdown();
    ASSERT_TRUE(AudioSystem::Startup(AudioOutput::Speakers));
    // A machine without a sound device may end up silent, but Startup has to succeed either way.
    const AudioOutput out = AudioSystem::output();
    EXPECT_TRUE(out == AudioOutput::Speakers || out == AudioOutput::Silent);
    {
        auto& source = SceneManager::CreateObject("Speaker").AddComponent<AudioSource>();
        // 2205 zero samples last 0.1 s and make no noise on real speakers.
        source.clip = AudioClip::Create("blip", 1, 22050, std::vector<std::int16_t>(2205, 0));
        source.Play();
        // The clip ends by the time handed to Update, with no real waiting: after 0.05 s it is
        // still playing, and after 0.25 s in total it is over.
        AudioSystem::Update(0.05f);
        EXPECT_TRUE(source.isPlaying());
        AudioSystem::Update(0.2f);
        EXPECT_FALSE(source.isPlaying());
    }
    SceneManager::Shutdown();
    AudioSystem::Shutdown();
    engine::core::Log::SetStderrEnabled(true);
}

} // namespace
} // namespace engine::audio
