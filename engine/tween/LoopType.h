#pragma once

namespace engine::tween {

/// How a looping tween or sequence starts each new loop.
enum class LoopType {
    /// Jump back to the start and play forward again.
    Restart,
    /// Play backwards on every second loop (back and forth).
    Yoyo,
};

} // namespace engine::tween
