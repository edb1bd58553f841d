#pragma once

namespace scripts::general {
struct HouseBuild;
}

namespace scripts::player {

/// Walking speed of the body (metres per second) and the mouse-look factor (degrees per axis unit: one
/// pixel of mouse motion turns the view 0.2 degrees at sensitivity 1).
inline constexpr float kWalkSpeed = 2.2f;
inline constexpr float kMouseLook = 2.0f;
/// The layer of what only the item close-up camera sees.
inline constexpr int kCloseUpLayer = 8;

/// The player's body at the layout's start pose: the capsule mover, Player, PlayerController and the
/// first-person camera (tagged MainCamera, with the listener) at eye height. The object "Player" under the
/// house's root; its camera is "PlayerCamera".
void BuildPlayer(general::HouseBuild& build);

} // namespace scripts::player
