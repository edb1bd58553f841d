#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::data {

/// A list of calls made when something happens (a button is clicked): methods of components bound by name
/// in a scene file, and listeners added in code. Copies keep the calls; Instantiate points bound targets
/// inside the copied tree at their copies.
class Event {
public:
    /// Makes a bound call on its target.
    using Invoker = std::function<void(engine::core::Component& target)>;

    /// One entry: a bound method (target and invoke set) or a listener added in code (listener set).
    struct Call {
        engine::core::Ref<engine::core::Component> target;
        /// "Class.Method" as the file bound it; empty for a listener.
        std::string method;
        Invoker invoke;
        std::function<void()> listener;
    };

    /// Makes every call in order: bound methods whose target still exists and is not being destroyed, and
    /// listeners. Calls added or removed while it runs take effect from the next Invoke.
    void Invoke() const;
    /// Binds `invoke` on `target`; `method` names it in messages ("MainScreen.OnModeClick").
    void AddCall(engine::core::Component& target, std::string method, Invoker invoke);
    /// Adds a callback of code; copies of the event keep it.
    void AddListener(std::function<void()> listener);
    /// Forgets every call.
    void Clear() { calls_.clear(); }

    /// The calls in the order they are made.
    const std::vector<Call>& calls() const { return calls_; }
    /// The calls, for copiers that point targets at copied objects.
    std::vector<Call>& mutableCalls() { return calls_; }

private:
    std::vector<Call> calls_;
};

} // namespace engine::data
