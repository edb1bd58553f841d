/*
 * Keeps a process-wide list of enabled canvases and turns the screen size into pixels per canvas
 * unit.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
std::vector<Canvas*>& Enabled() {
    // Function-local, so it exists as soon as the first canvas enables itself, whatever the static
    // initialisation order.
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return Enabled();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    const glm::vec2 ref = glm::max(reference, glm::vec2(1.0f));
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(std::max(screen.x, 1.0f) / ref.x);
    const float logH = std::log2(std::max(screen.y, 1.0f) / ref.y);
    // Blending logarithms keeps opposite ratios balanced: 3840x540 against 1920x1080 gives logs 1
    // and -1, so match 0.5 yields 2^0 = 1, where averaging the ratios would give 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0.0f ? constantScale : 1.0f;
    return ScaleFor(RectTransform::canvasSize(), referenceResolution, matchWidthOrHeight);
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

} // namespace engine::ui
