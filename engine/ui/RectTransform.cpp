/*
 * Computes where a rectangle lies from its anchors, pivot, offset, turn and scale, with no cached
 * results. ComputeLayout climbs to the root, takes RootLayout there, and applies LayoutIn once per
 * level on the way back down, multiplying the matrices into one that leads to canvas space. The
 * screen queries then add the canvas scale and the y flip, and ScreenToLocalPoint inverts that
 * whole chain. The screen size is the one value shared by all rectangles.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {
namespace {
// Held in screen pixels; a root Canvas divides it by its scale factor to get canvas units.
glm::vec2 canvas{1280.0f, 720.0f};

Rect AroundPivot(glm::vec2 size, glm::vec2 pivot) {
    // Size (100, 40) with pivot (0.5, 0) gives (-50, 0) to (50, 40), which keeps the pivot at the
    // origin.
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

Rect Bounds(const std::array<glm::vec2, 4>& corners) {
    Rect r{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

std::array<glm::vec2, 4> Corners(const Rect& rect, const glm::mat3& m) {
    const auto at = [&m](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    return {at(rect.min.x, rect.min.y), at(rect.min.x, rect.max.y), at(rect.max.x, rect.max.y),
            at(rect.max.x, rect.min.y)};
}

Canvas* EnabledCanvas(const engine::core::GameObject& go) {
    Canvas* c = go.GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}
} // namespace

glm::vec2 RectTransform::canvasSize() {
    return canvas;
}
void RectTransform::SetCanvasSize(glm::vec2 size) {
    canvas = glm::max(size, glm::vec2(1.0f));
}

RectTransform* RectTransform::parentRect() const {
    const engine::core::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    const RectTransform* top = this;
    // The climb ends at the first parent without a RectTransform, and a Canvas on a nested
    // rectangle is passed over.
    while (RectTransform* up = top->parentRect())
        top = up;
    return EnabledCanvas(top->gameObject());
}

float RectTransform::canvasScale() const {
    const Canvas* c = rootCanvas();
    return c ? c->scaleFactor() : 1.0f;
}

glm::vec2 RectTransform::parentSize() const {
    if (const RectTransform* parent = parentRect()) return parent->size();
    return canvasSize();
}

glm::vec2 RectTransform::size() const {
    if (!parentRect())
        if (const Canvas* c = EnabledCanvas(gameObject())) return canvasSize() / c->scaleFactor();
    // In a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give a width of 380.
    return parentSize() * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const int i = static_cast<int>(axis);
    // This solves the formula in size() for sizeDelta: a width of 300 over a 400 wide anchor span
    // stores -100. A root with an enabled Canvas ignores sizeDelta, so its size does not change.
    sizeDelta[i] = newSize - parentSize()[i] * (anchorMax[i] - anchorMin[i]);
}

Rect RectTransform::rect() const {
    return AroundPivot(size(), pivot);
}

float RectTransform::rotation() const {
    const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

glm::vec2 RectTransform::scale() const {
    return glm::vec2(transform().localScale());
}

glm::mat3 RectTransform::LocalToParentMatrix(const Rect& parent) const {
    // The pivot picks a point between the anchors: with a parent from -400 to 400, anchors 0 and 1
    // and a pivot of 0.25, the reference is -200. Starting from parent.min matters because the
    // parent's origin is its own pivot, not its corner.
    const glm::vec2 reference = parent.min + parent.size() * glm::mix(anchorMin, anchorMax, pivot);
    const glm::vec2 position = reference + anchoredPosition;
    // The turn's cosine and sine straight from where it sends the x axis: no trigonometry per rectangle.
    const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float length = std::hypot(x.x, x.y);
    // A rotation that points the x axis straight along z leaves no direction in the plane; it
    // counts as no turn, which avoids dividing by zero.
    const float c = length > 0.0f ? x.x / length : 1.0f;
    const float s = length > 0.0f ? x.y / length : 0.0f;
    const glm::vec2 k = scale();
    // Columns are the scaled and turned x axis, the same for y, and the pivot's place in the
    // parent. Points are scaled first, then turned, both about the pivot.
    return glm::mat3(glm::vec3(c * k.x, s * k.x, 0.0f), glm::vec3(-s * k.y, c * k.y, 0.0f),
                     glm::vec3(position, 1.0f));
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
    const glm::vec2 ownSize = parent.rect.size() * (anchorMax - anchorMin) + sizeDelta;
    return {AroundPivot(ownSize, pivot), parent.toCanvas * LocalToParentMatrix(parent.rect)};
}

RectTransform::Layout RectTransform::RootLayout() const {
    if (const Canvas* c = EnabledCanvas(gameObject())) {
        const glm::vec2 ownSize = canvasSize() / c->scaleFactor();
        glm::mat3 toCanvas(1.0f);
        // Moving the pivot by its own share of the size puts the bottom-left corner at the canvas
        // origin. Anchors, turn and scale of the root are not applied here.
        toCanvas[2] = glm::vec3(pivot * ownSize, 1.0f);
        return {AroundPivot(ownSize, pivot), toCanvas};
    }
    return LayoutIn({Rect{glm::vec2(0.0f), canvasSize()}, glm::mat3(1.0f)});
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    if (const RectTransform* parent = parentRect()) return LayoutIn(parent->ComputeLayout());
    return RootLayout();
}

glm::mat3 RectTransform::CanvasToScreenMatrix(float scale) {
    // The flip keeps canvas y = 0 at the bottom of the screen: at scale 2 on a 720 pixel high
    // screen, canvas point (10, 20) lands on pixel (20, 680).
    return glm::mat3(glm::vec3(scale, 0.0f, 0.0f), glm::vec3(0.0f, -scale, 0.0f),
                     glm::vec3(0.0f, canvasSize().y, 1.0f));
}

glm::mat3 RectTransform::localToScreenMatrix() const {
    return CanvasToScreenMatrix(canvasScale()) * ComputeLayout().toCanvas;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const Layout layout = ComputeLayout();
    return Corners(layout.rect, CanvasToScreenMatrix(canvasScale()) * layout.toCanvas);
}

Rect RectTransform::canvasRect() const {
    const Layout layout = ComputeLayout();
    return Bounds(Corners(layout.rect, layout.toCanvas));
}

Rect RectTransform::screenRect() const {
    return Bounds(GetWorldCorners());
}

glm::vec2 RectTransform::screenCenter() const {
    const Layout layout = ComputeLayout();
    return glm::vec2(CanvasToScreenMatrix(canvasScale()) * layout.toCanvas *
                     glm::vec3(layout.rect.center(), 1.0f));
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
    const glm::mat3 m = localToScreenMatrix();
    // A zero scale on this rectangle or one above it makes the matrix impossible to invert.
    // Infinity marks that case: callers can test for it with isfinite, and Contains rejects it.
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::vec2(std::numeric_limits<float>::infinity());
    return glm::vec2(glm::inverse(m) * glm::vec3(screenPoint, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return rect().Contains(ScreenToLocalPoint(screenPoint));
}

} // namespace engine::ui
