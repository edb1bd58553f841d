/*
 * A timer that renews itself plays the player's heartbeat, paced and scaled by the game state and
 * the player's distanceToVesk, until no player is left.
 */
#include "game/monster/HeartBeat.h"

#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"

#include <algorithm>

namespace scripts::vesk {

using general::GameState;
using general::GameStateManager;

namespace {

float DistanceToVesk() {
    const player::Player* player = player::Player::get();
    return player ? player->distanceToVesk : 500.0f;
}

} // namespace

float HeartBeat::CalculateDelay() {
    if (GameStateManager::NowIs(GameState::Ritual)) return 0.5f;
    // Up to 7.5 m the delay stays at 0.5 s and from 15 m at 1 s; 12 m gives 0.8 s.
    return std::clamp(DistanceToVesk() / 15.0f, 0.5f, 1.0f);
}

float HeartBeat::CalculateVolume() {
    float base = 0.2f;
    if (GameStateManager::NowIs(GameState::Ritual))
        base = 0.9f;
    else if (DistanceToVesk() < 10.0f)
        base = 0.4f;
    // At 9 m the delay is 0.6 s, so the volume is 0.4 / 0.6, about 0.67.
    return base / CalculateDelay();
}

void HeartBeat::DoBeat() {
    util::Utils::Delayed(CalculateDelay(), [] {
        // The beats end with the player's body (the scene's delays die with it as well).
        if (!player::Player::get()) return;
        audio::AudioManager::PlayHeartBeat(CalculateVolume());
        DoBeat();
    });
}

} // namespace scripts::vesk
