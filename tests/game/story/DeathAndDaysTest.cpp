/*
 * Plays the game's days from a death to the next waking or to the game-over screen. Build sets up
 * the player, the subtitles and the cut scenes, then plays the first waking until the state is
 * Main, and Kill takes a life and announces the death. From there the state changes drive the
 * rest: the death screen fades in, and after about 3.5 s either the wake-up overlay starts the
 * next day or, with no lives left, the game-over part stays. Thoughts are read as the lines added
 * to the shared subtitle queue between QueueMark and WakeProbe.
 */
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HouseBuild.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/story/CutSceneBuilder.h"
#include "engine/ui/UiTree.h"
#include "game/story/KilledLayout.h"
#include "game/story/OpenEyesLayout.h"
#include "game/story/SubtitlesManager.h"
#include "game/ui/UiKit.h"
#include "tests/game/monster/MonsterWorld.h"

#include <string>
#include <utility>
#include <vector>

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::history::KilledLayout;
using scripts::history::OpenEyesLayout;
using scripts::history::SubtitlesManager;

namespace {

using Thoughts = std::vector<std::pair<std::string, float>>;

/// Notes the subtitle queue's length as a waking is announced, before the overlay hears it.
class QueueMark : public engine::core::Component, public scripts::bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState s) override {
        if (s == GameState::OpenEyes) length = SubtitlesManager::get()->queued().size();
    }
    size_t length = 0;
};

/// Notes the lines each waking adds to the subtitle queue (it hears the state after the overlay).
class WakeProbe : public engine::core::Component, public scripts::bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState s) override {
        if (s != GameState::OpenEyes) return;
        const auto& queue = SubtitlesManager::get()->queued();
        Thoughts added;
        // Takes the part of the queue that grew during this announcement: with 1 entry noted
        // before and 3 now, entries 1 and 2 are the new thoughts.
        for (size_t i = mark->length; i < queue.size(); ++i)
            added.emplace_back(queue[i].text, queue[i].delay);
        // A waking that queued nothing is stored too, as an empty list, so the size counts
        // wakings.
        wakings.push_back(added);
    }
    QueueMark* mark = nullptr;
    std::vector<Thoughts> wakings;
};

/// The death screen and the wake-up overlay as the house builds them, over a player without a monster.
class Days : public MonsterWorld {
protected:
    void Build(int difficulty) {
        // Set before the player is made, whose lives depend on it: difficulty 1 allows three days,
        // 2 gives one life.
        scripts::general::SettingsManager::SetDifficulty(difficulty);
        player = &MakePlayer({0.0f, 1.0f, 0.0f});
        auto& strip = Make("Subtitles");
        strip.AddComponent<engine::ui::RectTransform>();
        strip.AddComponent<SubtitlesManager>();
        // The mark is created before the cut scenes and the probe after them, which puts the
        // overlay's lines between the two when a state is announced.
        auto& mark = Make("Mark").AddComponent<QueueMark>();
        world = &Make("House");
        canvas = &scripts::ui::UiKit::Canvas(Make("Canvas"));
        scripts::general::HouseBuild build{*engine::core::SceneManager::activeScene(), layout, *world,
                                           *canvas};
        scripts::history::BuildCutScenes(build);
        probe = &Make("Probe").AddComponent<WakeProbe>();
        probe->mark = &mark;
        killed = engine::core::SceneManager::FindObjectOfType<KilledLayout>(true);
        overlay = engine::core::SceneManager::FindObjectOfType<OpenEyesLayout>(true);
        ASSERT_NE(killed, nullptr);
        ASSERT_NE(overlay, nullptr);
        Frames(1);
        // The first waking is played here, so each test goes on from Main with one entry already
        // in wakings.
        GameStateManager::UpdateState(GameState::OpenEyes);
        Seconds(6.1); // the waking camera ends in play
        ASSERT_TRUE(GameStateManager::NowIs(GameState::Main));
    }
    /// What the monster's kill does to the game.
    void Kill() {
        // The life goes first, so whoever hears Killed already sees the lowered count: 3 becomes 2
        // and a new day follows, 1 becomes 0 and the game is over.
        player->ChangeLives(-1);
        GameStateManager::UpdateState(GameState::Killed);
    }
    std::string DayText() const { return overlay->dayText->text; }

    nlohmann::json layout = nlohmann::json::object();
    scripts::player::Player* player = nullptr;
    engine::core::GameObject* world = nullptr;
    engine::core::GameObject* canvas = nullptr;
    KilledLayout* killed = nullptr;
    OpenEyesLayout* overlay = nullptr;
    WakeProbe* probe = nullptr;
};

TEST_F(Days, ADeathFadesTheScreenInOverTheKillAndWakesTheNextDayAfterThreeAndAHalfSeconds) {
    Build(1);
    Kill();
    // It takes presses at once, while still transparent; the game-over part stays hidden.
    EXPECT_TRUE(killed->group->blocksRaycasts);
    EXPECT_TRUE(killed->group->interactable);
    EXPECT_EQ(killed->group->alpha, 0.0f);
    EXPECT_EQ(killed->content->alpha, 0.0f);
    Seconds(1.0);
    EXPECT_NEAR(killed->group->alpha, 0.0f, 0.01f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(killed->group->alpha, 1.0f);
    EXPECT_EQ(killed->content->alpha, 0.0f);
    // Brings the time since the death to 3.45 s, just short of the change; the next step makes
    // 3.55 s.
    Seconds(1.95);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Killed));
    Seconds(0.1);
    ASSERT_TRUE(GameStateManager::NowIs(GameState::OpenEyes));
    EXPECT_FALSE(killed->group->blocksRaycasts);
    EXPECT_TRUE(overlay->group->blocksRaycasts);
    EXPECT_EQ(DayText(), "DAY 2");
    // The overlay is opaque within 0.25 s, while the death screen has until 1.25 s to fade out.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(overlay->group->alpha, 1.0f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(killed->group->alpha, 0.0f);
}

TEST_F(Days, NormalModeLastsThreeDaysEachWithItsOwnThoughts) {
    Build(1);
    ASSERT_EQ(probe->wakings.size(), 1u);
    EXPECT_EQ(probe->wakings[0], (Thoughts{{"Where I am?....", 2.0f}}));
    EXPECT_EQ(DayText(), ""); // the first day shows no day at all
    struct Day {
        const char* label;
        Thoughts thoughts;
    } days[] = {
        {"DAY 2", {{"I have to get out of here", 2.0f}, {"...as soon as possible", 0.0f}}},
        {"DAY 3", {{"I'm still alive", 2.0f}, {"This may be my last chance to get out", 0.0f}}},
    };
    for (const Day& day : days) {
        Kill();
        // Past the 3.5 s death screen; the 6.1 s below then let the 6 s waking end, so the next
        // Kill starts from Main.
        Seconds(3.6);
        ASSERT_TRUE(GameStateManager::NowIs(GameState::OpenEyes)) << day.label;
        EXPECT_EQ(DayText(), day.label);
        EXPECT_EQ(probe->wakings.back(), day.thoughts) << day.label;
        Seconds(6.1);
        ASSERT_TRUE(GameStateManager::NowIs(GameState::Main)) << day.label;
    }
    Kill(); // the third death is the last
    // Well beyond 3.5 s, so a next day would have begun; the count of three wakings shows none
    // did.
    Seconds(6.0);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Killed));
    EXPECT_EQ(probe->wakings.size(), 3u);
    EXPECT_FLOAT_EQ(killed->content->alpha, 1.0f);
    EXPECT_FLOAT_EQ(killed->group->alpha, 1.0f);
}

TEST_F(Days, InHardcoreTheFirstDeathIsFinal) {
    Build(2);
    EXPECT_EQ(player->lives, 1);
    EXPECT_EQ(DayText(), "");
    EXPECT_EQ(probe->wakings.front(), (Thoughts{{"Where I am?....", 2.0f}}));
    Kill();
    Seconds(6.0);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Killed));
    EXPECT_FLOAT_EQ(killed->content->alpha, 1.0f);
    EXPECT_TRUE(killed->group->interactable);
}

TEST_F(Days, AWakingWithAnImpossibleLifeCountQueuesNothingAndReportsTheFault) {
    Build(1);
    std::vector<std::string> errors;
    const int sink = engine::core::Log::AddSink([&](engine::core::LogLevel level, std::string_view line) {
        if (level == engine::core::LogLevel::Error) errors.emplace_back(line);
    });
    // Normal mode uses 3, 2 and 1 lives at its wakings, so 5 matches no set of thoughts.
    player->lives = 5;
    GameStateManager::UpdateState(GameState::OpenEyes);
    engine::core::Log::RemoveSink(sink);
    EXPECT_TRUE(probe->wakings.back().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("No message for this scenario! :))"), std::string::npos);
}

// A press where the menu button would be, during a death that leaves lives, reaches nothing of the hidden
// game-over part; on the game-over screen the same press reaches the button.
TEST_F(Days, TheHiddenGameOverButtonsTakeNoPresses) {
    // Game over first: a death that leaves lives schedules the next day, which would wake the second house.
    for (const int difficulty : {2, 1}) {
        SCOPED_TRACE(difficulty == 1 ? "a death that leaves lives" : "game over");
        // A fresh scene each round, so that FindObject cannot return a button of the previous
        // house.
        ASSERT_TRUE(engine::core::SceneManager::LoadSceneNow(9));
        Build(difficulty);
        Kill();
        // At 2 s the death screen is opaque, and the next day at 3.5 s has not begun.
        Seconds(2.0);
        engine::core::GameObject* button = engine::core::SceneManager::FindObject("KilledMenuButton");
        ASSERT_NE(button, nullptr);
        engine::ui::UiTree tree;
        tree.Build();
        const int index = tree.Find(*button);
        ASSERT_GE(index, 0);
        const auto& node = tree.nodes()[static_cast<size_t>(index)];
        // The third component is 1 so that toScreen's translation applies to the point.
        const glm::vec2 centre(node.toScreen * glm::vec3(node.layout.rect.center(), 1.0f));
        const int top = tree.Raycast(centre);
        engine::core::GameObject* hit = top >= 0 ? tree.nodes()[static_cast<size_t>(top)].object : nullptr;
        // The topmost object may be a child of the button, which counts as the button; a negative
        // Raycast result means nothing was hit.
        const bool reachesButton = hit && (hit == button || hit->transform().IsChildOf(button->transform()));
        EXPECT_EQ(reachesButton, difficulty == 2) << "the press reaches " << (hit ? hit->GetName() : "nothing");
    }
}

TEST_F(Days, TheGameOverButtonsStartAgainOrGoToTheMenu) {
    // Retry loads scene 1 and the menu button scene 0; each is registered as a small scene holding
    // a named object, which proves which one was loaded.
    struct Case {
        const char* button;
        const char* marker;
    } cases[] = {{"KilledRetryButton", "house again"}, {"KilledMenuButton", "menu"}};
    for (const Case& c : cases) {
        engine::core::SceneManager::Register(1, "house", [](engine::core::Scene& s) {
            s.CreateObject("house again");
            return true;
        });
        engine::core::SceneManager::Register(0, "menu", [](engine::core::Scene& s) {
            s.CreateObject("menu");
            return true;
        });
        ASSERT_TRUE(engine::core::SceneManager::LoadSceneNow(9));
        Build(2);
        Kill();
        Seconds(2.0);
        engine::core::GameObject* button = engine::core::SceneManager::FindObject(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        // Calls the click handlers directly; the frame after it lets the requested scene load.
        button->GetComponent<engine::ui::Button>()->onClick.Invoke();
        Frames(1);
        EXPECT_NE(engine::core::SceneManager::FindObject(c.marker), nullptr) << c.button;
    }
}

} // namespace
