/*
 * Runs the intro and the closing credits on their own timers, from the state that starts each to
 * the state or scene that follows. The layouts are made without their builders, so the tests
 * attach the child widgets themselves. The intro starts on FirstTalking and ends in OpenEyes, or
 * skips there if the preference says it was shown; the credits start on Exit and end by loading
 * scene 0.
 */
#include "engine/core/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/story/EndGameLayout.h"
#include "game/story/TalkingLayout.h"
#include "tests/game/GameFixture.h"

using scripts::general::GameState;
using scripts::general::GameStateManager;

namespace {

// Adds nothing; it gives the tests a component type they can attach for a plain UiComponent.
class Widget : public scripts::general::UiComponent {};

scripts::general::UiComponent& Block(const char* name, engine::core::Transform& parent) {
    auto& go = engine::core::SceneManager::CreateObject(name, &parent);
    go.AddComponent<engine::ui::RectTransform>();
    return go.AddComponent<Widget>();
}

class StateLog : public engine::core::Component, public scripts::bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState s) override { states.push_back(s); }
    std::vector<GameState> states;
};

class IntroTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Created before the layout, so it notes FirstTalking before the layout answers with
        // OpenEyes.
        log = &Make("log").AddComponent<StateLog>();
        auto& go = Make("TalkingLayout");
        go.AddComponent<engine::ui::RectTransform>();
        talk = &go.AddComponent<scripts::history::TalkingLayout>();
        talk->text1 = &Block("Text1", go.transform());
        talk->text2 = &Block("Text2", go.transform());
    }
    StateLog* log = nullptr;
    scripts::history::TalkingLayout* talk = nullptr;
};

TEST_F(IntroTest, FirstStartPlaysSeventeenSecondsAndMarksItShownAtOnce) {
    GameStateManager::UpdateState(GameState::FirstTalking);
    // Written before any time passes, so an intro broken off midway is not played again.
    EXPECT_EQ(engine::core::Prefs::Shared().GetInt("pref_intro_was_shown"), 1);
    EXPECT_EQ(talk->group->alpha, 1.0f);
    Seconds(16.9);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::FirstTalking));
    Seconds(0.2);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::OpenEyes));
    // From here talk points at a removed object and must not be used.
    Seconds(0.5); // faded and removed
    EXPECT_EQ(engine::core::SceneManager::FindObject("TalkingLayout"), nullptr);
}

TEST_F(IntroTest, LaterStartsGoStraightToWaking) {
    engine::core::Prefs::Shared().SetInt("pref_intro_was_shown", 1);
    GameStateManager::UpdateState(GameState::FirstTalking);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::OpenEyes));
    EXPECT_EQ(log->states, (std::vector<GameState>{GameState::FirstTalking, GameState::OpenEyes}));
}

class EndingTest : public GameFixture {};

TEST_F(EndingTest, CreditsReturnToTheMenuAfterFortyTwoSeconds) {
    // The credits end by loading scene 0, so an empty one has to be registered.
    engine::core::SceneManager::Register(0, "menu", [](engine::core::Scene&) { return true; });
    auto& go = Make("EndGameLayout");
    go.AddComponent<engine::ui::RectTransform>();
    auto& ending = go.AddComponent<scripts::history::EndGameLayout>();
    ending.thanksObj = &Block("Thanks", go.transform());
    ending.closeBtn = &Block("Close", go.transform());
    ending.titres = &Block("Titres", go.transform());
    GameStateManager::UpdateState(GameState::Main); // hidden during play
    EXPECT_FALSE(ending.group->blocksRaycasts);
    GameStateManager::UpdateState(GameState::Exit);
    EXPECT_TRUE(ending.group->blocksRaycasts); // answers presses while still transparent
    EXPECT_EQ(ending.group->alpha, 0.0f);
    Seconds(6.6);
    EXPECT_FLOAT_EQ(ending.group->alpha, 1.0f);
    Seconds(1.5); // 8.1 s
    EXPECT_FLOAT_EQ(ending.thanksObj->group->alpha, 1.0f);
    Seconds(4.0); // 12.1 s
    EXPECT_FLOAT_EQ(ending.titres->group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ending.closeBtn->group->alpha, 1.0f);
    EXPECT_GT(ending.titres->rect->anchoredPosition.y, 0.0f);
    // At 41.9 s the fixture's scene 9 is still active; the last 0.2 s pass 42 s and load the menu,
    // after which ending is gone.
    Seconds(29.8); // 41.9 s
    EXPECT_EQ(engine::core::SceneManager::activeScene()->buildIndex(), 9);
    Seconds(0.2);
    EXPECT_EQ(engine::core::SceneManager::activeScene()->buildIndex(), 0);
}

} // namespace
