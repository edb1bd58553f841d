/*
 * Turns the position of one held pointer into a stick deflection. A press claims the stick by
 * storing its pointer id, and events of other pointers are ignored until that id is cleared. Press
 * and drag both go through Follow, which stores the deflection and moves the handle. Snapping
 * happens only when an axis is read, so the handle moves smoothly even when the reported values
 * jump.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

Joystick::Joystick(const Joystick& other)
    : Component(other), handleRange(other.handleRange), deadZone(other.deadZone),
      axisOptions(other.axisOptions), snapX(other.snapX), snapY(other.snapY), handle(other.handle),
      freshCopy_(true) {}

void Joystick::Awake() {
    if (freshCopy_ && !(handle && handle->transform().IsChildOf(transform()))) handle.Reset();
    freshCopy_ = false;
}

float Joystick::Snap(float value, bool horizontal) const {
    // A nonzero value also means input_ has a length, so the division for the angle below is never
    // by zero.
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    // Eight directions: the angle from straight up picks which axes are on.
    const float angle = glm::degrees(std::acos(glm::clamp(input_.y / glm::length(input_), -1.0f, 1.0f)));
    // Input (0.3, 0.9) lies about 18 degrees from straight up, so x reads 0 and y reads 1; at
    // (0.6, 0.6) the angle is 45 and both read 1.
    if (horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

float Joystick::Horizontal() const {
    return snapX ? Snap(input_.x, true) : input_.x;
}
float Joystick::Vertical() const {
    return snapY ? Snap(input_.y, false) : input_.y;
}

void Joystick::Follow(glm::vec2 screenPoint) {
    const RectTransform* base = gameObject().GetComponent<RectTransform>();
    if (!base) return;
    const Rect r = base->rect();
    const glm::vec2 half = r.size() * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const glm::vec2 local = base->ScreenToLocalPoint(screenPoint);
    // A base scaled to nothing yields an infinite point; the last deflection is kept then.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    glm::vec2 in = (local - r.center()) / half;
    if (axisOptions == AxisOptions::Horizontal) in.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) in.x = 0.0f;
    const float magnitude = glm::length(in);
    // The remainder is not rescaled: with a dead zone of 0.2, a deflection of 0.2 reads 0 and one
    // of 0.21 reads 0.21.
    if (magnitude <= deadZone)
        in = glm::vec2(0.0f);
    else if (magnitude > 1.0f)
        in /= magnitude;
    input_ = in;
    if (handle) handle->anchoredPosition = input_ * half * handleRange;
}

void Joystick::Release() {
    input_ = glm::vec2(0.0f);
    pointerId_ = -1;
    if (handle) handle->anchoredPosition = glm::vec2(0.0f);
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (held() || !CanvasGroup::InteractableInHierarchy(gameObject())) return;
    pointerId_ = data.pointerId;
    data.useDragThreshold = false;
    Follow(data.position);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (data.pointerId != pointerId_) return;
    // The group may be switched off in mid-drag. Releasing clears the id, so the finger must press
    // again to regain the stick.
    if (!CanvasGroup::InteractableInHierarchy(gameObject())) {
        Release();
        return;
    }
    Follow(data.position);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == pointerId_) Release();
}

void Joystick::OnDisable() {
    Release();
}

} // namespace engine::ui
