/*
 * Checks the static helpers of Utils, many of them against a small live scene: delayed calls,
 * number text, rounding, geometry, scene graph walks, UI sizing and texture copies. Tests that
 * depend on time move the clock only through Frames, so the number of steps decides which delays
 * have run out. Scenes, tweens and the time scale are shared by the process, so both setup and
 * teardown reset them.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScenes.h"
#include "game/core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::core;
using scripts::util::Utils;

namespace {

class UtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        engine::tween::Tweens().KillAll();
        Time::Reset();
        Time::SetTimeScale(1.0f);
        SceneManager::Register(5, "fixture", [](Scene&) { return true; });
        SceneManager::LoadSceneNow(5);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        engine::tween::Tweens().KillAll();
        Time::SetTimeScale(1.0f);
    }
    // Steps the whole game loop at 60 frames a second: 3 steps are 0.05 s and 60 are one second,
    // before the time scale is applied.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::platform::GameLoop::Step(1.0f / 60.0f);
    }
};

// With a delay of zero the action runs inside the call itself, so a caller must be ready for its
// effects before the next statement.
TEST_F(UtilsTest, ZeroDelayRunsBeforeReturning) {
    int runs = 0;
    Utils::Delayed(0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(UtilsTest, DelayRunsOnALaterFrameAndStandsStillAtTimeScaleZero) {
    int runs = 0;
    Utils::Delayed(0.1f, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // Three frames use 0.05 s of the 0.1 s. The paused frames add nothing, and the four after them
    // bring the total to about 0.117 s, past the delay. The final 30 show that the action runs
    // once only.
    Frames(3);
    EXPECT_EQ(runs, 0);
    Time::SetTimeScale(0.0f);
    Frames(120); // two real seconds paused
    EXPECT_EQ(runs, 0);
    Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(runs, 1);
    Frames(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(UtilsTest, PendingDelayNeverRunsAfterTheHouseIsLeft) {
    scripts::general::RegisterGameScenes();
    SceneManager::LoadSceneNow(1);
    Frames(1);
    int runs = 0;
    // Half a second would run out well within the 60 frames, so it is the scene change that keeps
    // the count at zero.
    Utils::Delayed(0.5f, [&] { ++runs; });
    SceneManager::LoadScene(0);
    Frames(60);
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0);
    EXPECT_EQ(runs, 0);
}

// The value is set at once and its opposite follows after 0.1 s, which is 6 frames. The checks sit
// at 4 and 8 frames, clear of rounding at the boundary.
TEST_F(UtilsTest, TriggerBoolFlipsBackAfterATenthOfASecond) {
    auto& animator = SceneManager::CreateObject("vesk").AddComponent<engine::render::Animator>();
    Utils::TriggerBool(&animator, "kill", true);
    EXPECT_TRUE(animator.GetBool("kill"));
    Frames(4); // 0.067 s
    EXPECT_TRUE(animator.GetBool("kill"));
    Frames(4); // 0.133 s
    EXPECT_FALSE(animator.GetBool("kill"));
    // A controller destroyed meanwhile is left alone.
    Utils::TriggerBool(&animator, "walk", false);
    // Ten frames go past the 0.1 s, so the pending flip falls due when the animator is already
    // gone.
    SceneManager::Destroy(animator.gameObject());
    Frames(10);
}

// Positive numbers stay plain up to 9999, but -1234 is already shortened. The suffix is chosen
// before rounding to two decimals, so 999999 is 999.999 thousand and shows as 1000.00k, not 1.00m.
// A small negative such as -0.4 loses its sign along with its fraction.
TEST_F(UtilsTest, ToCountTable) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {12.5, "12"}, // halves to even
        {13.5, "14"},
        {1234, "1234"},
        {9999, "9999"},
        {10000, "10.00k"},
        {12345, "12.35k"},
        {-1234, "-1.23k"},
        {999999, "1000.00k"},
        {1000000, "1.00m"},
        {2500000000.0, "2.50b"},
        {1e13, "10.00t"},
        {1e23, "100.00ac"},
        {1e24, "1000000000000000000000000"}, // 25 integer digits: plain again
        {-1e24, "-1000000000000000000000000"},
        {-0.4, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ToCount(c.number), c.text) << c.number;
}

// An exact half goes to the even neighbour, where std::round would go away from zero: 2.5 gives 2,
// not 3. RoundToInt applies the same rule to each component.
TEST_F(UtilsTest, RoundingGoesToEven) {
    EXPECT_EQ(Utils::Round(2.5), 2.0);
    EXPECT_EQ(Utils::Round(3.5), 4.0);
    EXPECT_EQ(Utils::Round(-2.5), -2.0);
    EXPECT_EQ(Utils::RoundToInt({0.5f, 1.5f, -1.5f}), glm::ivec3(0, 2, -2));
}

TEST_F(UtilsTest, VectorComparisonsNeedAllThreeComponents) {
    const glm::vec3 a{1, 2, 3};
    EXPECT_TRUE(Utils::IsGreater(a, {0, 1, 2}));
    // Only y fails here, 2 against 2, which is enough for the strict form; the next check accepts
    // the same numbers because equality counts.
    EXPECT_FALSE(Utils::IsGreater(a, {0, 2, 2}));
    EXPECT_TRUE(Utils::IsGreaterOrEqual(a, {0, 2, 2}));
    EXPECT_TRUE(Utils::IsLesser(a, {2, 3, 4}));
    EXPECT_FALSE(Utils::IsLesserOrEqual(a, {2, 3, 2}));
    // Both ends belong to the range, so a range of a single value still contains that value.
    EXPECT_TRUE(Utils::IsInRange(3, 3.0f, 3.0f));
    EXPECT_FALSE(Utils::IsInRange(3.01f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(Utils::GetDistanceBetweenTwoVector2({0, 0}, {3, 4}), 5.0f);
}

TEST_F(UtilsTest, RotateAroundPivotUsesTheEngineEulerOrder) {
    // The arm from the pivot is (1, 0, 0). A quarter turn about y makes it (0, 0, -1), and adding
    // the pivot (0, 0, 1) gives the origin. A turn the other way would end at z = 2.
    const glm::vec3 p = Utils::RotateAroundPivot({1, 0, 1}, {0, 0, 1}, {0, 90, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f); // +x turned right about +y goes to -z
}

TEST_F(UtilsTest, RandomBoolEnds) {
    // A fixed seed makes the draws repeatable. A chance of 0 must give no true at all, while a
    // chance of 1 is allowed a single miss in the thousand.
    Random::InitState(11);
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(Utils::RandomBool(0.0f));
    int trues = 0;
    for (int i = 0; i < 1000; ++i) trues += Utils::RandomBool(1.0f);
    EXPECT_GE(trues, 999);
}

TEST_F(UtilsTest, ShuffleKeepsTheElements) {
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Utils::Shuffle(items);
    // Sorting a copy takes the order out of the comparison, so the test holds for any permutation
    // but fails on a lost or doubled element.
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> empty;
    Utils::Shuffle(empty);
}

// The three corners form two legs of length 5, hence 10, and a single corner has no leg. A partial
// path is measured like a complete one, but an invalid one gives 0 even though its corners are
// still filled in.
TEST_F(UtilsTest, PathLength) {
    engine::nav::NavMeshPath path;
    path.status = engine::nav::PathStatus::Complete;
    path.corners = {{0, 0, 0}};
    EXPECT_EQ(Utils::GetPathLength(path), 0.0f);
    path.corners = {{0, 0, 0}, {3, 0, 4}, {3, 5, 4}};
    EXPECT_FLOAT_EQ(Utils::GetPathLength(path), 10.0f);
    path.status = engine::nav::PathStatus::Partial;
    EXPECT_FLOAT_EQ(Utils::GetPathLength(path), 10.0f);
    path.status = engine::nav::PathStatus::Invalid;
    EXPECT_EQ(Utils::GetPathLength(path), 0.0f);
}

TEST_F(UtilsTest, SceneGraphHelpers) {
    GameObject& root = SceneManager::CreateObject("root");
    GameObject& a = SceneManager::CreateObject("a", &root.transform());
    GameObject& hidden = SceneManager::CreateObject("hidden", &a.transform());
    hidden.SetActive(false);
    auto& onHidden = hidden.AddComponent<engine::render::Animator>();
    GameObject& b = SceneManager::CreateObject("b", &root.transform());
    auto& onB = b.AddComponent<engine::render::Animator>();

    // The search by name enters inactive objects and counts the starting object as a match; a name
    // that is not there gives null.
    EXPECT_EQ(Utils::GetChildWithName(root, "hidden"), &hidden);
    EXPECT_EQ(Utils::GetChildWithName(root, "root"), &root);
    EXPECT_EQ(Utils::GetChildWithName(root, "nobody"), nullptr);
    // Children searches skip inactive descendants, parent searches find the nearest.
    EXPECT_EQ(Utils::GetComponentHereOrFromChild<engine::render::Animator>(root), &onB);
    // The starting object is exempt from the skipping: hidden is inactive, but its own component
    // is found.
    EXPECT_EQ(Utils::GetComponentHereOrFromChild<engine::render::Animator>(hidden), &onHidden);
    // Added only now, because the child search above looks at its starting object first and would
    // have answered with this one.
    auto& onRoot = root.AddComponent<engine::render::Animator>();
    EXPECT_EQ(Utils::GetComponentHereOrFromParent<engine::render::Animator>(a), &onRoot);

    // The layer is applied to the whole subtree, inactive grandchildren included.
    Utils::SetLayer(root.transform(), 5);
    EXPECT_EQ(hidden.layer(), 5);

    Utils::DestroyAllChilds(root.transform());
    EXPECT_EQ(root.transform().childCount(), 2); // until the end of the frame
    Frames(1);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(UtilsTest, SizeToParentKeepsTheTexturesAspect) {
    GameObject& parent = SceneManager::CreateObject("frame");
    auto& parentRect = parent.AddComponent<engine::ui::RectTransform>();
    parentRect.sizeDelta = {400, 300};
    GameObject& go = SceneManager::CreateObject("picture", &parent.transform());
    auto& rect = go.AddComponent<engine::ui::RectTransform>();
    auto& image = go.AddComponent<engine::ui::RawImage>();

    EXPECT_EQ(Utils::SizeToParent(image, 0.1f), glm::vec2(0, 0)); // no texture: collapsed
    image.texture = std::make_shared<engine::render::Texture>(200, 100);
    // A padding of 0.1 leaves 0.9 of the parent: the height is 300 * 0.9 = 270, and the 2:1
    // texture makes the width 540. Height leads, so the width may exceed the parent's 400.
    glm::vec2 size = Utils::SizeToParent(image, 0.1f);
    EXPECT_FLOAT_EQ(size.y, 270.0f);
    EXPECT_FLOAT_EQ(size.x, 540.0f);
    go.transform().SetLocalEulerAngles({0, 0, 90}); // turned on its side: the bounds swap
    // On its side, the picture takes its height from the parent's width, 400, and the aspect gives
    // 800. That figure is read from the rectangle, which shows that the size is applied as well as
    // returned.
    size = Utils::SizeToParent(image, 0.0f);
    EXPECT_FLOAT_EQ(size.y, 400.0f);
    EXPECT_FLOAT_EQ(rect.size().x, 800.0f);
}

TEST_F(UtilsTest, SetPivotKeepsTheRectangleInPlace) {
    auto& rect = SceneManager::CreateObject("r").AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {100, 50};
    // The pivot goes from the centre to the top left corner, so the position must move by (0 -
    // 0.5) * 100 = -50 and (1 - 0.5) * 50 = 25 to keep the rectangle where it was. A null
    // rectangle is accepted, as the last call shows.
    Utils::SetPivot(&rect, {0, 1});
    EXPECT_EQ(rect.pivot, glm::vec2(0, 1));
    EXPECT_EQ(rect.transform().localPosition(), glm::vec3(-50, 25, 0));
    Utils::SetPivot(nullptr, {0, 0});
}

// The text is set at once and again as the frame ends, the second time with a trailing space. Code
// that compares the label after a frame has to allow for that space.
TEST_F(UtilsTest, UpdateTextAsyncSetsAgainAtTheEndOfTheFrame) {
    GameObject& go = SceneManager::CreateObject("label");
    auto& text = go.AddComponent<engine::ui::Text>();
    Utils::UpdateTextAsync(text, text, "DAY 2");
    EXPECT_EQ(text.text, "DAY 2");
    Frames(1);
    EXPECT_EQ(text.text, "DAY 2 ");
}

TEST_F(UtilsTest, ToTexture2DCopiesThePixels) {
    engine::render::Texture source(2, 1);
    // Two pixels of four bytes each. Changing the source after the copy shows that the copy has
    // its own storage.
    source.mutablePixels() = {255, 0, 0, 255, 0, 0, 255, 128};
    auto copy = Utils::ToTexture2D(source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_EQ(copy->pixels(), source.pixels());
    source.mutablePixels()[0] = 1;
    EXPECT_EQ(copy->pixels()[0], 255);
}

TEST_F(UtilsTest, BlankStrings) {
    const std::string blank = " \t\n";
    const std::string word = " x ";
    // A null pointer, whitespace alone and an empty view all count as blank; spaces around a
    // letter do not.
    EXPECT_TRUE(Utils::IsNullOrBlank(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(Utils::IsNullOrBlank(&blank));
    EXPECT_FALSE(Utils::IsNullOrBlank(&word));
    EXPECT_TRUE(Utils::IsNullOrBlank(std::string_view()));
}

TEST_F(UtilsTest, GuardNullLogsAnError) {
    // The log keeps a running total, so the test compares against the count taken here. GuardNull
    // only reports: control returns and the test goes on.
    const int before = Log::Count(LogLevel::Error);
    Utils::GuardNull(nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), before + 1);
    auto& present = SceneManager::CreateObject("x").AddComponent<engine::ui::Text>();
    Utils::GuardNull(&present);
    EXPECT_EQ(Log::Count(LogLevel::Error), before + 1);
}

} // namespace
