#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace scripts::general {

/// The house's game state: the bus every subsystem listens to.
enum class GameState : std::int32_t {
    Menu = 0,
    FirstTalking = 1,
    OpenEyes = 2,
    BathroomValve = 3,
    SleepRoomCrawl = 4,
    Ritual = 5,
    Exit = 6,
    Hide = 7,
    InventoryCloseUp = 8,
    Hint = 9,
    Killed = 10,
    Pause = 11,
    VideoHint = 12,
    Main = 13,
};

/// The menu scene's screen.
enum class MenuState : std::int32_t {
    Main = 0,
    Settings = 1,
    ChooseMode = 2,
    Loading = 3,
};

/// The state's name as the trace and scripts write it ("FirstTalking").
std::string_view ToString(GameState state);
std::string_view ToString(MenuState state);
/// The state of that name, or none.
std::optional<GameState> ParseGameState(std::string_view name);

} // namespace scripts::general
