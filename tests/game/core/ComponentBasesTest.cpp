/*
 * Exercises the component bases that give a class one reachable instance and a widget its
 * rectangle and canvas group, then the stored settings and the first states of the scenes. These
 * share state across the process, so setup clears the scenes, both state managers, the preferences
 * and the application values. Log lines pass through a sink into one list, where a test can look
 * for a message.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ComponentWithGet.h"
#include "game/core/GameScenes.h"
#include "game/core/GameStateManager.h"
#include "game/core/MenuStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/UiComponent.h"
#include "game/core/UiComponentWithGet.h"

#include <gtest/gtest.h>

using namespace engine::core;
using namespace scripts::general;

namespace {

class Single : public ComponentWithGet<Single> {};
class Panel : public UiComponentWithGet<Panel> {};
class Widget : public UiComponent {};

std::vector<std::string> logLines;

class BasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        GameStateManager::Reset();
        MenuStateManager::Reset();
        Prefs::Shared().DeleteAll();
        Application::Reset();
        logLines.clear();
        sink = Log::AddSink([](LogLevel, std::string_view line) { logLines.emplace_back(line); });
        SceneManager::Register(3, "fixture", [](Scene&) { return true; });
        // The builder of scene 3 adds nothing, so a test works with the objects it creates itself.
        SceneManager::LoadSceneNow(3);
    }
    void TearDown() override {
        // The list outlives the test, so a sink left in place would make the next test collect
        // each line twice.
        Log::RemoveSink(sink);
        SceneManager::Shutdown();
        engine::tween::Tweens().KillAll();
    }
    int sink = 0;
};

TEST_F(BasesTest, SecondSingleInstanceRemovesItselfAndTheFirstStays) {
    EXPECT_EQ(Single::get(), nullptr);
    GameObject& a = SceneManager::CreateObject("a");
    Single& first = a.AddComponent<Single>();
    EXPECT_EQ(Single::get(), &first);
    GameObject& b = SceneManager::CreateObject("b");
    b.AddComponent<Single>();
    EXPECT_EQ(Single::get(), &first);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "PREVENT CREATING COMPONENT Single"), logLines.end());
    // Removal is deferred, so a frame has to run before the duplicate can be expected gone.
    engine::platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(b.GetComponent<Single>(), nullptr); // the component went, its object stays
    EXPECT_NE(SceneManager::FindObject("b"), nullptr);
    SceneManager::Destroy(a);
    engine::platform::GameLoop::Step(1.0f / 60.0f);
    // With the holder destroyed the class has no instance again; b does not take over, as its
    // component has already removed itself.
    EXPECT_EQ(Single::get(), nullptr);
}

TEST_F(BasesTest, GetAnswersNoneBeforeTheInstanceWakes) {
    GameObject& sleeping = SceneManager::CreateObject("sleeping");
    // The object is switched off before the component is added, so adding does not wake it.
    // Activation then registers the instance at once, without a frame step.
    sleeping.SetActive(false);
    sleeping.AddComponent<Single>();
    EXPECT_EQ(Single::get(), nullptr);
    sleeping.SetActive(true);
    EXPECT_NE(Single::get(), nullptr);
}

TEST_F(BasesTest, WidgetFindsItsRectAndGetsAGroupWhenMissing) {
    GameObject& go = SceneManager::CreateObject("button");
    auto& rect = go.AddComponent<engine::ui::RectTransform>();
    Widget& w = go.AddComponent<Widget>();
    // The lookups are finished when AddComponent returns, so the rectangle has to be on the object
    // before the widget.
    EXPECT_EQ(w.rect, &rect);
    ASSERT_NE(w.group, nullptr);
    EXPECT_EQ(w.group->alpha, 1.0f);
    EXPECT_TRUE(w.group->interactable);
    EXPECT_TRUE(w.group->blocksRaycasts);

    GameObject& bare = SceneManager::CreateObject("bare");
    // The bare object lacks both a rectangle and a group, yet the count may rise by one only: the
    // group is made without a warning.
    const int warnings = Log::Count(LogLevel::Warning);
    Widget& lost = bare.AddComponent<Widget>();
    EXPECT_EQ(lost.rect, nullptr);
    EXPECT_NE(lost.group, nullptr); // keeps working without a rectangle
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
}

// The second Panel does not become the instance, but its fields are still filled in, so code that
// touches it before it is removed finds no null pointers. No frame is stepped here, which keeps
// the reference usable for the checks.
TEST_F(BasesTest, DuplicateUiSingleStillCompletesItsLookups) {
    GameObject& a = SceneManager::CreateObject("a");
    a.AddComponent<engine::ui::RectTransform>();
    Panel& first = a.AddComponent<Panel>();
    GameObject& b = SceneManager::CreateObject("b");
    auto& rect = b.AddComponent<engine::ui::RectTransform>();
    Panel& second = b.AddComponent<Panel>();
    EXPECT_EQ(Panel::get(), &first);
    EXPECT_EQ(second.rect, &rect);
    EXPECT_NE(second.group, nullptr);
}

TEST_F(BasesTest, SettingsDefaultsAndStoredForms) {
    EXPECT_EQ(SettingsManager::GetDifficulty(), 1);
    EXPECT_EQ(SettingsManager::GetGraphics(), 2);
    EXPECT_TRUE(SettingsManager::IsSoundEnabled());
    EXPECT_TRUE(SettingsManager::IsMusicEnabled());
    EXPECT_EQ(SettingsManager::GetSensitivity(), 1.0f);
    // A stored 2 reads as off, so the getter does not take every nonzero number for on. The setter
    // writes 1 for on.
    Prefs::Shared().SetInt("pref_sound", 2);
    EXPECT_FALSE(SettingsManager::IsSoundEnabled());
    SettingsManager::SetSoundEnabled(true);
    EXPECT_EQ(Prefs::Shared().GetInt("pref_sound"), 1);
    SettingsManager::SetMusicEnabled(false);
    // The fallback of 7 tells a written 0 from a missing key, which would answer 7.
    EXPECT_EQ(Prefs::Shared().GetInt("pref_music", 7), 0);
    SettingsManager::SetSensitivity(0.35f);
    EXPECT_EQ(SettingsManager::GetSensitivity(), 0.35f);
    SettingsManager::SetDifficulty(2);
    SettingsManager::SetGraphics(0);
    EXPECT_EQ(SettingsManager::GetDifficulty(), 2);
    EXPECT_EQ(SettingsManager::GetGraphics(), 0);
}

TEST_F(BasesTest, SceneBootstrapsSetTheirFirstStates) {
    RegisterGameScenes();
    // Stored before the scenes load, since the menu check below expects this number back as the
    // quality level.
    SettingsManager::SetGraphics(1);
    SceneManager::LoadSceneNow(1);
    engine::platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::FirstTalking));
    EXPECT_EQ(Application::targetFrameRate(), 60);

    // The menu state and the frame rate are moved away from the values expected below, so the
    // checks cannot pass on leftovers from the house scene.
    MenuStateManager::UpdateState(MenuState::Loading);
    Application::SetTargetFrameRate(30);
    SceneManager::LoadSceneNow(0);
    engine::platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Menu));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Main));
    EXPECT_EQ(Application::qualityLevel(), 1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

} // namespace
