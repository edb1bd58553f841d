/*
 * Checks that one music player lives through scene changes and picks its track and volume from the
 * game state, the menu state and the music setting. The fixture registers a menu scene that
 * creates a player and a house scene that does not. Tests load a scene, run two frames and then
 * set the states by hand, because the scenes here do not set them.
 */
#include "game/audio/AudioPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/MusicPlayer.h"
#include "game/core/SettingsManager.h"
#include "tests/game/GameFixture.h"

#include <vector>

using scripts::audio::AudioPlayer;
using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::general::MenuState;
using scripts::general::MenuStateManager;

namespace {

class AudioPlayerTest : public GameFixture {
protected:
    // The base class shuts down the old scene first, so the audio system is restarted with no
    // sources of an earlier test in use.
    void SetUp() override {
        GameFixture::SetUp();
        engine::audio::AudioSystem::Shutdown();
        engine::audio::AudioSystem::Startup(engine::audio::AudioOutput::Simulated);
        using engine::core::Scene;
        // The menu makes a music player each time it loads, as the real menu does; the house makes none.
        engine::core::SceneManager::Register(0, "menu", [](Scene& scene) {
            scripts::audio::CreateMusicPlayer(scene);
            return true;
        });
        engine::core::SceneManager::Register(1, "house", [](Scene&) { return true; });
    }
    void TearDown() override {
        // The scene goes before the audio system, so its sources are destroyed while that system
        // still runs.
        GameFixture::TearDown();
        engine::audio::AudioSystem::Shutdown();
    }
    static std::vector<AudioPlayer*> Players() {
        std::vector<AudioPlayer*> players;
        engine::core::SceneManager::FindObjectsOfType(players, true);
        return players;
    }
    /// Loads the menu and runs its first frames with its start states, as the menu's bootstrap sets them.
    static AudioPlayer& OpenMenu() {
        engine::core::SceneManager::LoadSceneNow(0);
        // The states are set only after the new player has had frames to start in, so that it is
        // there to react to them.
        Frames(2);
        GameStateManager::UpdateState(GameState::Menu);
        MenuStateManager::UpdateState(MenuState::Main);
        EXPECT_EQ(Players().size(), 1u);
        return *Players().front();
    }
};

TEST_F(AudioPlayerTest, TheFirstMenuPlaysTheMenuTrackLoopingAtTheMenuVolume) {
    AudioPlayer& player = OpenMenu();
    ASSERT_NE(player.emitter(), nullptr);
    ASSERT_NE(player.mainMenu, nullptr) << "assets/music/menu is missing";
    ASSERT_NE(player.mainTheme, nullptr) << "assets/music/house_theme is missing";
    EXPECT_TRUE(player.emitter()->isPlaying());
    EXPECT_TRUE(player.emitter()->loop);
    EXPECT_EQ(player.emitter()->clip, player.mainMenu);
    EXPECT_FLOAT_EQ(player.emitter()->volume, 0.02f);
}

TEST_F(AudioPlayerTest, OnePlayerSurvivesEveryLoadAndSwitchesTracksFromTheirStart) {
    AudioPlayer& player = OpenMenu();
    engine::core::SceneManager::LoadSceneNow(1);
    Frames(2);
    GameStateManager::UpdateState(GameState::FirstTalking);
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(Players().front(), &player);
    EXPECT_EQ(player.emitter()->clip, player.mainTheme);
    // No frame has run since the state change, so a track begun just now stands at exactly 0.
    EXPECT_FLOAT_EQ(player.emitter()->time(), 0.0f);
    // A second of playback moves the position away from 0; without it the next check could not
    // tell a restart from a track left alone.
    Seconds(1.0);
    GameStateManager::UpdateState(GameState::FirstTalking); // a retry of the house starts the theme again
    EXPECT_FLOAT_EQ(player.emitter()->time(), 0.0f);
    GameStateManager::UpdateState(GameState::Main);
    EXPECT_EQ(player.emitter()->clip, player.mainTheme);

    // Back in the menu: the new menu's copy removes itself and the first player goes back to the menu track.
    engine::core::SceneManager::LoadSceneNow(0);
    // These frames give the second player time to remove itself before the count below.
    Frames(2);
    GameStateManager::UpdateState(GameState::Menu);
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(Players().front(), &player);
    EXPECT_EQ(player.emitter()->clip, player.mainMenu);
    EXPECT_TRUE(player.emitter()->isPlaying());
}

TEST_F(AudioPlayerTest, VolumeFollowsTheMusicSwitch) {
    AudioPlayer& player = OpenMenu();
    player.OnMusicSettingChanged(false);
    EXPECT_FLOAT_EQ(player.emitter()->volume, 0.0f);
    // Switching the music on sets 0.035, not the menu's 0.02; the lower level returns with the
    // next menu state.
    player.OnMusicSettingChanged(true);
    EXPECT_FLOAT_EQ(player.emitter()->volume, 0.035f);
    MenuStateManager::UpdateState(MenuState::Main); // back from the settings panel
    EXPECT_FLOAT_EQ(player.emitter()->volume, 0.02f);
    // The stored setting must count too: when the menu state changes, the volume is worked out
    // from it and stays at 0.
    scripts::general::SettingsManager::SetMusicEnabled(false);
    MenuStateManager::UpdateState(MenuState::ChooseMode);
    EXPECT_FLOAT_EQ(player.emitter()->volume, 0.0f);
}

} // namespace
