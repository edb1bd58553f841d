#pragma once

namespace scripts::general {
struct HouseBuild;
}

namespace scripts::objects {

/// Puts the house's doors, locks, pads, valves, levers, the altar and the exit into the scene from the
/// level layout, wired to each other as the puzzle chain needs them.
void BuildPuzzles(general::HouseBuild& build);
/// The references that need objects other builders make (the exit key the items lay); run after them all.
void WirePuzzles(general::HouseBuild& build);

} // namespace scripts::objects
