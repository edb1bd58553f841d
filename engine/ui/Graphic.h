#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

/// Base of what the UI draws on a RectTransform (images, raw images, texts). A graphic that is a raycast
/// target catches pointers over its rectangle, and so covers whatever lies below it.
class Graphic : public engine::core::Component {
public:
    /// Straight RGBA 0..1; alpha is further multiplied by the canvas groups above.
    glm::vec4 color{1.0f};
    /// Catches pointer events over its rectangle.
    bool raycastTarget = true;
    /// Multiplier of `color` set at run time by the widget this graphic shows (a button's hover and press
    /// tint); white when nothing drives it.
    glm::vec4 tint{1.0f};
};

} // namespace engine::ui
