#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::ui {
namespace {
glm::vec2 canvas{1280.0f, 720.0f};
}

glm::vec2 RectTransform::canvasSize() { return canvas; }
void RectTransform::SetCanvasSize(glm::vec2 size) { canvas = glm::max(size, glm::vec2(1.0f)); }

glm::vec2 RectTransform::parentSize() const {
    const engine::core::Transform* parent = transform().parent();
    if (parent)
        if (const auto* rect = parent->gameObject().GetComponent<RectTransform>()) return rect->size();
    return canvasSize();
}

glm::vec2 RectTransform::size() const { return parentSize() * (anchorMax - anchorMin) + sizeDelta; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const int i = static_cast<int>(axis);
    sizeDelta[i] = newSize - parentSize()[i] * (anchorMax[i] - anchorMin[i]);
}

} // namespace engine::ui
