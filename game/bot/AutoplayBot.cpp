/*
 * Plays the game without a person: each Tick looks at the active scene and either clicks through
 * the menu or plays the house. House polls the game state, reports changes to StateChanged and
 * chooses a handler. FreePlay puts the forced death first, then hiding from the monster, then the
 * current route step; all three steer the same walker, so the first two interrupt the runner when
 * they take over. A run ends with exit code 0 from the menu or kStuckExitCode from GiveUp, and
 * finished_ keeps later ticks idle.
 */
#include "game/bot/AutoplayBot.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/bot/BotRoute.h"
#include "game/bot/BotSenses.h"
#include "game/core/GameStateManager.h"
#include "game/core/MenuStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/monster/Vesk.h"
#include "game/player/Player.h"

#include <algorithm>

namespace scripts::bot {

using engine::core::Log;
using engine::core::SceneManager;
using engine::core::Time;
using engine::input::Key;
using general::GameState;
using general::GameStateManager;
using general::MenuState;

namespace {

/// Real seconds between two presses of the same kind of button (a player waits to see what a press did).
constexpr float kPressGap = 0.5f;
/// Seconds on the game-over screen before the bot chooses.
constexpr float kGameOverPause = 3.0f;
/// How much faster than the player the monster walks: slower in the normal mode, twice its pace in hardcore.
constexpr float kNormalPace = 0.75f;
constexpr float kHardcorePace = 1.5f;
/// Seconds of standing still before a step that did not work is tried again.
constexpr float kRetryPause = 2.0f;
/// Door leaves that E never opens: the bars, the front door, the coded and the scales' doors.
constexpr const char* kNotByHand[] = {
    "JailGate", "doorL", "doorR", "SecretCorridorDoorLeaf", "SofaRoomDoorSouth", "SofaRoomDoorNorth"};

// -1 matches neither scene index in Tick, so the bot waits while no scene is active.
int ActiveScene() {
    const engine::core::Scene* scene = SceneManager::activeScene();
    return scene ? scene->buildIndex() : -1;
}

} // namespace

// The map has to be loaded first, as the route, doors, walker and hider are all built from it.
// wakeStep_ ends up as the index of the last step that uses the kitchen key; WantsToDie reads it.
AutoplayBot::AutoplayBot(BotOptions options) : options_(options) {
    map_.Load();
    route_ = BotRoute::Build(map_);
    for (size_t i = 0; i < route_.size(); ++i)
        if (route_[i].action == BotStep::Action::Use && route_[i].item == "Kitchen key") wakeStep_ = i;
    std::set<std::string> leaves = map_.doorLeaves();
    for (const char* name : kNotByHand)
        leaves.erase(name);
    doors_.Read(map_);
    doors_.SetOpenableByHand(std::move(leaves));
    walker_.SetHouse(map_, doors_);
    hider_.SetHouse(map_, doors_);
}

// Callers ask again on every tick; a request within 0.5 s of the last accepted one is dropped,
// whichever button that was. Unscaled time keeps this working while game time is slowed or
// stopped.
void AutoplayBot::Press(const std::string& button) {
    const float now = Time::unscaledTime();
    if (now - pressAt_ < kPressGap) return;
    pressAt_ = now;
    controls_.Click(button);
}

void AutoplayBot::GiveUp(const std::string& why) {
    Log::Error("BOT: gave up: " + why);
    controls_.ReleaseAll();
    finished_ = true;
    engine::core::Application::Quit(kStuckExitCode);
}

void AutoplayBot::Tick() {
    controls_.BeginTick();
    if (finished_) return;

    // An advertisement covers everything; it is closed as soon as its button shows.
    const float now = Time::unscaledTime();
    // Looks four times a second. The click bypasses Press, so the press gap does not delay it.
    if (now >= adCheckAt_) {
        adCheckAt_ = now + 0.25f;
        if (!adClose_) adClose_ = SceneManager::FindObject("AdCloseButton");
        if (BotSenses::Shown(adClose_.Get())) {
            controls_.Click("AdCloseButton");
            return;
        }
    }

    const int scene = ActiveScene();
    if (scene == 0) Menu();
    if (scene == 1) House();
}

void AutoplayBot::Menu() {
    // Forgetting the player makes House treat the next one it sees as a new house.
    player_.Reset();
    if (exitSeen_ || leaveAtMenu_) {
        Log::Info(exitSeen_ ? "BOT: the credits are over" : "BOT: back at the menu after the game was lost");
        finished_ = true;
        engine::core::Application::Quit(0);
        return;
    }
    switch (general::MenuStateManager::Current()) {
    case MenuState::Main:
        Press("StartButton");
        break;
    case MenuState::ChooseMode: {
        const int mode = general::SettingsManager::GetDifficulty();
        Press(mode == 0 ? "TrainingButton" : mode == 2 ? "HardcoreButton" : "NormalButton");
        break;
    }
    case MenuState::Settings:
        Press("SettingsBackButton");
        break;
    case MenuState::Loading:
        break;
    }
}

// Resets what belongs to one house. died_ and retriesUsed_ are left alone, so the forced death
// happens at most once in a run and the retries are counted over all houses.
void AutoplayBot::NewHouse(player::Player& player) {
    player_ = &player;
    monster_ = SceneManager::FindObjectOfType<vesk::Vesk>();
    next_ = 0;
    deaths_ = 0;
    dying_ = false;
    hiding_ = false;
    hider_.Reset();
    hider_.SetSpeedRatio(general::SettingsManager::GetDifficulty() == 2 ? kHardcorePace : kNormalPace);
    runner_.RecordPoses(route_);
    doors_.FindLeaves();
    if (!route_.empty()) runner_.Begin(route_[0]);
    progressAt_ = Time::time();
    // Taken over directly, so the state a house starts in is not reported to StateChanged.
    state_ = GameStateManager::Current();
    stateAt_ = Time::unscaledTime();
    Log::Info("BOT: a new house, " + std::to_string(route_.size()) + " steps to the front door");
}

void AutoplayBot::StateChanged(GameState from, GameState to) {
    stateAt_ = Time::unscaledTime();
    dayRead_ = false;
    if (from == GameState::Main) {
        walker_.Stop(controls_);
        runner_.Interrupt();
    }
    if (to == GameState::Killed) {
        ++deaths_;
        // dying_ tells a death the bot was seeking from any other; only the former uses up the
        // forced death.
        if (dying_) died_ = true;
        dying_ = false;
        hider_.Reset();
        Log::Info("BOT: killed on day " + std::to_string(deaths_));
    }
    if (to == GameState::Exit) exitSeen_ = true;
    if (to == GameState::Hint) askHint_ = false;
    // Time outside free play counts towards the stuck limit, so at least half of the limit is
    // granted on return. With a limit of 120 s, last progress at 300 and a return at 500,
    // progressAt_ becomes 440 and 60 s remain.
    if (to == GameState::Main)
        progressAt_ = std::max(progressAt_, static_cast<float>(Time::time()) - options_.stuckSeconds * 0.5f);
}

void AutoplayBot::House() {
    player::Player* player = player::Player::get();
    if (!player) return;
    if (player_.Get() != player) NewHouse(*player);
    const GameState state = GameStateManager::Current();
    if (state != state_) {
        StateChanged(state_, state);
        state_ = state;
    }
    const float inState = Time::unscaledTime() - stateAt_;
    if (state != GameState::Main) walker_.Stop(controls_);
    switch (state) {
    case GameState::Main:
        FreePlay();
        break;
    case GameState::Hide:
        hider_.TickHidden(controls_, BotSenses::Monster(monster_.Get()));
        break;
    case GameState::BathroomValve:
        runner_.TickValveCloseUp(controls_);
        break;
    case GameState::VideoHint:
        Press("VideoCloseButton");
        break;
    case GameState::InventoryCloseUp:
        Press("CloseUpCloseButton");
        break;
    case GameState::Pause:
        Press("ResumeButton");
        break;
    case GameState::Hint:
        if (inState > 2.5f) Press("HintBackButton");
        break;
    case GameState::Killed:
        DeathScreen();
        break;
    case GameState::OpenEyes:
        // The new day's label over the waking view.
        if (!dayRead_ && inState > 0.8f) {
            // Set before the lookup, so a missing label is not searched for again on every tick.
            dayRead_ = true;
            if (const auto* label = SceneManager::FindObject("OpenEyesDayText"))
                if (const auto* text = label->GetComponentInChildren<engine::ui::Text>();
                    text && !text->text.empty())
                    Log::Info("BOT: woke up to " + text->text);
        }
        break;
    default:
        break; // cut-scenes: the intro, the crawl, the ritual, the ending
    }
}

// Day 1 is the time before the first death, so dieOnDay 3 waits for two deaths and 0 never
// matches. On day 1 the bot must also be past the kitchen key step; later days have no such
// condition.
bool AutoplayBot::WantsToDie(const MonsterSense& monster) const {
    return options_.dieOnDay == deaths_ + 1 && !died_ && monster.present &&
           (deaths_ > 0 || next_ > wakeStep_);
}

void AutoplayBot::FreePlay() {
    // Hiding, and waiting after the last step, use up this time too.
    if (Time::time() - progressAt_ > options_.stuckSeconds) {
        GiveUp("no step finished for " + std::to_string(static_cast<int>(options_.stuckSeconds)) + " s at '" +
               runner_.step().Describe() + "'");
        return;
    }
    const MonsterSense monster = BotSenses::Monster(monster_.Get());

    // The forced death: straight to wherever the monster is.
    if (WantsToDie(monster) && !controls_.dragging()) {
        if (!dying_) {
            Log::Info("BOT: walking into the monster");
            if (const auto* inventory = objects::InventoryManager::get();
                inventory && inventory->StateIs(objects::InventoryState::Visible))
                controls_.Tap(Key::Tab);
            runner_.Interrupt();
        }
        dying_ = true;
        const glm::vec3 at = monster_ ? monster_->transform().position() : monster.position;
        // The monster moves, so the goal is renewed, but once a second rather than on every tick.
        if (Time::time() >= dieReplanAt_) {
            walker_.Go(at, 0.3f);
            dieReplanAt_ = Time::time() + 1.0f;
        }
        walker_.Tick(controls_);
        return;
    }

    // Survival comes first, but not in the middle of a drag (the view cannot turn with the panel out).
    if (!controls_.dragging()) {
        // While this returns true the hider has the walker; the return below keeps the runner from
        // steering it in the same tick.
        const bool hiding = hider_.TickFree(controls_, walker_, monster);
        if (hiding && !hiding_) {
            if (const auto* inventory = objects::InventoryManager::get();
                inventory && inventory->StateIs(objects::InventoryState::Visible))
                controls_.Tap(Key::Tab);
            runner_.Interrupt();
        }
        hiding_ = hiding;
        if (hiding) return;
    }

    // After a lost game: one look at the hint, to see where the last try got to.
    if (askHint_) {
        if (!hintButton_) hintButton_ = SceneManager::FindObject("HintButton");
        if (BotSenses::Shown(hintButton_.Get())) Press("HintButton");
    }

    // retryAt_ holds back only the route; the forced death and hiding above still run during the
    // pause.
    if (next_ >= route_.size() || Time::time() < retryAt_) return;
    const BotStepRunner::Result result = runner_.Tick(controls_, walker_, map_);
    if (result == BotStepRunner::Result::Done) {
        Log::Info("BOT: " + route_[next_].Describe());
        progressAt_ = Time::time();
        if (++next_ < route_.size()) runner_.Begin(route_[next_]);
    } else if (result == BotStepRunner::Result::Failed) {
        Log::Warning("BOT: could not " + runner_.failure());
        walker_.Stop(controls_);
        retryAt_ = static_cast<float>(Time::time()) + kRetryPause;
        // With retryFrom 4, a failed step 7 starts again at step 4; a negative value repeats the
        // step itself. progressAt_ is not moved here, so a step that keeps failing in place ends
        // in GiveUp.
        const int back = route_[next_].retryFrom;
        if (back >= 0) next_ = static_cast<size_t>(back);
        runner_.Begin(route_[next_]);
    }
}

void AutoplayBot::DeathScreen() {
    const player::Player* player = player_.Get();
    if (!player || player->lives > 0) return; // the next day comes by itself
    if (Time::unscaledTime() - stateAt_ < kGameOverPause) return;
    if (retriesUsed_ < options_.retries) {
        if (!controls_.Click("KilledRetryButton")) {
            ++retriesUsed_;
            askHint_ = true;
            // A start time in the future: the elapsed time begins at -10, so with the 3 s pause 13
            // s pass before the next click, unless a state change sets stateAt_ first.
            stateAt_ = Time::unscaledTime() + 10.0f;
            Log::Info("BOT: game over, trying again");
        }
        return;
    }
    if (!controls_.Click("KilledMenuButton")) {
        // Makes Menu end the run with exit code 0 as soon as the menu scene is active.
        leaveAtMenu_ = true;
        stateAt_ = Time::unscaledTime() + 10.0f;
        Log::Info("BOT: game over");
    }
}

} // namespace scripts::bot
