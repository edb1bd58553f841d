/*
 * Turns pointer positions into a value and the value into anchors of the fill and handle. A press
 * or drag runs through SetFromPointer, SetNormalizedValue and SetValue to Set, the one place that
 * stores the value, moves the parts and fires the event. A press on the handle changes nothing
 * yet: it only records an offset that later drags subtract.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::Awake() {
    // Has to run before Selectable::Awake, which clears freshCopy_.
    if (freshCopy_) {
        if (!OwnsPart(fillRect.Get())) fillRect.Reset();
        if (!OwnsPart(handleRect.Get())) handleRect.Reset();
    }
    Selectable::Awake();
    // Brings the stored value into the range and places the parts, without telling listeners.
    Set(value_, false);
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // An empty range would divide by zero. A range running backwards works: from 10 to 0, the
    // value 2 gives (2 - 10) / -10 = 0.8.
    return std::abs(range) < 1e-9f ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * normalized);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float next = std::clamp(v, lo, hi);
    if (wholeNumbers) next = std::round(next);
    // Compared after clamping and rounding, so with wholeNumbers a move from 3 to 3.2 fires
    // nothing. The value is stored before the event, so listeners that read value() see the new
    // one.
    const bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = glm::vec2(0.0f);
        fillRect->anchorMax = glm::vec2(1.0f);
        // Only the end away from the start moves. At n = 0.25 a reversed fill spans 0.75 to 1, a
        // normal one 0 to 0.25.
        if (reversed)
            fillRect->anchorMin[axis] = 1.0f - n;
        else
            fillRect->anchorMax[axis] = n;
    }
    if (handleRect) {
        handleRect->anchorMin = glm::vec2(0.0f);
        handleRect->anchorMax = glm::vec2(1.0f);
        // Equal anchors along the axis make the handle a point there, while across it the handle
        // stretches with its parent.
        handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reversed ? 1.0f - n : n;
    }
}

const RectTransform& Slider::SlideArea() const {
    // The parts are anchored in their parent's rectangle, so pointer positions must be measured in
    // that same rectangle. The handle's parent wins over the fill's.
    const RectTransform* part = handleRect ? handleRect.Get() : fillRect.Get();
    if (part)
        if (const RectTransform* area = part->parentRect()) return *area;
    return *gameObject().GetComponent<RectTransform>();
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    if (!gameObject().GetComponent<RectTransform>()) return;
    const RectTransform& area = SlideArea();
    const Rect r = area.rect();
    const glm::vec2 local = area.ScreenToLocalPoint(screenPoint) - grabOffset_;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float length = r.size()[axis];
    if (length <= 0.0f || !std::isfinite(local[axis])) return;
    // In an area from -100 to 100, a local 50 gives (50 + 100) / 200 = 0.75, or 0.25 when
    // reversed.
    float n = std::clamp((local[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    if (reversed) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // The handle follows the finger from its first movement.
    data.useDragThreshold = false;
    grabOffset_ = glm::vec2(0.0f);
    if (handleRect && handleRect->ContainsScreenPoint(data.position)) {
        const RectTransform& area = SlideArea();
        // Pressing 6 units right of the handle's centre stores 6, so the first drag computes the
        // centre's position and not the finger's. A press elsewhere keeps the offset at zero and
        // jumps to the pointer.
        grabOffset_ =
            area.ScreenToLocalPoint(data.position) - area.ScreenToLocalPoint(handleRect->screenCenter());
    } else {
        SetFromPointer(data.position);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

} // namespace engine::ui
