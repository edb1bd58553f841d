#pragma once

#include <string>

namespace engine::core {
class Scene;
}

namespace scripts::general {

/// Builds the house (scene 1) from content/house/layout.json: the structure, the player, the puzzles, the
/// monster, the on-screen layers and, last of the game-state listeners, the intro. Answers false (with a
/// log line naming the file) when the layout cannot be read.
bool BuildHouseScene(engine::core::Scene& scene);
/// Where the layout is read from (TARVIX_CONTENT, else the source tree's content/).
std::string HouseLayoutPath();

} // namespace scripts::general
