#pragma once

// A fresh house-like scene for the player's and the inventory's tests: the real frame loop with input,
// UI pointer events and physics hooked in, a 1920x1080 screen, simulated sound, and the body built by the
// house's own builder at a pose the test chooses.

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HouseBuild.h"
#include "game/player/Player.h"
#include "game/player/PlayerBuilder.h"
#include "game/story/HintsManager.h"
#include "game/ui/UiKit.h"
#include "tests/game/GameFixture.h"

#include <nlohmann/json.hpp>

#include <vector>

class PlayFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        using engine::platform::GameLoop;
        engine::input::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::render::Screen::SetSize(1920, 1080);
        engine::ui::RectTransform::SetCanvasSize({1920.0f, 1080.0f});
        engine::audio::AudioSystem::Shutdown();
        engine::audio::AudioSystem::Startup(engine::audio::AudioOutput::Simulated);
        scripts::history::hints::HintsManager::Reset();
        systems.push_back(
            GameLoop::AddSystem(GameLoop::Phase::Input, [] { engine::input::Input::BeginFrame(); }));
        systems.push_back(engine::ui::EventSystem::Install());
        systems.push_back(engine::physics::Physics::Install());
    }
    void TearDown() override {
        for (int id : systems)
            engine::platform::GameLoop::RemoveSystem(id);
        systems.clear();
        build.reset();
        GameFixture::TearDown();
        engine::input::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::audio::AudioSystem::Shutdown();
    }

    /// A new scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    /// The house's builders' shared state over the fixture scene, with a layout holding only the player's
    /// start pose; `Canvas` is the UI root.
    scripts::general::HouseBuild& House(glm::vec3 start = {0.0f, 1.0f, 0.0f}, float yaw = 0.0f) {
        layout = {
            {"player", {{"start", {{"pos", {start.x, start.y, start.z}}, {"rot", {0.0f, yaw, 0.0f}}}}}}};
        auto& world = Make("House");
        auto& canvas = scripts::ui::UiKit::Canvas(Make("Canvas"));
        build = std::make_unique<scripts::general::HouseBuild>(
            scripts::general::HouseBuild{*engine::core::SceneManager::activeScene(), layout, world, canvas});
        return *build;
    }
    /// The player's body from the house's builder (House() first).
    scripts::player::Player& Body() {
        scripts::player::BuildPlayer(*build);
        return *scripts::player::Player::get();
    }
    /// A solid box: centre and full size in metres.
    static engine::core::GameObject& Box(const char* name, glm::vec3 center, glm::vec3 size,
                                         engine::core::Transform* parent = nullptr) {
        auto& box = Make(name, parent);
        box.transform().SetPosition(center);
        box.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), size);
        return box;
    }
    /// A floor slab whose top is at height `y`.
    static void Floor(float y = 0.0f) { Box("Floor", {0.0f, y - 0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}); }
    /// A key press held for one frame.
    static void Press(engine::input::Key key) {
        engine::input::Input::FeedKey(key, true);
        Frames(1);
        engine::input::Input::FeedKey(key, false);
        Frames(1);
    }
    static void Pointer(engine::input::PointerEvent::Phase phase, glm::vec2 at, int id = 0) {
        engine::input::Input::FeedPointer({phase, at, id});
    }

    nlohmann::json layout;
    std::unique_ptr<scripts::general::HouseBuild> build;
    std::vector<int> systems;
};
