#pragma once

namespace scripts::general {
struct HouseBuild;
}

namespace scripts::history {

/// The cut-scene camera (with its ears) and its manager, the death screen and the wake-up overlay.
void BuildCutScenes(general::HouseBuild& build);

} // namespace scripts::history
