#include "game/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "game/core/SettingsManager.h"
#include "game/player/Player.h"
#include "tests/game/GameFixture.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using scripts::audio::AudioManager;

namespace {

/// A 34 x 24 m floor at height 0 split by a wall at x 2.5 that leaves a gap only at its far end (z > 9.5):
/// a player at the origin reaches a door just beyond the wall only by a walk of about 20 m. A landing on
/// storey 10 (x -10 .. -4, z -3 .. 3) is reached from nowhere.
engine::nav::NavMeshGeometry WalledFloor() {
    engine::nav::NavMeshGeometry g;
    g.AddBox({-3.0f, -0.1f, 0.0f}, {34.0f, 0.2f, 24.0f});
    g.AddBox({2.5f, 1.5f, -1.25f}, {0.2f, 3.0f, 21.5f}); // z -12 .. 9.5
    g.AddBox({-7.0f, 9.9f, 0.0f}, {6.0f, 0.2f, 6.0f});
    return g;
}

struct OneShot {
    std::string path;
    float volume;
    glm::vec3 position;
};

std::vector<OneShot> OneShots() {
    std::vector<engine::audio::AudioSource*> sources;
    engine::core::SceneManager::FindObjectsOfType(sources, true);
    std::vector<OneShot> shots;
    for (auto* s : sources)
        if (s->gameObject().GetName() == "One shot audio" && s->clip)
            shots.push_back({s->clip->name(), s->volume, s->transform().position()});
    return shots;
}

class AudioManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::audio::AudioSystem::Shutdown();
        engine::audio::AudioSystem::Startup(engine::audio::AudioOutput::Simulated);
        auto& settings = engine::nav::NavMesh::settings();
        savedSettings = settings;
        settings.cellSize = 0.2f;
        settings.cellHeight = 0.1f;
        ASSERT_TRUE(engine::nav::NavMesh::Bake(WalledFloor()));
        body = &Make("Player");
        body->transform().SetPosition({0.0f, 1.0f, 0.0f});
        body->AddComponent<scripts::player::Player>();
    }
    void TearDown() override {
        engine::nav::NavMesh::settings() = savedSettings;
        engine::nav::NavMesh::Clear();
        GameFixture::TearDown();
        engine::audio::AudioSystem::Shutdown();
    }
    engine::nav::NavMeshBuildSettings savedSettings;
    engine::core::GameObject* body = nullptr;
};

TEST_F(AudioManagerTest, StoreyHeightsSnapHalvesToTheEvenStorey) {
    struct Case {
        float y, snapped;
    } cases[] = {{7.4f, 5.0f},  {7.5f, 10.0f},  {12.5f, 10.0f}, {2.5f, 0.0f},
                 {-2.5f, 0.0f}, {17.5f, 20.0f}, {1.2f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(AudioManager::SnapToStorey(c.y), c.snapped) << "height " << c.y;
}

TEST_F(AudioManagerTest, VolumeFollowsTheWalkThenTheStraightLine) {
    struct Case {
        const char* what;
        glm::vec3 door;
        float volume;
    } cases[] = {
        {"at the player", {0.0f, 1.2f, 0.0f}, 1.0f},
        {"4 m walk", {-4.0f, 1.2f, 0.0f}, 1.0f},
        {"8 m walk", {-8.0f, 1.2f, 0.0f}, 0.5f},
        {"14.9 m walk", {-14.9f, 1.2f, 0.0f}, 4.0f / 14.9f},
        // Behind the wall: a walk of about 20 m, straight lines of 5 and 12 m from the player.
        {"long walk, 5 m straight", {std::sqrt(24.0f), 1.2f, 0.0f}, 0.2f},
        {"long walk, 12 m straight", {std::sqrt(143.0f), 1.2f, 0.0f}, 0.0f},
        // On a storey without floor: no path at all, 9.49 m in a straight line.
        {"no path", {3.0f, 10.8f, 0.0f}, 1.0f / std::sqrt(90.0f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioManager::CalculateVolume(c.door), c.volume, 0.01f) << c.what;
}

TEST_F(AudioManagerTest, ThePlayerIsLookedUpOneMetreBelowHisBodyOnHisStorey) {
    // The body 3.5 m up is looked up at floor 0 ((3.5 - 1) / 5 = 0.5 rounds to 0): an 8 m walk. Rounded up
    // to storey 5 there would be no floor and only the straight 8.7 m.
    body->transform().SetPosition({0.0f, 3.5f, 0.0f});
    EXPECT_NEAR(AudioManager::CalculateVolume({-8.0f, 1.2f, 0.0f}), 0.5f, 0.01f);
    // At 8.5 m he is looked up on storey 10 ((8.5 - 1) / 5 = 1.5 rounds to 2), on the landing 2 m from the
    // door; on storey 5 he would be 2.5 m away in a straight line.
    body->transform().SetPosition({-6.0f, 8.5f, 0.0f});
    EXPECT_NEAR(AudioManager::CalculateVolume({-8.0f, 11.2f, 0.0f}), 1.0f, 0.01f);
}

TEST_F(AudioManagerTest, EachEffectPlaysItsClipOnceAtItsPlaceAndLoudness) {
    const glm::vec3 p{-8.0f, 1.2f, 0.0f}; // an 8 m walk: the distance rule gives 0.5
    const glm::vec3 at{0.0f, 1.0f, 0.0f}; // the player
    struct Case {
        std::function<void()> play;
        const char* path;
        float volume;
        glm::vec3 where;
    } cases[] = {
        {[] { AudioManager::PlayTakeObj(); }, "sounds/item_was_taken", 2.0f, at},
        {[] { AudioManager::PlayNextDay(); }, "sounds/next_day", 0.5f, at},
        {[] { AudioManager::PlayDeath(); }, "sounds/death", 0.05f, at},
        {[] { AudioManager::PlayCodeDigit(); }, "sounds/code_digit", 0.7f, at},
        {[] { AudioManager::PlayHeartBeat(0.37f); }, "sounds/heart_beat", 0.37f, at},
        {[&] { AudioManager::PlayBrainPlace(p); }, "sounds/weights", 0.2f, p},
        {[&] { AudioManager::PlayBigLock(p); }, "sounds/big_lock", 0.7f, p},
        {[&] { AudioManager::PlayChains(p); }, "sounds/chains", 0.5f, p},
        {[&] { AudioManager::PlayLaser(p); }, "sounds/laser", 0.15f, p},
        {[&] { AudioManager::PlaySleepRoomBox(p); }, "sounds/item_was_taken", 0.5f, p},
        {[&] { AudioManager::PlayValve(p); }, "sounds/valve", 0.3f, p},
        {[&] { AudioManager::PlayBathWater(p); }, "sounds/bath", 0.5f, p},
        {[&] { AudioManager::PlayMorgueDoor(p); }, "sounds/morgue_door", 0.2f, p},
        {[&] { AudioManager::PlayDoorLocked(p); }, "sounds/door_cant_open", 0.5f, p},
        {[&] { AudioManager::PlayOpenWardrobe(p); }, "sounds/wardrobe", 0.5f, p},
        {[&] { AudioManager::PlayLever(p); }, "sounds/lever", 0.5f, p},
        {[&] { AudioManager::PlayKnifeInDoll(p); }, "sounds/knife_in_doll", 0.3f, p},
        {[&] { AudioManager::PlayDoorSound(true, p); }, "sounds/door_opened", 0.75f, p},
        {[&] { AudioManager::PlayDoorSound(false, p); }, "sounds/door_closed", 0.75f, p},
        {[&] { AudioManager::PlayLibraryDoorSound(true, p); }, "sounds/metal_door_opened", 0.75f, p},
        {[&] { AudioManager::PlayLibraryDoorSound(false, p); }, "sounds/metal_door_closed", 0.75f, p},
        {[&] { AudioManager::PlayJailFree(p); }, "sounds/jail_free", 0.5f, p},
        {[&] { AudioManager::PlayAltarDoor(p); }, "sounds/altar_door", 0.5f, p},
    };
    for (const Case& c : cases) {
        const size_t before = OneShots().size();
        c.play();
        const std::vector<OneShot> shots = OneShots();
        ASSERT_EQ(shots.size(), before + 1) << c.path << " did not play (missing clip?)";
        EXPECT_EQ(shots.back().path, c.path);
        EXPECT_NEAR(shots.back().volume, c.volume, 0.01f) << c.path;
        EXPECT_NEAR(glm::distance(shots.back().position, c.where), 0.0f, 1e-4f) << c.path;
    }
}

TEST_F(AudioManagerTest, WithSoundOffNothingIsLoadedOrPlayed) {
    const glm::vec3 p{-8.0f, 1.2f, 0.0f};
    const auto playAll = [&] {
        AudioManager::PlayTakeObj();
        AudioManager::PlayHeartBeat(1.0f);
        AudioManager::PlayValve(p);
        AudioManager::PlayDoorSound(true, p);
        AudioManager::PlayLibraryDoorSound(false, p);
        AudioManager::PlayJailFree(p);
    };
    scripts::general::SettingsManager::SetSoundEnabled(false);
    playAll();
    EXPECT_TRUE(OneShots().empty());

    // Where no clip exists every lookup leaves a log line: with sound off there is none.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tarvix_no_assets";
    std::filesystem::create_directories(empty);
    engine::core::Resources::SetAssetsRoot(empty);
    engine::audio::AudioClip::ClearCache();
    int lookups = 0;
    const int sink = engine::core::Log::AddSink([&](engine::core::LogLevel, std::string_view line) {
        if (line.rfind("AUDIO:", 0) == 0) ++lookups;
    });
    playAll();
    EXPECT_EQ(lookups, 0);
    scripts::general::SettingsManager::SetSoundEnabled(true);
    playAll();
    EXPECT_GT(lookups, 0);
    engine::core::Log::RemoveSink(sink);
    engine::core::Resources::SetAssetsRoot({});
    engine::audio::AudioClip::ClearCache();
}

} // namespace
