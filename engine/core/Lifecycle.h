#pragma once

namespace engine::core {

class Component;
class GameObject;

/// The engine's lifecycle rules in one place (private to engine/core).
class Lifecycle {
public:
    /// Awake (if not yet) and OnEnable (if enabled) for one component of an active object.
    static void Wake(Component& c);
    /// Wakes every component of `object` and of its active descendants, parent first.
    static void WakeTree(GameObject& object);
    /// OnDisable for every enabled component of `object` and its descendants that had OnEnable.
    static void SleepTree(GameObject& object);
    /// OnDisable (if enabled) and OnDestroy (if it woke) for one component, once.
    static void Retire(Component& c);
    static void RetireTree(GameObject& object);
};

} // namespace engine::core
