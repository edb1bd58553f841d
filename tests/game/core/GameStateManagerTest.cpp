/*
 * Checks how a state change is broadcast to the components of a scene: who hears it, in what
 * order, and what happens when a listener changes the state, creates another listener or throws.
 * Recorders append their object's name and the state to one shared list, so a single comparison
 * covers both receivers and order. The list and the managers' states are global, so setup resets
 * them before the scene is loaded.
 */
#include "engine/core/SceneManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/core/IOnMenuStateChanged.h"
#include "game/core/MenuStateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::core;
using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::general::MenuState;
using scripts::general::MenuStateManager;

namespace {

/// Records who heard which state, in delivery order, across all listeners.
std::vector<std::string> heard;

// Notes the state before running its hook, so a hook that broadcasts again or throws already has
// its own delivery in the list.
class Recorder : public Component, public scripts::bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState state) override {
        heard.push_back(GetName() + ":" + std::string(scripts::general::ToString(state)));
        if (onHeard) onHeard(state);
    }
    // Left empty, the recorder only listens; a test sets it to act in the middle of a delivery.
    std::function<void(GameState)> onHeard;
};

class MenuRecorder : public Component, public scripts::bindings::IOnMenuStateChanged {
public:
    void OnMenuStateChanged(MenuState state) override {
        heard.push_back(GetName() + ":" + std::string(scripts::general::ToString(state)));
    }
};

class BroadcastTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        SceneManager::Shutdown();
        GameStateManager::Reset();
        MenuStateManager::Reset();
        SceneManager::Register(1, "fixture", [](Scene&) { return true; });
        SceneManager::LoadSceneNow(1);
    }
    void TearDown() override { SceneManager::Shutdown(); }
    // A null parent leaves the object at the root. The order of these calls is the scene order
    // that the expected lists rely on.
    Recorder& Add(const char* name, Transform* parent = nullptr) {
        return SceneManager::CreateObject(name, parent).AddComponent<Recorder>();
    }
};

TEST_F(BroadcastTest, FreshProcessIsInMenu) {
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Menu));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Main));
}

// An inactive object, an inactive parent or a disabled component does not keep a listener from
// hearing. Setting Main twice delivers it twice, so an update to the current state is not skipped.
TEST_F(BroadcastTest, ReachesInactiveListenersInSceneOrderAndRepeats) {
    Add("a");
    Recorder& hidden = Add("hidden");
    hidden.gameObject().SetActive(false);
    GameObject& parent = SceneManager::CreateObject("off");
    parent.SetActive(false);
    Add("child", &parent.transform());
    Recorder& disabled = Add("disabled");
    disabled.SetEnabled(false);

    GameStateManager::UpdateState(GameState::Main);
    GameStateManager::UpdateState(GameState::Main);
    const std::vector<std::string> expected = {"a:Main", "hidden:Main", "child:Main", "disabled:Main",
                                               "a:Main", "hidden:Main", "child:Main", "disabled:Main"};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
}

TEST_F(BroadcastTest, ReentrantChangeReachesLaterListenersOnlyAsTheNewerState) {
    // Like the intro that, already shown, turns FirstTalking into OpenEyes at once.
    Add("before");
    Recorder& intro = Add("intro");
    Add("after");
    intro.onHeard = [](GameState s) {
        // The condition ends the recursion: the nested broadcast calls this hook again with
        // OpenEyes, which does nothing. The outer delivery then resumes at "after", which hears
        // OpenEyes twice and FirstTalking not at all, so listeners must cope with a repeated
        // state.
        if (s == GameState::FirstTalking) GameStateManager::UpdateState(GameState::OpenEyes);
    };
    GameStateManager::UpdateState(GameState::FirstTalking);
    const std::vector<std::string> expected = {
        "before:FirstTalking", "intro:FirstTalking",
        "before:OpenEyes",     "intro:OpenEyes",     "after:OpenEyes", // the nested delivery, in full
        "after:OpenEyes",                                             // the outer one goes on, read afresh
    };
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::OpenEyes));
}

// The receivers are settled before the first one is called, so an object made by a listener has to
// wait for the next broadcast.
TEST_F(BroadcastTest, ListenersCreatedDuringDeliveryAreNotReached) {
    Recorder& spawner = Add("spawner");
    spawner.onHeard = [this](GameState) {
        // The size is 1 in both broadcasts, because the list is cleared between them. A second
        // "late" is therefore made during Main, and it goes unheard too, which is why late:Main is
        // expected once.
        if (heard.size() == 1) Add("late");
    };
    GameStateManager::UpdateState(GameState::Hint);
    EXPECT_EQ(heard, std::vector<std::string>{"spawner:Hint"});
    heard.clear();
    GameStateManager::UpdateState(GameState::Main);
    EXPECT_EQ(heard, (std::vector<std::string>{"spawner:Main", "late:Main"}));
}

TEST_F(BroadcastTest, ObjectsThatSurviveLoadsHearFirst) {
    Add("house");
    GameObject& music = SceneManager::CreateObject("music");
    music.AddComponent<Recorder>();
    // Music is created after the house but hears first: marking it to survive loads puts it ahead
    // of the scene's own objects.
    SceneManager::DontDestroyOnLoad(music);
    GameStateManager::UpdateState(GameState::FirstTalking);
    EXPECT_EQ(heard, (std::vector<std::string>{"music:FirstTalking", "house:FirstTalking"}));
}

// The new state is stored before delivery starts, so it stays at Pause although the exception
// leaves through UpdateState and "after" is not told.
TEST_F(BroadcastTest, FailingListenerStopsTheDeliveryAndKeepsTheState) {
    Recorder& thrower = Add("thrower");
    Add("after");
    thrower.onHeard = [](GameState) { throw std::runtime_error("listener failed"); };
    EXPECT_THROW(GameStateManager::UpdateState(GameState::Pause), std::runtime_error);
    EXPECT_EQ(heard, std::vector<std::string>{"thrower:Pause"});
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Pause));
    // The receiver lists recover: the next broadcast is complete.
    thrower.onHeard = nullptr;
    heard.clear();
    GameStateManager::UpdateState(GameState::Main);
    EXPECT_EQ(heard, (std::vector<std::string>{"thrower:Main", "after:Main"}));
}

TEST_F(BroadcastTest, MenuStateTravelsTheSameWay) {
    GameObject& off = SceneManager::CreateObject("screen");
    off.AddComponent<MenuRecorder>();
    off.SetActive(false);
    // A listener for game states only; its silence shows that menu states go to the menu interface
    // alone, while the inactive screen still hears them.
    Add("game-only");
    MenuStateManager::UpdateState(MenuState::ChooseMode);
    EXPECT_EQ(heard, std::vector<std::string>{"screen:ChooseMode"});
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::ChooseMode));
}

} // namespace
