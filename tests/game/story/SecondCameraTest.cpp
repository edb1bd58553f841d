/*
 * Follows the cut-scene camera through the states that use it: waking, fixed viewpoints, the
 * hatch, the kill and the hint flight. A flight starts with a GameStateManager::UpdateState call;
 * the tests then step time, compare the camera with expected poses and, where a flight ends in
 * play, check that the view meets the player's eyes in Main. The fixture gives both cameras an
 * audio listener, so rendering and hearing can be checked together. Positions are compared by
 * distance and rotations by the angle between quaternions.
 */
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiComponent.h"
#include "game/story/HintLayout.h"
#include "game/story/HintsManager.h"
#include "tests/game/monster/MonsterWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::history::SecondCameraManager;

namespace {

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle: a 90 degree turn gives
    // 0.7071, whose acos is 45, doubled to 90. The absolute value makes q and -q, the same
    // rotation, agree, and the cap at 1 keeps rounding from pushing acos out of its range into
    // NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

glm::quat Euler(const glm::vec3& e) {
    return engine::core::EulerToQuat(e);
}

class CutScenes : public MonsterWorld {
protected:
    void SetUp() override {
        MonsterWorld::SetUp();
        player = &MakePlayer({2.0f, 1.0f, -6.0f});
        player->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        player->cam->gameObject().AddComponent<engine::audio::AudioListener>();
        manager = &MakeCutSceneCamera();
        manager->cam->gameObject().AddComponent<engine::audio::AudioListener>();
        Frames(1);
    }
    engine::core::Transform& Eye() const { return manager->cam->transform(); }
    engine::core::Transform& PlayerEye() const { return player->cam->transform(); }
    void ExpectAtPlayerEyes(const char* what) const {
        EXPECT_LT(glm::distance(Eye().position(), PlayerEye().position()), 1e-3f) << what;
        EXPECT_LT(AngleBetween(Eye().rotation(), PlayerEye().rotation()), 0.1f) << what;
    }

    scripts::player::Player* player = nullptr;
    SecondCameraManager* manager = nullptr;
};

TEST_F(CutScenes, ExactlyOneCameraRendersAndHearsInEveryState) {
    // Relies on Main being the last state; one added after it would not be visited.
    for (int s = 0; s <= static_cast<int>(GameState::Main); ++s) {
        const auto state = static_cast<GameState>(s);
        GameStateManager::UpdateState(state);
        Frames(1);
        // In these three states the player's own camera is active; in the others the cut-scene
        // camera takes both picture and sound.
        const bool own =
            state == GameState::InventoryCloseUp || state == GameState::VideoHint || state == GameState::Main;
        const auto& rendering = engine::render::Camera::allCameras();
        ASSERT_EQ(rendering.size(), 1u) << scripts::general::ToString(state);
        EXPECT_EQ(rendering.front(), own ? player->cam : manager->cam) << scripts::general::ToString(state);
        const engine::core::Transform& ears = own ? PlayerEye() : Eye();
        EXPECT_LT(glm::distance(engine::audio::AudioSystem::listenerPosition(), ears.position()), 1e-3f)
            << scripts::general::ToString(state);
    }
}

struct WakingCase {
    bool development;
    double seconds;
};

class Waking : public CutScenes, public ::testing::WithParamInterface<WakingCase> {};

TEST_P(Waking, TheViewRisesFromTheCotToThePlayersEyesAndPlayBegins) {
    engine::core::Application::Configure({false, false, GetParam().development, true, ""});
    GameStateManager::UpdateState(GameState::OpenEyes);
    EXPECT_LT(glm::distance(Eye().position(), glm::vec3(11.3f, 0.76f, -2.2f)), 1e-4f);
    EXPECT_LT(AngleBetween(Eye().rotation(), Euler({0.0f, 0.0f, -90.0f})), 0.01f);
    // One sixth of the waking: 1 s or 0.2 s. The checks fall at 2 s, 5.95 s and 6.05 s of the long
    // version, and at 0.4 s, 1.15 s and 1.25 s of the short one.
    const double d = GetParam().seconds / 6.0;
    Seconds(2.0 * d); // sat up: looking at the ceiling, still on its side
    EXPECT_NEAR(Eye().localPosition().y, 1.3f, 1e-3f);
    EXPECT_LT(AngleBetween(Eye().rotation(), Euler({-60.0f, 0.0f, -90.0f})), 0.2f);
    Seconds(4.0 * d - 0.05);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::OpenEyes));
    Seconds(0.1);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    ExpectAtPlayerEyes("after waking");
}

INSTANTIATE_TEST_SUITE_P(Device, Waking, ::testing::Values(WakingCase{false, 6.0}, WakingCase{true, 1.2}));

TEST_F(CutScenes, FixedViewpointsOfTheValveTheRitualAndTheExit) {
    // at is the time after the state is entered. The exit appears twice because its flight goes
    // on: by 1 s it is at the door, by 6 s about 3 units further along x.
    struct Case {
        const char* what;
        GameState state;
        double at;
        glm::vec3 position;
        glm::vec3 euler;
    } cases[] = {
        {"valve", GameState::BathroomValve, 1.0, {-11.43f, 6.97f, -9.93f}, {0.0f, -90.0f, 0.0f}},
        {"ritual", GameState::Ritual, 1.0, {-8.64f, 11.94f, -8.36f}, {21.0f, 0.0f, 0.0f}},
        {"exit door", GameState::Exit, 1.0, {9.042f, 7.543f, 11.351f}, {10.0f, 90.0f, 0.0f}},
        {"through the exit", GameState::Exit, 6.0, {12.118f, 7.283f, 11.351f}, {10.0f, 90.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Back to Main first, so that each flight starts from the player's eyes again.
        GameStateManager::UpdateState(GameState::Main);
        Frames(1);
        GameStateManager::UpdateState(c.state);
        ExpectAtPlayerEyes(c.what); // taken over at once
        Seconds(c.at);
        EXPECT_LT(glm::distance(Eye().position(), c.position), 2e-3f) << c.what;
        EXPECT_LT(AngleBetween(Eye().rotation(), Euler(c.euler)), 0.1f) << c.what;
        EXPECT_TRUE(GameStateManager::NowIs(c.state)) << c.what << ": the camera waits there";
        // The exit flight still has moves to make after 1 s; left running, they could pull the
        // camera during the next case.
        engine::tween::Tweens().KillAll();
    }
}

TEST_F(CutScenes, TheValveCloseUpFliesBackToPlay) {
    GameStateManager::UpdateState(GameState::BathroomValve);
    Seconds(1.5);
    manager->CloseBathroomValve();
    Seconds(0.95);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::BathroomValve));
    Seconds(0.1);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    ExpectAtPlayerEyes("back from the valve");
}

// z is where the player stands at the hatch; carriedTo and yaw are the player's pose after it,
// viaYaw the camera's heading halfway. At 7.6 the player ends at z 6.5, while 7.5 leads to 9.61,
// because the limit itself belongs to the lower side.
struct CrawlCase {
    float z;
    glm::vec3 carriedTo;
    float yaw;
    float viaYaw;
};

class Crawl : public CutScenes, public ::testing::WithParamInterface<CrawlCase> {};

TEST_P(Crawl, TheHatchCarriesThePlayerToTheOtherSide) {
    player->transform().SetPosition({-10.5f, 11.37f, GetParam().z});
    GameStateManager::UpdateState(GameState::SleepRoomCrawl);
    // The player is moved as the state is entered, before the camera has flown, so the flight can
    // end at the new eyes.
    EXPECT_LT(glm::distance(player->transform().position(), GetParam().carriedTo), 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().y, GetParam().yaw, 1e-3f);
    EXPECT_TRUE(player->gameObject().GetComponent<engine::physics::CharacterController>()->enabled());
    Seconds(1.0);
    EXPECT_LT(glm::distance(Eye().position(), glm::vec3(-11.5f, 10.5f, 7.5f)), 2e-3f);
    EXPECT_LT(AngleBetween(Eye().rotation(), Euler({0.0f, GetParam().viaYaw, 0.0f})), 0.2f);
    Seconds(0.95);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::SleepRoomCrawl));
    Seconds(0.05);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    ExpectAtPlayerEyes("at the player's new eyes");
}

// Strictly beyond 7.5 is in the wall.
INSTANTIATE_TEST_SUITE_P(Sides, Crawl,
                         ::testing::Values(CrawlCase{7.6f, {-11.78f, 11.37f, 6.5f}, 90.0f, 180.0f},
                                           CrawlCase{7.5f, {-10.13f, 11.37f, 9.61f}, 70.0f, 0.0f},
                                           CrawlCase{6.0f, {-10.13f, 11.37f, 9.61f}, 70.0f, 0.0f}));

TEST_F(CutScenes, TheKillFacesTheMonsterFromWhereItFliesZoomsAndRestoresTheStartPoses) {
    scripts::vesk::Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    // Read after a frame because the monster settles on the mesh, which need not match the point
    // it was created at; this settled pose is the one restored.
    const glm::vec3 vesksStart = vesk.transform().position(); // on the mesh
    const glm::vec3 playerStart = player->transform().position();
    const glm::quat playerStartRot = player->transform().rotation();
    // The day went on: both moved away from where they started.
    vesk.transform().SetPosition({3.0f, 0.0f, 3.0f});
    vesk.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    player->transform().SetPosition({6.0f, 1.0f, 3.0f});
    player->transform().SetEulerAngles({0.0f, 250.0f, 0.0f});
    const glm::vec3 look = vesk.lookTarget->position();
    // Yaw 90 turns the monster's forward to +x, so the point two units ahead and 2.5 up is (5,
    // 2.5, 3).
    const glm::vec3 above =
        glm::vec3(3.0f, 0.0f, 3.0f) + 2.0f * glm::vec3(1.0f, 0.0f, 0.0f) + glm::vec3(0.0f, 2.5f, 0.0f);

    GameStateManager::UpdateState(GameState::Killed);
    ExpectAtPlayerEyes("taken over");
    Seconds(0.5);
    EXPECT_LT(glm::distance(Eye().position(), above), 1e-3f);
    Seconds(0.5);
    // The second look faces the monster from where the flight ended.
    EXPECT_GT(glm::dot(Eye().forward(), glm::normalize(look - Eye().position())), 0.99999f);
    // remainder folds 359.99 to -0.01, so a tiny negative roll passes.
    EXPECT_NEAR(std::remainder(Eye().eulerAngles().z, 360.0f), 0.0f, 1e-2f); // no roll
    Seconds(1.45);                                                           // 2.45 s
    // Near the end of the zoom, between 10 and 15 degrees; by 2.55 s the view is back to 60 and
    // both poses are reset.
    EXPECT_LT(manager->cam->fieldOfView, 15.0f);
    EXPECT_GT(manager->cam->fieldOfView, 10.0f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(manager->cam->fieldOfView, 60.0f);
    EXPECT_LT(glm::distance(player->transform().position(), playerStart), 1e-5f);
    EXPECT_LT(AngleBetween(player->transform().rotation(), playerStartRot), 0.01f);
    EXPECT_LT(glm::distance(vesk.transform().position(), vesksStart), 1e-5f);
    EXPECT_LT(AngleBetween(vesk.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.01f);
}

class HintFlight : public CutScenes {
protected:
    struct Widget : scripts::general::UiComponent {};

    void SetUp() override {
        CutScenes::SetUp();
        auto& go = Make("HintLayout");
        go.AddComponent<engine::ui::RectTransform>();
        layout = &go.AddComponent<scripts::ui::game::HintLayout>();
        layout->background = &Part("HintBackground", go);
        layout->backButton = &Part("HintBackButton", go);
        scripts::history::hints::HintsManager::targetPos = {4.7f, 2.7f, -9.5f};
        scripts::history::hints::HintsManager::targetRot = {38.0f, -65.0f, 0.0f};
    }
    scripts::general::UiComponent& Part(const char* name, engine::core::GameObject& parent) {
        auto& go = Make(name, &parent.transform());
        go.AddComponent<engine::ui::RectTransform>();
        // Parts begin hidden and deaf to presses, so any alpha or interaction seen later was set
        // by the layout.
        auto& group = go.AddComponent<engine::ui::CanvasGroup>();
        group.alpha = 0.0f;
        group.interactable = false;
        group.blocksRaycasts = false;
        return go.AddComponent<Widget>();
    }
    scripts::ui::game::HintLayout* layout = nullptr;
};

TEST_F(HintFlight, FliesAheadCutsBehindTheCoverLooksAroundAndOffersTheWayBack) {
    const glm::vec3 start = PlayerEye().position() + PlayerEye().forward();
    const glm::vec3 target = scripts::history::hints::HintsManager::targetPos;
    const glm::vec3 rot = scripts::history::hints::HintsManager::targetRot;
    // The viewpoint's forward direction, as a rotation of +z; target - f and target + f are one
    // unit behind and beyond it.
    const glm::vec3 f = Euler(rot) * glm::vec3(0.0f, 0.0f, 1.0f);
    GameStateManager::UpdateState(GameState::Hint);
    Seconds(1.0);
    EXPECT_LT(glm::distance(Eye().position(), start), 1e-3f);
    EXPECT_FLOAT_EQ(layout->background->group->alpha, 1.0f);
    Seconds(0.72); // just after the cut at 1.7 s: a metre behind the viewpoint, looking along it
    EXPECT_LT(glm::distance(Eye().position(), target - f), 0.05f);
    EXPECT_LT(AngleBetween(Eye().rotation(), Euler(rot)), 0.1f);
    Seconds(1.5); // 3.22 s
    EXPECT_LT(glm::distance(Eye().position(), target), 1e-3f);
    EXPECT_FLOAT_EQ(layout->background->group->alpha, 0.0f);
    // With a yaw of -65 the two side looks head for -145 and 15 degrees.
    struct Look {
        double until;
        glm::vec3 euler;
    } looks[] = {{4.7, {0.0f, rot.y - 80.0f, 0.0f}}, {5.7, {0.0f, rot.y + 80.0f, 0.0f}}, {6.7, rot}};
    double now = 3.22;
    for (const Look& l : looks) {
        // Steps by the difference, since until counts from the start of the hint: 4.7 - 3.22 is
        // 1.48 s, then 1 s twice.
        Seconds(l.until - now);
        now = l.until;
        // Looking left and right the view is level; the hint's own pitch comes back last.
        EXPECT_LT(AngleBetween(Eye().rotation(), Euler(l.euler)), 0.2f) << "at " << now;
    }
    Seconds(1.97); // 8.67 s
    EXPECT_FALSE(layout->backButton->group->interactable);
    // Crosses 8.7 s: the flight ends one unit past the viewpoint and the button takes presses at
    // once, about a second before it is checked to be opaque.
    Seconds(0.05);
    EXPECT_LT(glm::distance(Eye().position(), target + f), 1e-3f);
    EXPECT_TRUE(layout->backButton->group->interactable);
    Seconds(1.05);
    EXPECT_FLOAT_EQ(layout->backButton->group->alpha, 1.0f);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hint));
}

} // namespace
