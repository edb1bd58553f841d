#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/SettingsManager.h"
#include "game/monster/MonsterBuilder.h"
#include "game/monster/Vesk.h"
#include "game/monster/VeskWaypointsManager.h"
#include "game/player/Player.h"
#include "game/services/Analytics.h"
#include "game/story/SecondCameraManager.h"
#include "tests/game/GameFixture.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// A 40 x 40 m floor at height 0 with one wall across it (x -6..6 at z 5, 3 m high) that sight cannot cross
/// and walks go around; physics and the navigation mesh are live, sounds are simulated, the trace and the
/// analytics events are recorded.
class MonsterWorld : public GameFixture {
protected:
    static constexpr float kWallZ = 5.0f;

    void SetUp() override {
        GameFixture::SetUp();
        engine::audio::AudioSystem::Shutdown();
        engine::audio::AudioSystem::Startup(engine::audio::AudioOutput::Simulated);
        physicsSystem = engine::physics::Physics::Install();
        auto& settings = engine::nav::NavMesh::settings();
        savedSettings = settings;
        settings.cellSize = 0.2f;
        settings.cellHeight = 0.05f; // as the house: the monster stands 5 cm above the floor
        engine::nav::NavMeshGeometry floor;
        floor.AddBox({0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f});
        floor.AddBox({0.0f, 1.5f, kWallZ}, {12.0f, 3.0f, 0.3f});
        ASSERT_TRUE(engine::nav::NavMesh::Bake(floor));
        Make("Wall").AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f, 1.5f, kWallZ),
                                                                glm::vec3(12.0f, 3.0f, 0.3f));
        scripts::vesk::VeskWaypointsManager::Reset();
        engine::core::Random::InitState(CalmSeed());
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        engine::core::Trace::Shared().SetClock([] {
            return engine::core::TraceTime{engine::core::Time::time(), engine::core::Time::unscaledTime(),
                                           engine::core::Time::frameCount()};
        });
        tracePath = std::filesystem::temp_directory_path() /
                    ("tarvix_monster_" + std::to_string(::getpid()) + "_" + name + ".jsonl");
        engine::core::Trace::Shared().Open(tracePath.string());
        scripts::util::Analytics::SetReporter(
            [this](const std::string& name, const scripts::util::AnalyticsParameters*) {
                events.push_back(name);
            });
    }
    void TearDown() override {
        scripts::util::Analytics::SetReporter({});
        engine::core::Trace::Shared().Close();
        engine::core::Trace::Shared().SetClock({});
        std::filesystem::remove(tracePath);
        engine::platform::GameLoop::RemoveSystem(physicsSystem);
        engine::nav::NavMesh::settings() = savedSettings;
        engine::nav::NavMesh::Clear();
        GameFixture::TearDown();
        scripts::vesk::VeskWaypointsManager::Reset();
        engine::audio::AudioSystem::Shutdown();
    }

    /// A seed whose first 40 draws would none of them halt the monster, so that no test meets a random halt
    /// it did not ask for.
    static std::uint32_t CalmSeed() {
        for (std::uint32_t seed = 1;; ++seed) {
            engine::core::Random::InitState(seed);
            int calm = 0;
            while (calm < 40 && engine::core::Random::value() <= 1.0f - 0.0375f)
                ++calm;
            if (calm == 40) return seed;
        }
    }
    /// The player's body (capsule centre 1 m above the floor) with his camera 0.6 m above it.
    scripts::player::Player& MakePlayer(const glm::vec3& position) {
        auto& body = Make("Player");
        body.SetActive(false); // wakes whole, with the capsule as set here
        body.transform().SetPosition(position);
        auto& capsule = body.AddComponent<engine::physics::CharacterController>();
        capsule.radius = 0.35f;
        capsule.height = 2.0f;
        auto& eyes = Make("PlayerCamera", &body.transform());
        eyes.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        auto& player = body.AddComponent<scripts::player::Player>();
        player.cam = &eyes.AddComponent<engine::render::Camera>();
        body.SetActive(true);
        return player;
    }
    scripts::vesk::Vesk& MakeVesk(const glm::vec3& position, float yaw = 0.0f) {
        return scripts::vesk::CreateVesk(Make("House"), position, yaw);
    }
    /// The cut-scene camera at the scene's root, and its manager.
    scripts::history::SecondCameraManager& MakeCutSceneCamera() {
        auto& eye = Make("SecondCamera");
        auto& manager = Make("SecondCameraManager").AddComponent<scripts::history::SecondCameraManager>();
        manager.cam = &eye.AddComponent<engine::render::Camera>();
        return manager;
    }
    void MakeWaypoint(const glm::vec3& position) {
        scripts::vesk::CreateWaypoint(Make("Waypoints"), "Waypoint", position);
    }
    /// The trace events named `ev`, in order.
    std::vector<nlohmann::json> Trace(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("ev", "") == ev) out.push_back(j);
        }
        return out;
    }
    /// Clip names of the one-shot sounds sounding now.
    static std::vector<std::string> OneShots() {
        std::vector<engine::audio::AudioSource*> sources;
        engine::core::SceneManager::FindObjectsOfType(sources, true);
        std::vector<std::string> names;
        for (auto* s : sources)
            if (s->gameObject().GetName() == "One shot audio" && s->clip) names.push_back(s->clip->name());
        return names;
    }

    std::vector<std::string> events;
    std::filesystem::path tracePath;
    engine::nav::NavMeshBuildSettings savedSettings;
    int physicsSystem = 0;
};
