#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace engine::ui {

/// A text label of the UI.
class Text : public engine::core::Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    /// Font size in canvas pixels.
    float fontSize = 32.0f;
};

} // namespace engine::ui
