// Pictures drawn with real OpenGL: a window from SDL's offscreen driver over EGL (Mesa llvmpipe), no display.
// These run in their own CTest entry (render_tests) with the environment they need.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/OffscreenGl.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VignetteEffect.h"
#include "engine/render/samples/DemoRoom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::render {
namespace {

using engine::core::Application;
using engine::core::SceneManager;

constexpr int kWidth = 480;
constexpr int kHeight = 270;

/// A picture read back from the screen, bottom row first, with helpers in top-left pixel coordinates.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Rows are stored bottom first, so y is flipped: in a picture 270 high, y 0 reads row 269.
    // Each pixel takes four bytes, and alpha is left out of the result. There is no clamping here,
    // so x and y must lie inside the picture.
    glm::vec3 At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    /// Mean brightness (0..255) of a rectangle given from its top-left corner, clamped to the picture.
    float Mean(int x0, int y0, int w, int h) const {
        double sum = 0.0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
                const glm::vec3 c = At(x, y);
                sum += (c.x + c.y + c.z) / 3.0;
                ++n;
            }
        }
        // A rectangle wholly outside the picture covers no pixels and gives 0 instead of dividing
        // by zero.
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    float Corners(int side) const {
        return (Mean(0, 0, side, side) + Mean(width - side, 0, side, side) +
                Mean(0, height - side, side, side) + Mean(width - side, height - side, side, side)) /
               4.0f;
    }
    /// Mean of the outer band `band` pixels wide.
    float Edges(int band) const {
        // The side strips leave out the top and bottom bands so that no corner pixel is counted
        // twice. Each strip weighs a quarter whatever its area.
        return (Mean(0, 0, width, band) + Mean(0, height - band, width, band) +
                Mean(0, band, band, height - 2 * band) + Mean(width - band, band, band, height - 2 * band)) /
               4.0f;
    }
};

class RenderGlTest : public ::testing::Test {
protected:
    // One window and one GL context serve the whole suite. A machine that cannot make them leaves
    // `renderer_` null with a reason, and each test then skips instead of failing.
    static void SetUpTestSuite() {
        auto gl = engine::platform::OffscreenGl::Open(kWidth, kHeight);
        window_ = std::move(gl.window);
        renderer_ = std::move(gl.renderer);
        if (!renderer_) skipReason_ = "no OpenGL 3.3 core context can be made here: " + gl.error;
    }
    static void TearDownTestSuite() {
        // The order matters: scene objects go first, then the renderer, and the window last,
        // because GL resources have to be freed while their context still exists.
        SceneManager::Shutdown();
        renderer_.reset();
        window_.reset();
    }

    void SetUp() override {
        // A skip here leaves SetUp and keeps the test body from running, but TearDown still runs,
        // so what it calls must work without a renderer.
        if (!renderer_) GTEST_SKIP() << skipReason_;
        // Scenes, time, quality, render settings and UI layers are shared static state. Resetting
        // them keeps the result of a test independent of the ones that ran before it.
        SceneManager::Shutdown();
        engine::core::Time::Reset();
        Application::Reset();
        RenderSettings::Reset();
        Draw2D::ClearLayers();
        Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        Draw2D::ClearLayers();
        SceneManager::Shutdown();
        Application::Reset();
    }

    /// Runs `frames` frames of 1/60 s, drawing each, and reads the last one back.
    static Picture Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The game step comes before the drawing, so each picture shows the state after that
            // frame's update.
            engine::platform::GameLoop::Step(1.0f / 60.0f);
            renderer_->RenderFrame(kWidth, kHeight);
        }
        Picture p;
        EXPECT_TRUE(renderer_->ReadScreen(p.rgba, p.width, p.height));
        return p;
    }

    static void LoadDemo() {
        SceneManager::Register(0, "Demo", DemoRoom::Build);
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    }

    static std::string OutPath(const std::string& name) {
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }

    static inline std::unique_ptr<engine::platform::Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string skipReason_;
};

TEST_F(RenderGlTest, DemoRoomAtLowAndUltraShowsTheLitRoom) {
    for (const int quality : {0, 2}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        // The old scene goes and the quality level is set before the room is loaded, so the room
        // is built and drawn at the level under test.
        SceneManager::Shutdown();
        Application::SetQualityLevel(quality);
        LoadDemo();
        Run(20);
        // The picture goes through the screenshot path and is read back from the PNG.
        const std::string path = OutPath("demo_q" + std::to_string(quality) + ".png");
        ASSERT_TRUE(Screenshot::Request(path));
        // The request above only asks for a picture; it takes one more drawn frame before the file
        // can be loaded.
        Run(1);
        const std::shared_ptr<Texture> png = ImageFile::Load(path);
        ASSERT_NE(png, nullptr) << path;
        ASSERT_EQ(png->width(), kWidth);
        ASSERT_EQ(png->height(), kHeight);
        // Texture pixels are also stored bottom row first, so they fit a Picture without flipping.
        const Picture shot{png->width(), png->height(), png->pixels()};
        std::printf("render test picture: %s\n", path.c_str());

        EXPECT_GT(shot.Mean(0, 0, kWidth, kHeight), 12.0f) << "the picture is (nearly) black";
        // The table top under the lamp is lit by the lamp alone; the corners show the far ceiling and floor.
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 lamp{DemoRoom::kLampPosition[0], DemoRoom::kLampPosition[1],
                             DemoRoom::kLampPosition[2]};
        const glm::vec3 tableTop = camera->WorldToScreenPoint(lamp + glm::vec3(0.25f, -0.75f, -0.15f));
        // A positive z means the point lies in front of the camera; otherwise x and y would not
        // mark a usable spot in the picture.
        ASSERT_GT(tableTop.z, 0.0f);
        // The rectangle is 12 by 6 pixels with the projected point at its middle, hence the
        // offsets of 6 and 3.
        const float lit =
            shot.Mean(static_cast<int>(tableTop.x) - 6, static_cast<int>(tableTop.y) - 3, 12, 6);
        EXPECT_GT(lit, 2.0f * shot.Corners(30)) << "lit " << lit << " corners " << shot.Corners(30);

        const Renderer::Stats& stats = renderer_->stats();
        // The brightness checks are the same at both levels, so these figures tell them apart:
        // half resolution without shadows at 0, full resolution with shadows at 2.
        EXPECT_FLOAT_EQ(stats.resolutionScale, quality == 0 ? 0.5f : 1.0f);
        EXPECT_EQ(stats.shadows, quality == 2);
        EXPECT_GT(stats.drawCalls, 20);
    }
}

TEST_F(RenderGlTest, VignetteDarkensTheEdgesAndKeepsTheCentre) {
    Application::SetQualityLevel(1);
    LoadDemo();
    VignetteEffect* vignette = Camera::main()->gameObject().GetComponent<VignetteEffect>();
    ASSERT_NE(vignette, nullptr);
    // Both pictures come from the same scene and camera, with only the power changed between them,
    // so a darker edge can be put down to the effect.
    vignette->power = 0.0f;
    const Picture plain = Run(3);
    vignette->power = 2.0f;
    const Picture dark = Run(1);
    // A tenth of 270 gives a band 27 pixels wide. The edges must lose more than half their
    // brightness, while the 40 x 40 centre keeps over 80 percent.
    const int band = kHeight / 10;
    EXPECT_LT(dark.Edges(band), 0.5f * plain.Edges(band)) << plain.Edges(band) << " -> " << dark.Edges(band);
    const float centre = plain.Mean(kWidth / 2 - 20, kHeight / 2 - 20, 40, 40);
    EXPECT_GT(dark.Mean(kWidth / 2 - 20, kHeight / 2 - 20, 40, 40), 0.8f * centre);
}

TEST_F(RenderGlTest, CameraDrawsIntoARenderTextureThatTheUiShows) {
    SceneManager::Register(0, "CloseUp", [](engine::core::Scene& scene) {
        // An unlit material shows its plain colour, so the pixel checks need no lamp in this
        // scene.
        auto red = std::make_shared<Material>(Shader::Find("Unlit"));
        red->color = {1.0f, 0.0f, 0.0f, 1.0f};
        scene.CreateObject("Item").AddComponent<MeshRenderer>(Primitives::Box(glm::vec3(1.0f)), red);
        // A green picture to the left of the item, facing the camera.
        auto& label = scene.CreateObject("Sticker");
        label.transform().SetPosition({-1.3f, 0.0f, 0.0f});
        auto& sprite = label.AddComponent<SpriteRenderer>();
        sprite.sprite = std::make_shared<Texture>(2, 2);
        // Sixteen bytes of 255 are four opaque white pixels, so the green seen later comes from
        // the sprite's colour alone. At 4 pixels per unit the 2 x 2 picture is half a unit wide.
        sprite.sprite->mutablePixels() = std::vector<std::uint8_t>(16, 255);
        sprite.color = {0.0f, 1.0f, 0.0f, 1.0f};
        sprite.pixelsPerUnit = 4.0f;
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    auto target = std::make_shared<RenderTexture>(64, 48);
    auto& camObject = SceneManager::CreateObject("CloseUpCamera");
    camObject.transform().SetPosition({0.0f, 0.0f, -2.0f});
    Camera& cam = camObject.AddComponent<Camera>();
    // This is the only camera and it draws into the texture, so nothing but the UI layer reaches
    // the screen.
    cam.targetTexture = target;
    cam.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    // The lambda holds its own shared pointer, which keeps the texture alive for as long as the
    // layer is registered. The rectangle is 4:3 like the 64 x 48 texture, so the picture is not
    // stretched.
    Draw2D::AddLayer(0, [target](Draw2D& d) { d.DrawTexture({10, 10, 100, 75}, target.get()); });

    const Picture screen = Run(2);
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(target->ReadPixels(px));
    // The size is checked first because At() indexes the bytes without a bounds check.
    ASSERT_EQ(px.size(), 64u * 48u * 4u);
    const Picture closeUp{64, 48, px};
    // The box fills the middle in red; the background is the camera's blue.
    EXPECT_GT(closeUp.At(32, 24).x, 200.0f);
    EXPECT_LT(closeUp.At(32, 24).z, 40.0f);
    EXPECT_GT(closeUp.At(2, 2).z, 200.0f);
    EXPECT_GT(closeUp.At(5, 24).y, 200.0f) << "the sprite";
    // Low red proves the tint was applied: the untinted white picture would be bright in red as
    // well as in green.
    EXPECT_LT(closeUp.At(5, 24).x, 40.0f);
    // On screen (no screen camera: black) the UI shows the close-up in its rectangle.
    EXPECT_GT(screen.At(60, 47).x, 200.0f);
    // The rectangle covers x 10 to 110 and y 10 to 85. Its middle shows the red box and this point
    // near its corner the blue background, while the area sampled next lies wholly outside it.
    EXPECT_GT(screen.At(12, 12).z, 200.0f);
    EXPECT_LT(screen.Mean(200, 150, 50, 50), 1.0f);
    const std::string path = OutPath("closeup.png");
    EXPECT_TRUE(Screenshot::SaveTexture(*target, path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(RenderGlTest, DegenerateSizesAndBrokenPostShadersNeverBreakTheFrame) {
    LoadDemo();
    // A normal frame comes first, so the odd sizes below meet a renderer that has already drawn at
    // full size.
    Run(1);
    // Minimised (nothing to draw into) and a 1×1 window.
    renderer_->RenderFrame(0, 0);
    Screen::SetSize(1, 1);
    renderer_->RenderFrame(1, 1);
    Screen::SetSize(kWidth, kHeight);
    Camera* camera = Camera::main();
    // Here the window has a proper size but the camera's own part of it is empty. The full
    // rectangle is restored before the shader check, which needs a visible picture.
    camera->rect = {0.5f, 0.5f, 0.0f, 0.0f};
    renderer_->RenderFrame(kWidth, kHeight);
    camera->rect = {0.0f, 0.0f, 1.0f, 1.0f};

    // A post effect whose shader does not compile passes the picture through, with one line naming the file.
    const std::string path = OutPath("broken_effect.frag");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(path) << "void main() { fragColor = this is not glsl; }\n";
    std::shared_ptr<Shader> broken = Shader::LoadFile(path);
    // Loading succeeds although the code is not valid GLSL; the error is expected only once the
    // effect is drawn.
    ASSERT_NE(broken, nullptr);
    camera->gameObject().GetComponent<VignetteEffect>()->material = std::make_shared<Material>(broken);
    std::vector<std::string> errors;
    const int sink = engine::core::Log::AddSink([&](engine::core::LogLevel level, std::string_view line) {
        // Only errors are kept, so ordinary log lines cannot upset the count below.
        if (level == engine::core::LogLevel::Error) errors.emplace_back(line);
    });
    engine::core::Log::SetStderrEnabled(false);
    // Two frames use the broken shader but one error is expected, so the failure must be reported
    // once and not again on every frame.
    const Picture passed = Run(2);
    engine::core::Log::SetStderrEnabled(true);
    engine::core::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SHADER: " + path), std::string::npos) << errors[0];
    // This is the same brightness limit as in the demo room test: the room must still be visible,
    // not replaced by black.
    EXPECT_GT(passed.Mean(0, 0, kWidth, kHeight), 12.0f);
}

} // namespace
} // namespace engine::render
