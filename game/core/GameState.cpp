/*
 * Translates the state enums into the names used by the trace and scripts, and game state names
 * back. The tables are indexed by enum value, so their order must match the enum declarations.
 */
#include "game/core/GameState.h"

#include <array>

namespace scripts::general {
namespace {
constexpr std::array<std::string_view, 14> kGameStateNames = {
    "Menu",  "FirstTalking",     "OpenEyes", "BathroomValve", "SleepRoomCrawl", "Ritual",    "Exit",
    "Hide",  "InventoryCloseUp", "Hint",     "Killed",        "Pause",          "VideoHint", "Main",
};
constexpr std::array<std::string_view, 4> kMenuStateNames = {"Main", "Settings", "ChooseMode", "Loading"};
} // namespace

std::string_view ToString(GameState state) {
    // A negative value becomes a huge size_t, so one comparison covers both ends: -1 and 14 both
    // give "Unknown".
    const auto i = static_cast<size_t>(state);
    return i < kGameStateNames.size() ? kGameStateNames[i] : "Unknown";
}

std::string_view ToString(MenuState state) {
    const auto i = static_cast<size_t>(state);
    return i < kMenuStateNames.size() ? kMenuStateNames[i] : "Unknown";
}

std::optional<GameState> ParseGameState(std::string_view name) {
    // The match is exact, including case: "Menu" gives state 0, "menu" gives none.
    for (size_t i = 0; i < kGameStateNames.size(); ++i)
        if (kGameStateNames[i] == name) return static_cast<GameState>(i);
    return std::nullopt;
}

} // namespace scripts::general
