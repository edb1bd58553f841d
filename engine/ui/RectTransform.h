#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>

namespace engine::ui {

class Canvas;

/// A rectangle in the UI, placed by anchors in its parent's rectangle (units of the canvas).
/// Its size is the anchors' span of the parent plus `sizeDelta`; its pivot is the point it turns and scales
/// about, (0,0) bottom-left to (1,1) top-right. The object's Transform adds a turn (its local rotation about
/// z, counter-clockwise on screen) and a scale (its local scale x, y); its local position is not used.
/// Everything is computed from the current values on each query, so a resized window re-lays the UI at once.
///
/// Spaces: a rectangle's own space has its origin at the pivot, y up, canvas units. The canvas space has
/// its origin at the canvas's bottom-left corner, y up. The screen has its origin at the top-left, y down,
/// pixels; one canvas unit is `canvasScale()` pixels.
class RectTransform : public engine::core::Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// A laid-out rectangle: its own rectangle (around the pivot) and its own-space-to-canvas matrix.
    struct Layout {
        Rect rect;
        glm::mat3 toCanvas{1.0f};
    };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point, in canvas units.
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// Width and height in canvas units: the parent's size times the anchors' span, plus sizeDelta (a root
    /// Canvas always covers the whole screen).
    glm::vec2 size() const;
    /// Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The parent's rectangle size, or the canvas size when this is a root of the UI.
    glm::vec2 parentSize() const;

    /// The rectangle in its own space: around the pivot, y up, canvas units.
    Rect rect() const;
    /// Turn in degrees, counter-clockwise on screen, from the transform's local rotation about z.
    float rotation() const;
    /// Scale of the rectangle about its pivot, from the transform's local scale (x, y).
    glm::vec2 scale() const;

    /// The parent's RectTransform, or nullptr when this is a root of the UI.
    RectTransform* parentRect() const;
    /// The Canvas on the root of this UI tree, or nullptr when the root has no enabled Canvas.
    Canvas* rootCanvas() const;
    /// Screen pixels per canvas unit on this rectangle's canvas (1 without a Canvas).
    float canvasScale() const;

    /// Layout computed up the chain of parents.
    Layout ComputeLayout() const;
    /// Layout of this rectangle inside a parent laid out as `parent` (for walks that go down the tree).
    Layout LayoutIn(const Layout& parent) const;
    /// Layout of this rectangle as a root of the UI: a Canvas covers the screen, other rectangles are placed
    /// in the screen's rectangle at scale 1.
    Layout RootLayout() const;

    /// Own space to screen pixels.
    glm::mat3 localToScreenMatrix() const;
    /// Corners on the screen (pixels, top-left origin): the rectangle's bottom-left, top-left, top-right and
    /// bottom-right corners, turned and scaled as drawn.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    /// Bounds of the corners on the canvas (canvas units, y up).
    Rect canvasRect() const;
    /// Bounds of the corners on the screen (pixels; min is the top-left corner).
    Rect screenRect() const;
    /// The rectangle's centre on the screen, pixels.
    glm::vec2 screenCenter() const;
    /// A screen point (pixels) in this rectangle's own space.
    glm::vec2 ScreenToLocalPoint(glm::vec2 screenPoint) const;
    /// True when the screen point lies inside the rectangle as drawn (turn and scale honoured).
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    /// Canvas space to screen pixels on a canvas of scale `scale` (screen pixels per canvas unit).
    static glm::mat3 CanvasToScreenMatrix(float scale);

    /// Size of the screen, in pixels (the window or headless viewport size).
    static glm::vec2 canvasSize();
    /// Sets the screen size (each side at least 1 pixel); every rectangle follows on its next query.
    static void SetCanvasSize(glm::vec2 size);

private:
    glm::mat3 LocalToParentMatrix(const Rect& parent) const;
};

} // namespace engine::ui
