#pragma once

namespace scripts::general {
struct HouseBuild;
}

namespace scripts::history {

/// The house's story layers on the canvas: subtitles, the hint button and overlay, pause, the video
/// tutorial overlay, the ending and, last of the game-state listeners, the intro talk.
void BuildStoryHud(general::HouseBuild& build);

} // namespace scripts::history
