#pragma once

#include "engine/input/Input.h"
#include "engine/input/Script.h"

#include <glm/glm.hpp>

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine::core {
class GameObject;
}

namespace scripts::general {

/// The QA commands of scripts: teleport, face, goto, give, use and screenshot. They move the player's body
/// and camera directly (QA's shortcut), but `use` drags the item's slot through the real pointer path.
class QaCommands {
public:
    /// Runs one command; an error text names what went wrong.
    std::optional<std::string> Run(const engine::input::ScriptCommand& command);
    /// Feeds the pointer events of a drag in progress; call once a frame before input is read.
    void BeginFrame();
    bool busy() const { return !pending_.empty(); }

    /// A thing a script names: a shown object's name, else a component's class name (the first in scene
    /// order), else the analytics name of an item lying in the house, else a hidden object's name.
    static engine::core::GameObject* Resolve(const std::string& name);
    /// The error for a name that resolves to nothing, with the closest known names.
    static std::string UnknownName(const std::string& command, const std::string& name);
    /// The error for an unknown item name, with the closest item names (or all of them).
    static std::string UnknownItem(const std::string& command, const std::string& item);
    /// Where the thing is: the centre of its collider's bounds, else its position (where `use` drops).
    static glm::vec3 Centre(const engine::core::GameObject& object);
    /// Where `face` and `goto` look at it: an item lying in the house a quarter of its collider's height
    /// above the middle (a table top can cut through its middle), anything else at Centre.
    static glm::vec3 LookPoint(const engine::core::GameObject& object);

private:
    std::optional<std::string> Teleport(const engine::input::ScriptCommand& command);
    std::optional<std::string> Face(const std::string& name);
    std::optional<std::string> Goto(const std::string& name);
    std::optional<std::string> Give(const std::string& item);
    std::optional<std::string> Use(const std::string& item, const std::string& target);
    std::optional<std::string> Screenshot(const std::string& file);
    static void Look(const glm::vec3& target);

    struct Timed {
        int frame;
        std::function<void()> run;
    };
    std::deque<Timed> pending_;
    int frame_ = 0;
};

} // namespace scripts::general
