#pragma once

#include <functional>

namespace engine::platform {

/// One frame of the engine in its fixed order: poll input → UI pointer events → physics sync and trigger
/// events → Update → tweens → LateUpdate → render → end-of-frame routines and destruction (and a requested
/// scene load). Modules hook their work into the phases that are theirs.
class GameLoop {
public:
    enum class Phase { Input, UiEvents, Physics, Render, AfterFrame };

    /// Adds `system` to `phase`; systems of one phase run in the order added. Returns an id for Remove.
    static int AddSystem(Phase phase, std::function<void()> system);
    static void RemoveSystem(int id);
    /// Runs one frame that took `realDelta` seconds of real time (1/60 in headless runs).
    static void Step(float realDelta);
    /// Forgets every system; for shutdown and tests.
    static void Reset();
};

} // namespace engine::platform
