#pragma once

#include "engine/core/Object.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotDoors.h"
#include "game/bot/BotHider.h"
#include "game/bot/BotHouseMap.h"
#include "game/bot/BotOptions.h"
#include "game/bot/BotStepRunner.h"
#include "game/bot/BotWalker.h"
#include "game/core/GameState.h"

#include <string>
#include <vector>

namespace engine::core {
class GameObject;
}
namespace scripts::player {
class Player;
}
namespace scripts::vesk {
class Vesk;
}

namespace scripts::bot {

/// The built-in player of `tarvix --autoplay`. From the menu (the mode the stored difficulty names) through
/// the intro and the whole puzzle chain to the credits, it plays through the real input: menu and HUD
/// buttons by pointer presses, W/A/S/D and mouse look along navigation paths, E on what is in the
/// crosshair, drags of inventory slots onto locks. It knows the walkthrough (where each thing is, the
/// answers the clues show) and what a player sees and hears, never a puzzle's inner state. It hides from the
/// monster, and after a death it carries on the next day. The run ends at the menu after the credits (or
/// after a game over), exit code 5 when it made no progress for too long.
class AutoplayBot {
public:
    /// The exit code of a run the bot gave up.
    static constexpr int kStuckExitCode = 5;

    explicit AutoplayBot(BotOptions options);

    /// Once a frame, before the frame's input is read.
    void Tick();

private:
    void Menu();
    void House();
    void NewHouse(player::Player& player);
    void StateChanged(general::GameState from, general::GameState to);
    void FreePlay();
    void DeathScreen();
    /// Whether the bot should be walking into the monster now (the forced death of the options).
    bool WantsToDie(const MonsterSense& monster) const;
    /// Presses a UI button at most every half second of real time.
    void Press(const std::string& button);
    void GiveUp(const std::string& why);

    BotOptions options_;
    BotControls controls_;
    BotWalker walker_;
    BotHider hider_;
    BotStepRunner runner_;
    BotHouseMap map_;
    BotDoors doors_;
    std::vector<BotStep> route_;
    size_t next_ = 0;
    /// The route's step that wakes the monster on the first day (the first kitchen door).
    size_t wakeStep_ = 0;

    engine::core::Ref<player::Player> player_;
    engine::core::Ref<vesk::Vesk> monster_;
    engine::core::Ref<engine::core::GameObject> adClose_;
    engine::core::Ref<engine::core::GameObject> hintButton_;
    general::GameState state_ = general::GameState::Menu;
    float stateAt_ = 0.0f;
    float pressAt_ = -1.0f;
    float adCheckAt_ = 0.0f;
    float progressAt_ = 0.0f;
    float dieReplanAt_ = 0.0f;
    float retryAt_ = 0.0f;
    int deaths_ = 0;
    int retriesUsed_ = 0;
    bool died_ = false;
    bool dayRead_ = false;
    bool dying_ = false;
    bool hiding_ = false;
    bool askHint_ = false;
    bool exitSeen_ = false;
    bool leaveAtMenu_ = false;
    bool finished_ = false;
};

} // namespace scripts::bot
