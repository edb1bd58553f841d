#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
/// callbacks added by code, and methods bound by name ("MainScreen.OnStartClick") on a target object,
/// as scene files write them. Bound methods run first, in the order bound, then callbacks in the order
/// added. A copy (Instantiate) keeps the bound methods and drops the callbacks, which belong to the code
/// that added them.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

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

    /// Binds "Class.Method" on `target`: when the event fires, the first component of that class on the
    /// target is called. Returns an error when no such method is registered with this event's signature.
    std::optional<std::string> AddMethodListener(engine::core::GameObject& target, std::string_view binding) {
        const auto* method = UiMethodRegistry::Find<Args...>(binding);
        if (!method) return "no UI method " + std::string(binding);
        const size_t dot = binding.find('.');
        bound_.push_back({engine::core::Ref<engine::core::GameObject>(&target),
                          std::string(binding.substr(0, dot)), std::string(binding), *method});
        return std::nullopt;
    }

    /// Number of bound methods and callbacks.
    int listenerCount() const { return static_cast<int>(bound_.size() + listeners_.size()); }

    /// Calls every listener; listeners added or removed meanwhile take effect from the next call.
    void Invoke(Args... args) const {
        const auto bound = bound_;
        for (const Bound& b : bound) {
            engine::core::GameObject* target = b.target.Get();
            engine::core::Component* component = target ? FindByClass(*target, b.className) : nullptr;
            if (!component) {
                engine::core::Log::Warning(
                    "UI: " + b.binding + " has no " +
                    (target ? b.className + " on " + target->GetName() : "target object"));
                continue;
            }
            b.method(*component, args...);
        }
        const auto listeners = listeners_;
        for (const Entry& e : listeners)
            e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    struct Bound {
        engine::core::Ref<engine::core::GameObject> target;
        std::string className;
        std::string binding;
        UiMethodRegistry::Method<Args...> method;
    };

    static engine::core::Component* FindByClass(const engine::core::GameObject& object,
                                                const std::string& name) {
        for (const auto& c : object.components())
            if (!c->IsDestroyRequested() && c->ClassName() == name) return c.get();
        return nullptr;
    }

    std::vector<Bound> bound_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine::ui
