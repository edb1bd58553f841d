#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine::render {

/// Animation controller: named boolean parameters that choose which clip plays, and a playback speed.
class Animator : public engine::core::Component {
public:
    /// Sets a boolean parameter; unknown names are created.
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// A boolean parameter's value; false for a name never set.
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    /// Playback speed multiplier, >= 0.
    float speed = 1.0f;

private:
    std::map<std::string, bool> bools_;
};

} // namespace engine::render
