#pragma once

namespace scripts::general {

/// Registers how the game's two scenes are built: 0 the menu, 1 the house.
void RegisterGameScenes();

} // namespace scripts::general
