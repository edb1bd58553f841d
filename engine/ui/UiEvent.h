#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiMethodRegistry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {

/// An event of a UI widget (a button's click, a slider's new value) with two kinds of listeners:
/// methods bound on target components ("MainScreen.OnStartClick", as scene files write them) and
/// callbacks added by code. Bound methods run first, in the order bound, then callbacks in the order
/// added. A copy (Instantiate) keeps the bound methods (whose targets the copier may point at the
/// copied tree through mutableBoundCalls) and drops the callbacks, which belong to the code that added them.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Invoker = UiMethodRegistry::Method<Args...>;

    /// A method bound on a target component.
    struct BoundCall {
        engine::core::Ref<engine::core::Component> target;
        /// "Class.Method", for messages.
        std::string method;
        Invoker invoke;
    };

    UiEvent() = default;
    UiEvent(const UiEvent& other) : bound_(other.bound_) {}
    UiEvent& operator=(const UiEvent& other) {
        bound_ = other.bound_;
        listeners_.clear();
        return *this;
    }

    /// Adds a callback; returns its id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes every callback (bound methods stay).
    void RemoveAllListeners() { listeners_.clear(); }

    /// Binds "Class.Method", registered in UiMethodRegistry with this event's signature, on the first
    /// component of that class on `target`. Returns what is wrong when the method is not registered or
    /// the object has no such component.
    std::optional<std::string> AddMethodListener(engine::core::GameObject& target, std::string_view binding) {
        const Invoker* invoke = UiMethodRegistry::Find<Args...>(binding);
        if (!invoke) return "no UI method " + std::string(binding);
        const std::string className(binding.substr(0, binding.find('.')));
        engine::core::Component* component = FindByClass(target, className);
        if (!component) return target.GetName() + " has no " + className;
        AddCall(*component, std::string(binding), *invoke);
        return std::nullopt;
    }
    /// Binds any invoker on `target` (scene loaders with their own method tables); `method` names it.
    void AddCall(engine::core::Component& target, std::string method, Invoker invoke) {
        bound_.push_back(
            {engine::core::Ref<engine::core::Component>(&target), std::move(method), std::move(invoke)});
    }
    const std::vector<BoundCall>& boundCalls() const { return bound_; }
    std::vector<BoundCall>& mutableBoundCalls() { return bound_; }

    /// Number of bound methods and callbacks.
    int listenerCount() const { return static_cast<int>(bound_.size() + listeners_.size()); }

    /// Calls bound methods whose target still exists and is not being destroyed, then every callback;
    /// listeners added or removed meanwhile take effect from the next call.
    void Invoke(Args... args) const {
        const auto bound = bound_;
        for (const BoundCall& b : bound)
            if (b.target.IsAlive()) b.invoke(*b.target.Get(), args...);
        const auto listeners = listeners_;
        for (const Entry& e : listeners)
            e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };

    static engine::core::Component* FindByClass(const engine::core::GameObject& object,
                                                const std::string& name) {
        for (const auto& c : object.components())
            if (!c->IsDestroyRequested() && c->ClassName() == name) return c.get();
        return nullptr;
    }

    std::vector<BoundCall> bound_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine::ui
