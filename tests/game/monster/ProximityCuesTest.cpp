/*
 * Checks how the monster's distance reaches the player as sound and picture. The player's
 * distanceToVesk is the shared value: the heartbeat takes its pace and volume from it, and the
 * vignette's strength follows it. Some tests write the distance directly with no monster in the
 * world, so nothing overwrites it, while others place a monster and let a frame measure the walk.
 * Beats are read back from the trace file, and the vignette's strength from its field and its
 * material.
 */
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/monster/HeartBeat.h"
#include "game/monster/Vignette.h"
#include "tests/game/monster/MonsterWorld.h"

#include <cmath>
#include <memory>

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::vesk::HeartBeat;
using scripts::vesk::Vignette;

namespace {

class Cues : public MonsterWorld {
protected:
    // The vignette sits on the camera's object and is also entered in the player's list, through
    // which SetVignettesPower reaches it.
    void SetUp() override {
        MonsterWorld::SetUp();
        player = &MakePlayer({0.0f, 1.0f, 0.0f});
        vignette = &player->cam->gameObject().AddComponent<Vignette>();
        vignette->curShader = engine::render::Shader::Find("Hidden/Vignette");
        vignette->curMaterial = std::make_shared<engine::render::Material>(vignette->curShader);
        player->vignettes.push_back(vignette);
    }
    /// The heartbeats traced so far: (game time, volume).
    std::vector<std::pair<double, float>> Beats() const {
        // Reads the trace from its start each time, so counts are running totals and not the beats
        // since the last call.
        std::vector<std::pair<double, float>> beats;
        for (const auto& e : Trace("sound"))
            if (e["path"] == "sounds/heart_beat")
                beats.emplace_back(e["t"].get<double>(), e["volume"].get<float>());
        return beats;
    }
    scripts::player::Player* player = nullptr;
    Vignette* vignette = nullptr;
};

// The expected delays fit distance / 15 held between 0.5 and 1 s: 9 m gives 0.6. The volumes fit 6
// / distance with a ceiling of 0.8 below 10 m, and 3 / distance with a floor of 0.2 from there on,
// so the volume drops from about 0.67 at 9 m to 0.3 at 10 m. The ritual ignores the distance and
// gives 0.5 s and 1.8 both at 3 m and at 500 m.
TEST_F(Cues, TheHeartBeatsFasterAndLouderAsTheMonsterNears) {
    struct Case {
        float distance;
        GameState state;
        float delay, volume;
    } cases[] = {
        {0.0f, GameState::Main, 0.5f, 0.8f},           {5.0f, GameState::Main, 0.5f, 0.8f},
        {7.5f, GameState::Main, 0.5f, 0.8f},           {9.0f, GameState::Main, 0.6f, 6.0f / 9.0f},
        {10.0f, GameState::Main, 10.0f / 15.0f, 0.3f}, {12.0f, GameState::Hide, 0.8f, 0.25f},
        {15.0f, GameState::Main, 1.0f, 0.2f},          {500.0f, GameState::Main, 1.0f, 0.2f},
        {500.0f, GameState::Ritual, 0.5f, 1.8f},       {3.0f, GameState::Ritual, 0.5f, 1.8f},
    };
    for (const Case& c : cases) {
        GameStateManager::UpdateState(c.state);
        player->distanceToVesk = c.distance;
        EXPECT_NEAR(HeartBeat::CalculateDelay(), c.delay, 1e-5f) << c.distance << " " << ToString(c.state);
        EXPECT_NEAR(HeartBeat::CalculateVolume(), c.volume, 1e-5f) << c.distance << " " << ToString(c.state);
    }
}

TEST_F(Cues, WithoutAMonsterTheHeartBeatsOnceASecondFromThePlayersStartAndStopsInAPause) {
    GameStateManager::UpdateState(GameState::Main);
    Seconds(3.2); // started with the body: beats at about 1, 2 and 3 s
    auto beats = Beats();
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_NEAR(beats[1].first - beats[0].first, 1.0, 0.02);
    EXPECT_FLOAT_EQ(beats[0].second, 0.2f);
    EXPECT_FLOAT_EQ(player->distanceToVesk, 500.0f);
    // With the time scale at 0 game time stands still, so three more seconds must add no beat.
    engine::core::Time::SetTimeScale(0.0f);
    Seconds(3.0);
    EXPECT_EQ(Beats().size(), 3u);
    engine::core::Time::SetTimeScale(1.0f);
    player->distanceToVesk = 5.0f; // the next beat comes at the old pace, then every half second
    Seconds(2.0);
    beats = Beats();
    // Game time resumes near 3.2 s, so beats are due at about 4, 4.5 and 5 s, which makes six.
    // Only the last gap is measured, because the first still has the old pace.
    ASSERT_GE(beats.size(), 6u);
    EXPECT_NEAR(beats.back().first - beats[beats.size() - 2].first, 0.5, 0.02);
    EXPECT_FLOAT_EQ(beats.back().second, 0.8f);
}

// The distance is the length of the walk, not the straight line. Behind the wall the way leads
// round its end at x 6, z 5: two legs of about 6.7 m, some 13.4 m in all. The vignette gets 10 /
// distance capped at 2, so 3 m gives 2 and 17.9 m about 0.56.
TEST_F(Cues, TheWalkingDistanceDrivesTheVignetteAndAFailedPathKeepsIt) {
    MakeVesk({0.0f, 0.0f, 8.0f}, 180.0f);
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    struct Case {
        const char* what;
        glm::vec3 player;
        float minDistance, maxDistance;
    } cases[] = {
        {"3 m of open floor", {0.0f, 1.0f, 11.0f}, 2.9f, 3.1f},
        {"18 m of open floor", {16.0f, 1.0f, 16.0f}, 17.7f, 18.1f},
        // 6 m away in a straight line, but the walk goes round the wall's end.
        {"just behind the wall", {0.0f, 1.0f, 2.0f}, 12.5f, 15.0f},
    };
    for (const Case& c : cases) {
        player->transform().SetPosition(c.player);
        Frames(1);
        EXPECT_GT(player->distanceToVesk, c.minDistance) << c.what;
        EXPECT_LT(player->distanceToVesk, c.maxDistance) << c.what;
        EXPECT_FLOAT_EQ(vignette->vignettePower, std::min(10.0f / player->distanceToVesk, 2.0f)) << c.what;
    }
    const float kept = vignette->vignettePower;
    player->transform().SetPosition({0.0f, 30.0f, 0.0f}); // far above the mesh: no path at all
    Frames(1);
    EXPECT_EQ(player->distanceToVesk, 500.0f);
    // With no path the distance falls back to 500, but the strength is not recomputed; the formula
    // would have given 0.02.
    EXPECT_EQ(vignette->vignettePower, kept);
    // Outside play, hiding and waking the distance stands.
    player->transform().SetPosition({0.0f, 1.0f, 11.0f});
    GameStateManager::UpdateState(GameState::Pause);
    Frames(1);
    // The player is back within 3 m, yet the pause keeps the old 500. Hiding then measures again
    // from the same spot, so it is the state that decides.
    EXPECT_EQ(player->distanceToVesk, 500.0f);
    GameStateManager::UpdateState(GameState::Hide);
    Frames(1);
    EXPECT_NEAR(player->distanceToVesk, 3.0f, 0.1f);
}

TEST_F(Cues, InTrainingTheDistanceStaysUnknownOnceTheMonsterIsGone) {
    scripts::general::SettingsManager::SetDifficulty(0);
    MakeVesk({0.0f, 0.0f, 3.0f});
    GameStateManager::UpdateState(GameState::Main);
    Frames(3);
    EXPECT_EQ(engine::core::SceneManager::FindObjectOfType<scripts::vesk::Vesk>(true), nullptr);
    // The first frame measured it before it left.
    EXPECT_NEAR(player->distanceToVesk, 3.0f, 0.1f);
    // The new spot is over 16 m from where the monster stood, so an unchanged 3 m shows that
    // nothing was measured.
    player->transform().SetPosition({10.0f, 1.0f, -10.0f});
    Frames(1);
    EXPECT_NEAR(player->distanceToVesk, 3.0f, 0.1f);
}

TEST_F(Cues, TheVignetteStaysWithinItsRangeAndHandsItsStrengthToTheShader) {
    struct Case {
        float set, kept;
    } cases[] = {{9.0f, 6.0f}, {-1.0f, 0.0f}, {2.0f, 2.0f}};
    GameStateManager::UpdateState(GameState::Main);
    for (const Case& c : cases) {
        // The field accepts any number; the next frame brings it into the range 0 to 6.
        vignette->vignettePower = c.set;
        Frames(1);
        EXPECT_EQ(vignette->vignettePower, c.kept) << c.set;
    }
    engine::render::RenderTexture picture(8, 8);
    vignette->vignettePower = 1.25f;
    vignette->OnRenderImage(picture, nullptr);
    EXPECT_FLOAT_EQ(vignette->curMaterial->GetFloat("_VignettePower"), 1.25f);
    vignette->curShader.reset(); // without its shader the picture only passes through
    vignette->vignettePower = 3.0f;
    vignette->OnRenderImage(picture, nullptr);
    // Still the strength from the earlier call: without a shader the 3.0 is not passed on to the
    // material.
    EXPECT_FLOAT_EQ(vignette->curMaterial->GetFloat("_VignettePower"), 1.25f);
    player->SetVignettesPower(0.7f);
    EXPECT_FLOAT_EQ(vignette->vignettePower, 0.7f);
}

} // namespace
