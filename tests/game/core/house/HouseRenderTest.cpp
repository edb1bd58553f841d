// The house's structure drawn with real OpenGL (SDL's offscreen driver over EGL, Mesa llvmpipe): pictures
// from the waking pose in the cell, down the gallery corridor, across the library and the attic loft. They
// run in their own CTest entry (house_render_tests) with the environment they need.

#include "game/core/house/HouseStructure.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/OffscreenGl.h"
#include "engine/render/Camera.h"
#include "engine/render/CellCulling.h"
#include "engine/render/Draw2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StoreyCulling.h"
#include "engine/render/Texture.h"
#include "game/core/HouseBuild.h"
#include "game/core/HouseScene.h"
#include "game/core/house/HouseLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scripts::general {
namespace {

using engine::core::SceneManager;
using engine::render::Renderer;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // bottom row first

    float Luma(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return 0.299f * rgba[i] + 0.587f * rgba[i + 1] + 0.114f * rgba[i + 2];
    }
    float Mean() const {
        double sum = 0.0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sum += Luma(x, y);
        return static_cast<float>(sum / (static_cast<double>(width) * height));
    }
    /// Share of pixels at least `above` brighter than the darkest tenth of the picture.
    float LitShare(float above) const {
        std::vector<float> l;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2)
                l.push_back(Luma(x, y));
        std::sort(l.begin(), l.end());
        const float floor = l[l.size() / 10];
        return static_cast<float>(
                   std::count_if(l.begin(), l.end(), [&](float v) { return v > floor + above; })) /
               static_cast<float>(l.size());
    }
    float Peak(int cx, int cy, int r) const {
        float best = 0.0f;
        for (int y = std::max(0, cy - r); y < std::min(height, cy + r + 1); ++y)
            for (int x = std::max(0, cx - r); x < std::min(width, cx + r + 1); ++x)
                best = std::max(best, Luma(x, y));
        return best;
    }
};

struct View {
    std::string name;
    glm::vec3 position;
    glm::vec3 euler;
};

class HouseRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto gl = engine::platform::OffscreenGl::Open(kWidth, kHeight);
        window_ = std::move(gl.window);
        renderer_ = std::move(gl.renderer);
        if (!renderer_) skipReason_ = "no OpenGL 3.3 core context can be made here: " + gl.error;
        std::ifstream in(HouseLayoutPath());
        std::stringstream text;
        text << in.rdbuf();
        json_ = nlohmann::json::parse(text.str(), nullptr, false, true);
    }
    static void TearDownTestSuite() {
        SceneManager::Shutdown();
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << skipReason_;
        SceneManager::Shutdown();
        engine::core::Time::Reset();
        engine::core::Application::Reset();
        engine::render::RenderSettings::Reset();
        engine::render::Draw2D::ClearLayers();
        engine::render::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override { SceneManager::Shutdown(); }

    /// Scene 1's structure with a camera of the test's own.
    static void LoadHouse() {
        SceneManager::Register(1, "House", [](engine::core::Scene& scene) {
            auto& world = scene.CreateObject("House");
            auto& canvas = scene.CreateObject("Canvas");
            HouseBuild build{scene, json_, world, canvas};
            BuildHouseStructure(build);
            auto& cam = scene.CreateObject("Test Camera");
            cam.SetTag("MainCamera");
            auto& camera = cam.AddComponent<engine::render::Camera>();
            camera.nearClipPlane = 0.05f;
            camera.backgroundColor = {engine::render::RenderSettings::fogColor, 1.0f};
            return true;
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    }

    /// The views the house is judged by: the waking pose, then each named room seen from one end along it.
    static std::vector<View> Views() {
        std::vector<View> views;
        const auto& pose = json_["cameras"]["waking"]["poses"][0];
        views.push_back({"waking",
                         {pose["pos"][0], pose["pos"][1], pose["pos"][2]},
                         {pose["rot"][0], pose["rot"][1], pose["rot"][2]}});
        const HouseLayout layout = HouseLayout::Parse(json_);
        for (const char* name : {"Gallery", "ReadingRoom", "Loft"}) {
            const HouseLayout::Room* room = layout.FindRoom(name);
            if (!room) continue;
            const bool alongZ = room->rect.depth() > room->rect.width();
            const glm::vec2 c = room->rect.center();
            const glm::vec3 eye = alongZ ? glm::vec3(c.x, room->floorY + 1.65f, room->rect.z1 - 0.7f)
                                         : glm::vec3(room->rect.x1 - 0.7f, room->floorY + 1.65f, c.y);
            views.push_back({name, eye, {8.0f, alongZ ? 180.0f : 270.0f, 0.0f}});
        }
        return views;
    }

    static Shot Take(const View& view, const std::string& file) {
        engine::core::GameObject* cam = SceneManager::FindObject("Test Camera");
        cam->transform().SetPosition(view.position);
        cam->transform().SetEulerAngles(view.euler);
        for (int i = 0; i < 3; ++i) {
            engine::platform::GameLoop::Step(1.0f / 60.0f);
            renderer_->RenderFrame(kWidth, kHeight);
        }
        // Through the screenshot path, read back from the PNG.
        const char* dir = std::getenv("TARVIX_SHOT_DIR");
        const std::string path = (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
        EXPECT_TRUE(engine::render::Screenshot::Request(path));
        engine::platform::GameLoop::Step(1.0f / 60.0f);
        renderer_->RenderFrame(kWidth, kHeight);
        std::printf("house picture: %s\n", path.c_str());
        Shot shot;
        const std::shared_ptr<engine::render::Texture> png = engine::render::ImageFile::Load(path);
        if (!png) {
            ADD_FAILURE() << "no picture at " << path;
            return shot;
        }
        shot.width = png->width();
        shot.height = png->height();
        shot.rgba = png->pixels();
        return shot;
    }

    static inline std::unique_ptr<engine::platform::Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string skipReason_;
    static inline nlohmann::json json_;
};

TEST_F(HouseRenderTest, EachViewShowsLitRoomsInTheDark) {
    engine::core::Application::SetQualityLevel(2);
    LoadHouse();
    const std::vector<View> views = Views();
    ASSERT_EQ(views.size(), 4u);
    std::vector<float> means;
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        const Shot shot = Take(v, "house_" + v.name + ".png");
        ASSERT_EQ(shot.width, kWidth);
        const float mean = shot.Mean();
        // Dark, but never black and never washed out.
        EXPECT_GT(mean, 12.0f);
        EXPECT_LT(mean, 110.0f);
        // Lamplight picks surfaces out of the gloom: a good part of the picture stands clear of its darkest
        // tenth.
        EXPECT_GT(shot.LitShare(25.0f), 0.15f) << "flat picture, mean " << mean;
        means.push_back(mean);
        // The nearest lamp in view glows: its bulb is one of the brightest things in the picture.
        const engine::render::Camera* camera = engine::render::Camera::main();
        ASSERT_NE(camera, nullptr);
        float bestDistance = 1e9f;
        glm::vec3 bulb{0.0f};
        for (const engine::render::Light* light : engine::render::Light::All()) {
            const glm::vec3 p = light->transform().position();
            const glm::vec3 s = camera->WorldToScreenPoint(p);
            const float d = glm::distance(p, v.position);
            if (s.z > 0.5f && s.x > 8 && s.x < kWidth - 8 && s.y > 8 && s.y < kHeight - 8 &&
                d < bestDistance && light->range > 4.0f) {
                bestDistance = d;
                bulb = s;
            }
        }
        if (bestDistance < 7.0f) {
            EXPECT_GT(shot.Peak(static_cast<int>(bulb.x), static_cast<int>(bulb.y), 4), 2.0f * mean + 20.0f)
                << "the lamp " << bestDistance << " m away does not glow";
        }
    }
    // Four different places, four different pictures.
    std::sort(means.begin(), means.end());
    EXPECT_GT(means.back() - means.front(), 1.0f);
}

TEST_F(HouseRenderTest, TheCellAtLowQualityStillShowsTheBarsAndTheLamp) {
    engine::core::Application::SetQualityLevel(0);
    LoadHouse();
    const View waking = Views().front();
    const Shot shot = Take(waking, "house_waking_low.png");
    EXPECT_GT(shot.Mean(), 12.0f);
    EXPECT_GT(shot.LitShare(25.0f), 0.15f);
    const Renderer::Stats& stats = renderer_->stats();
    EXPECT_FLOAT_EQ(stats.resolutionScale, 0.5f);
    EXPECT_GT(stats.lights, 0);
    EXPECT_LT(stats.drawCalls, 150) << "the cell view should not draw the whole house";
}

// The slabs hide the other storeys and the walls the other rooms, so leaving out what they hide must not
// change what is seen: from every hint viewpoint, every judged view, both sides of every doorway and both
// ends of every stairwell, the geometry drawn with storey and room culling matches the geometry drawn whole. The lamps are off and a flat ambient light shows every surface as it is, because the
// lighting does change, as it should: lamps on other storeys no longer take the slots of the room's own.
TEST_F(HouseRenderTest, LeavingOutHiddenStoreysAndRoomsDoesNotChangeThePicture) {
    engine::core::Application::SetQualityLevel(1);
    LoadHouse();
    const engine::render::StoreyCulling::Setup culling = engine::render::StoreyCulling::current();
    const engine::render::CellCulling::Setup rooms = engine::render::CellCulling::current();
    ASSERT_TRUE(engine::render::StoreyCulling::enabled()) << "the house sets up no storey culling";
    ASSERT_TRUE(engine::render::CellCulling::enabled()) << "the house sets up no room culling";
    std::vector<View> views = Views();
    for (const auto& hint : json_["cameras"]["hints"])
        views.push_back({hint["name"].get<std::string>(),
                         {hint["pos"][0], hint["pos"][1], hint["pos"][2]},
                         {hint["rot"][0], hint["rot"][1], hint["rot"][2]}});
    // Down each stairwell from the head of the stair, and up it from its foot: the storey beyond shows.
    auto looking = [](const std::string& name, glm::vec3 eye, glm::vec3 at) {
        const glm::vec3 d = at - eye;
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        return View{name, eye, {pitch, yaw, 0.0f}};
    };
    const HouseLayout layout = HouseLayout::Parse(json_);
    // Through every doorway from 1.5 m before it on either side, a little off its middle.
    for (const HouseLayout::Door& door : layout.doors) {
        const HouseLayout::Room* a = layout.FindRoom(door.roomA);
        if (!a) continue;
        const glm::vec3 gap = door.axis == 'x' ? glm::vec3(door.at, a->floorY + 1.2f, door.center)
                                               : glm::vec3(door.center, a->floorY + 1.2f, door.at);
        const glm::vec3 across = door.axis == 'x' ? glm::vec3(1.5f, 0.4f, 0.3f) : glm::vec3(0.3f, 0.4f, 1.5f);
        views.push_back(looking(door.name + " from one side", gap + across, gap));
        views.push_back(looking(door.name + " from the other", gap - across * glm::vec3(1.0f, -1.0f, 1.0f), gap));
    }
    for (const HouseLayout::Stair& stair : layout.stairs) {
        const glm::vec2 well = stair.opening.center();
        const glm::vec3 up(0.0f, 1.6f, 0.0f);
        views.push_back(looking(stair.name + " down", stair.top + up, {well.x, static_cast<float>(stair.from), well.y}));
        views.push_back(looking(stair.name + " up", stair.bottom + up, {well.x, static_cast<float>(stair.to) + 2.0f, well.y}));
    }
    engine::core::GameObject* cam = SceneManager::FindObject("Test Camera");
    auto draw = [&](const View& view, bool cull, int& drawCalls) {
        if (cull) {
            engine::render::StoreyCulling::Set(culling);
            engine::render::CellCulling::Set(rooms);
        } else {
            engine::render::StoreyCulling::Clear();
            engine::render::CellCulling::Clear();
        }
        cam->transform().SetPosition(view.position);
        cam->transform().SetEulerAngles(view.euler);
        engine::platform::GameLoop::Step(1.0f / 60.0f);
        renderer_->RenderFrame(kWidth, kHeight);
        drawCalls = renderer_->stats().drawCalls;
        Shot shot;
        EXPECT_TRUE(renderer_->ReadScreen(shot.rgba, shot.width, shot.height));
        return shot;
    };
    std::vector<engine::render::Light*> lamps(engine::render::Light::All().begin(), engine::render::Light::All().end());
    for (engine::render::Light* light : lamps) light->SetEnabled(false);
    engine::render::RenderSettings::ambientLight = glm::vec3(1.0f);
    // Flames and dust move on game time: freeze it so both pictures see the same.
    engine::core::Time::SetTimeScale(0.0f);
    int saved = 0;
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        int allCalls = 0;
        int culledCalls = 0;
        const Shot all = draw(v, false, allCalls);
        const Shot culled = draw(v, true, culledCalls);
        ASSERT_EQ(all.rgba.size(), culled.rgba.size());
        int changed = 0;
        for (int y = 0; y < all.height; ++y)
            for (int x = 0; x < all.width; ++x)
                if (std::abs(all.Luma(x, y) - culled.Luma(x, y)) > 40.0f) ++changed;
        EXPECT_LT(changed, all.width * all.height / 200) << "pixels changed by culling";
        EXPECT_LE(culledCalls, allCalls);
        saved += allCalls - culledCalls;
    }
    EXPECT_GT(saved, static_cast<int>(views.size()) * 20) << "culling leaves out almost nothing";
    engine::core::Time::SetTimeScale(1.0f);
    engine::render::StoreyCulling::Set(culling);
    engine::render::CellCulling::Set(rooms);
}

} // namespace
} // namespace scripts::general
