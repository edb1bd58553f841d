/*
 * Checks which emitters fall silent when a scene starts with sound effects switched off. Each pass
 * stores the switch, builds three emitters and a GameStateListener, runs one frame and reads the
 * volumes back. The audio system is restarted on simulated output for each pass.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/GameStateListener.h"
#include "game/core/SettingsManager.h"
#include "tests/game/GameFixture.h"

namespace {

class HouseSilenceTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::audio::AudioSystem::Shutdown();
        engine::audio::AudioSystem::Startup(engine::audio::AudioOutput::Simulated);
    }
    void TearDown() override {
        // The base teardown goes first, so the audio system is still up while it runs.
        GameFixture::TearDown();
        engine::audio::AudioSystem::Shutdown();
    }
    static engine::audio::AudioSource& Emitter(const char* name, bool active) {
        auto& object = Make(name);
        auto& source = object.AddComponent<engine::audio::AudioSource>();
        source.playOnAwake = false;
        source.volume = 0.7f;
        object.SetActive(active);
        return source;
    }
};

TEST_F(HouseSilenceTest, WithEffectsOffTheHouseStartsWithItsActiveEmittersSilentButTheMusic) {
    for (bool soundOn : {false, true}) {
        scripts::general::SettingsManager::SetSoundEnabled(soundOn);
        auto& fire = Emitter("Fire", true);
        auto& stored = Emitter("Stored", false);
        auto& music = Emitter("AudioPlayer", true);
        music.gameObject().AddComponent<scripts::audio::AudioPlayer>();
        // The listener comes last, so the switch is stored and all three emitters exist before it
        // can act.
        Make("GameStateListener").AddComponent<scripts::general::GameStateListener>();
        Frames(1);
        EXPECT_EQ(fire.volume, soundOn ? 0.7f : 0.0f) << "sound on: " << soundOn;
        EXPECT_EQ(stored.volume, 0.7f) << "an emitter on an inactive object keeps its volume";
        EXPECT_EQ(music.volume, 0.7f) << "the music player follows the music switch only";
        // Rebuilding the fixture by hand gives the second pass new objects; the runner's own
        // TearDown closes the last setup.
        TearDown();
        SetUp();
    }
}

} // namespace
