#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

/// A rectangle in the UI, placed by anchors in its parent's rectangle (pixels of the canvas).
/// Its size is the anchors' span of the parent plus `sizeDelta`; its pivot is the point it turns and scales
/// about, (0,0) bottom-left to (1,1) top-right.
class RectTransform : public engine::core::Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point, in pixels.
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// Width and height in pixels: the parent's size times the anchors' span, plus sizeDelta.
    glm::vec2 size() const;
    /// Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The parent's rectangle size, or the canvas size when this is a root of the UI.
    glm::vec2 parentSize() const;

    /// Size of the screen-space canvas, in pixels (the window or headless viewport size).
    static glm::vec2 canvasSize();
    static void SetCanvasSize(glm::vec2 size);
};

} // namespace engine::ui
