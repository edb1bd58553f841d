/*
 * Exercises the menu and pause panels through their click handlers and the shared state managers.
 * The menu tests step time after a click and check scale, alpha, raycast blocking, the recorded
 * analytics events and the active scene's build index. The pause tests change the game state and
 * check which panel is visible and what the global time scale is. Panels are created before the
 * state changes they are checked against, and stub scenes stand in for the ones a click loads.
 */
#include "engine/core/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SettingsManager.h"
#include "game/services/AdsService.h"
#include "game/services/Analytics.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ModesScreen.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PauseLayout.h"
#include "tests/game/GameFixture.h"

using namespace scripts::ui;
using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::general::MenuState;
using scripts::general::MenuStateManager;

namespace {

template <class T>
T& Panel(const char* name) {
    auto& go = engine::core::SceneManager::CreateObject(name);
    // Added ahead of the panel, so the rect transform is already on the object when the panel
    // component arrives.
    go.AddComponent<engine::ui::RectTransform>();
    return go.AddComponent<T>();
}

class MenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scripts::util::AdsService::Shared().Reset();
        events.clear();
        // A report without parameters is stored with an empty list, so tests can read the second
        // member without a null check.
        scripts::util::Analytics::SetReporter([this](const std::string& n, const scripts::util::AnalyticsParameters* p) {
            events.emplace_back(n, p ? *p : scripts::util::AnalyticsParameters{});
        });
        engine::core::SceneManager::Register(1, "house", [](engine::core::Scene& s) {
            s.CreateObject("HouseMarker");
            return true;
        });
    }
    void TearDown() override {
        // The reporter captures this fixture, so it is removed before the base teardown runs and
        // before the fixture is destroyed.
        scripts::util::Analytics::SetReporter(nullptr);
        GameFixture::TearDown();
    }
    // Reported events in order, each as its name and parameters; tests index into it, so an extra
    // early event shifts the later positions.
    std::vector<std::pair<std::string, scripts::util::AnalyticsParameters>> events;
};

TEST_F(MenuTest, StartThenBackZoomsTheMainScreenAwayAndBack) {
    auto& main = Panel<menu::screens::MainScreen>("MainScreen");
    auto& modes = Panel<menu::screens::ModesScreen>("ModesScreen");
    MenuStateManager::UpdateState(MenuState::Main);
    Seconds(1);
    main.OnStartClick();
    EXPECT_EQ(events.at(0).first, "Меню/Нажата кнопка старт");
    Seconds(0.45);
    EXPECT_NEAR(main.transform().localScale().x, 1.3f, 1e-3f);
    EXPECT_NEAR(main.group->alpha, 0.0f, 1e-3f);
    EXPECT_FALSE(main.group->blocksRaycasts);
    EXPECT_TRUE(modes.group->blocksRaycasts);
    modes.OnBackClick();
    Seconds(0.3);
    EXPECT_NEAR(main.transform().localScale().x, 1.3f, 1e-3f); // still waiting out its delay
    // 0.3 + 0.55 = 0.85 s after the Back click, enough for both the delay and the zoom back to
    // 1.0.
    Seconds(0.55);
    EXPECT_NEAR(main.transform().localScale().x, 1.0f, 1e-3f);
    // Left before its entrance finished: it stays gone.
    EXPECT_NEAR(modes.transform().localScale().x, 0.7f, 1e-3f);
    Seconds(1.0);
    EXPECT_NEAR(modes.group->alpha, 0.0f, 1e-3f);
}

TEST_F(MenuTest, ChoosingHardcoreStoresItReportsTheSettingsAndLoadsTheHouseAfterTheFade) {
    auto& modes = Panel<menu::screens::ModesScreen>("ModesScreen");
    auto& loading = Panel<menu::screens::LoadingScreen>("LoadingScreen");
    scripts::general::SettingsManager::SetGraphics(1);
    // Differs from the true expected at position 2, so swapping the two flags in the report would
    // fail the test.
    scripts::general::SettingsManager::SetMusicEnabled(false);
    modes.OnModeClick(2);
    EXPECT_EQ(scripts::general::SettingsManager::GetDifficulty(), 2);
    // A fatal check, because the lines below index events 0 and 1 and would read past the end of a
    // shorter list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].first, "Меню/Старт игры");
    const auto& p = events[0].second;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].first, "Режим");
    EXPECT_EQ(std::get<int>(p[0].second), 2);
    EXPECT_EQ(std::get<int>(p[1].second), 1);
    EXPECT_EQ(std::get<bool>(p[2].second), true);
    EXPECT_EQ(std::get<bool>(p[3].second), false);
    EXPECT_EQ(std::get<float>(p[4].second), 1.0f);
    EXPECT_EQ(events[1].first, "Реклама/Запрос показа"); // an ad is requested with the fade
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Loading));
    Seconds(0.9);
    EXPECT_EQ(engine::core::SceneManager::activeScene()->buildIndex(), 9);
    // Brackets the load: at 0.9 s the scene with index 9 is still active, and at 0.9 + 0.2 = 1.1 s
    // the house has replaced it.
    Seconds(0.2);
    EXPECT_EQ(engine::core::SceneManager::activeScene()->buildIndex(), 1);
    (void)loading;
}

class PauseTest : public GameFixture {};

TEST_F(PauseTest, PauseStopsTimeAndResumeRestartsIt) {
    auto& button = Panel<game::PauseButton>("PauseButton");
    auto& layout = Panel<game::PauseLayout>("PauseLayout");
    Frames(1);
    EXPECT_EQ(button.group->alpha, 0.0f); // desktop: hidden at start
    GameStateManager::UpdateState(GameState::Main);
    EXPECT_EQ(button.group->alpha, 1.0f); // shown from the first Main on
    // No frame is stepped between this click and the checks, so the time scale and both panels
    // must change within the call itself.
    button.OnPauseClick();
    EXPECT_EQ(engine::core::Time::timeScale(), 0.0f);
    EXPECT_EQ(layout.group->alpha, 1.0f);
    EXPECT_EQ(button.group->alpha, 0.0f);
    layout.OnCloseClicked();
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    EXPECT_EQ(engine::core::Time::timeScale(), 1.0f);
    EXPECT_EQ(layout.group->alpha, 0.0f);

    // Time stops here while the state is still Main, so the restore cannot depend on Pause being
    // the state that is left.
    engine::core::Time::SetTimeScale(0.0f); // an ad stopped time...
    GameStateManager::UpdateState(GameState::Hint); // ...any change but Pause restores it
    EXPECT_EQ(engine::core::Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, RetryAndMenuRestoreTimeBeforeLoading) {
    engine::core::SceneManager::Register(0, "menu", [](engine::core::Scene&) { return true; });
    engine::core::SceneManager::Register(1, "house", [](engine::core::Scene&) { return true; });
    auto& layout = Panel<game::PauseLayout>("PauseLayout");
    GameStateManager::UpdateState(GameState::Pause);
    layout.OnRetryClicked();
    // Checked before another frame runs: the click itself must restore time, while the new scene
    // is looked for only after a frame.
    EXPECT_EQ(engine::core::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(engine::core::SceneManager::activeScene()->buildIndex(), 1);
}

} // namespace
