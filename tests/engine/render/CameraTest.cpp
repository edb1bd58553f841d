#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

using engine::core::SceneManager;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        Screen::SetSize(800, 400);
        auto& go = SceneManager::CreateObject("Camera");
        go.transform().SetPosition({1, 2, 3});
        go.transform().SetEulerAngles({0, 90, 0}); // looking along +x
        camera = &go.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
    }
    void TearDown() override {
        SceneManager::Shutdown();
        Screen::SetSize(1280, 720);
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointsUseTheTopLeftOriginAndDepthInMetres) {
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // Looking along +x with +z to the left (turned right from +z) and a 90 degree vertical view at 2:1.
    const Case cases[] = {
        {{6, 2, 3}, {400, 200, 5}},   // straight ahead: the centre
        {{6, 7, 3}, {400, 0, 5}},     // up by the half-height at 5 m: the top edge
        {{6, 2, -7}, {800, 200, 5}},  // right (-z) by the half-width: the right edge
        {{-4, 2, 3}, {400, 200, -5}}, // behind: negative depth
    };
    for (const Case& c : cases) {
        const glm::vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, RaysThroughScreenPointsComeBackToTheSamePoints) {
    for (const glm::vec2 p :
         {glm::vec2(400, 200), glm::vec2(10, 390), glm::vec2(799, 1), glm::vec2(123, 45)}) {
        const Ray ray = camera->ScreenPointToRay(p);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_EQ(ray.origin, glm::vec3(1, 2, 3));
        const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        const glm::vec3 world = camera->ScreenToWorldPoint({p.x, p.y, 4.0f});
        EXPECT_NEAR(camera->WorldToScreenPoint(world).z, 4.0f, 1e-4f);
    }
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
}

TEST_F(CameraTest, ProjectionPutsNearAndFarAtTheEdgesOfClipDepth) {
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50.0f;
    const glm::mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
    auto ndcDepth = [&](float ahead) {
        const glm::vec4 clip = vp * glm::vec4(1.0f + ahead, 2.0f, 3.0f, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(50.0f), 1.0f, 1e-4f);
    EXPECT_LT(ndcDepth(5.0f), ndcDepth(10.0f));
    // A point to the camera's right lands at positive clip x: the left-handed world is not mirrored.
    const glm::vec4 right = vp * glm::vec4(6.0f, 2.0f, 2.0f, 1.0f);
    EXPECT_GT(right.x / right.w, 0.0f);
}

TEST_F(CameraTest, TargetTextureSetsThePictureSizeAndMainPrefersTheTag) {
    camera->targetTexture = std::make_shared<RenderTexture>(64, 32);
    EXPECT_EQ(camera->pixelWidth(), 64);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->targetTexture.reset();
    camera->rect = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(camera->pixelWidth(), 1); // a collapsed rect never divides by zero

    EXPECT_EQ(Camera::main(), camera);
    auto& tagged = SceneManager::CreateObject("Player camera");
    tagged.SetTag("MainCamera");
    Camera& second = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
}

} // namespace
} // namespace engine::render
