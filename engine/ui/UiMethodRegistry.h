#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::ui {

/// Methods of components that UI events can call by name, so that a scene file can bind a button to
/// "MainScreen.OnStartClick". Entries are kept per signature: click events call methods taking nothing,
/// value events (sliders) methods taking a float. Process-wide, main thread only.
class UiMethodRegistry {
public:
    template <class... Args> using Method = std::function<void(engine::core::Component&, Args...)>;

    /// Registers `className.methodName` as a member function of T (the component's class name, as
    /// Component::ClassName() gives it). A second registration of the same name replaces the first.
    template <class T, class... Args>
    static void Register(const std::string& className, const std::string& methodName,
                         void (T::*method)(Args...)) {
        Table<Args...>()[className + "." + methodName] = [method](engine::core::Component& c, Args... args) {
            if (T* t = dynamic_cast<T*>(&c)) (t->*method)(args...);
        };
    }
    /// Registers `className.methodName` as any callable taking the component and the event's arguments.
    template <class... Args>
    static void RegisterFunction(const std::string& className, const std::string& methodName,
                                 Method<Args...> method) {
        Table<Args...>()[className + "." + methodName] = std::move(method);
    }
    /// The method bound to "Class.Method" with this signature, or nullptr when none is registered.
    template <class... Args> static const Method<Args...>* Find(std::string_view binding) {
        const auto& table = Table<Args...>();
        const auto it = table.find(std::string(binding));
        return it == table.end() ? nullptr : &it->second;
    }
    /// Forgets every method of this signature; for tests.
    template <class... Args> static void Clear() { Table<Args...>().clear(); }

private:
    template <class... Args> static std::map<std::string, Method<Args...>>& Table() {
        static std::map<std::string, Method<Args...>> table;
        return table;
    }
};

} // namespace engine::ui
