#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

/// An axis-aligned rectangle given by its two extreme corners. In a rectangle's own space and on the
/// canvas, y grows upwards (min is the bottom-left corner); on the screen, y grows downwards (min is the
/// top-left corner).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Inside or on the border.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// The common part of two rectangles (empty, with max < min, when they do not overlap).
    Rect Intersect(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

    bool operator==(const Rect&) const = default;
};

} // namespace engine::ui
