#pragma once

namespace engine::core {

/// Game time of the running frame. Scaled values stand still while the time scale is 0.
class Time {
public:
    /// Scaled seconds since the previous frame (delta × time scale).
    static float deltaTime();
    /// Real seconds since the previous frame.
    static float unscaledDeltaTime();
    /// Scaled seconds since start.
    static double time();
    /// Real seconds since start (in headless runs: frames / 60).
    static double unscaledTime();
    /// Number of the running frame: 1 in the first frame, 0 before any.
    static long long frameCount();
    /// Multiplier of game time, >= 0. 1 is normal speed, 0 stops scaled time.
    static float timeScale();
    static void SetTimeScale(float scale);

    /// Advances the clock by one frame of `realDelta` seconds (the main loop calls this first each frame).
    static void BeginFrame(float realDelta);
    /// Back to zero; for start-up and tests.
    static void Reset();
};

} // namespace engine::core
