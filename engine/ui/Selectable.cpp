/*
 * Counts the pointers pressed on and hovering over a widget, derives its state from those counts
 * and from whether it may be used, and writes the matching tint to the target graphic. The state
 * is not stored: pointer events, waking, disabling and the late update all call ApplyTint, which
 * works it out afresh through currentState.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

Selectable::Selectable(const Selectable& other)
    : Component(other), interactable(other.interactable), targetGraphic(other.targetGraphic),
      colors(other.colors), freshCopy_(true) {}

bool Selectable::OwnsPart(const engine::core::Component* part) const {
    return part && part->transform().IsChildOf(transform());
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableInHierarchy(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A held press that has left the widget shows Normal (down 1, inside 0) and turns Pressed
    // again on return.
    if (pointersDown_ > 0 && pointersInside_ > 0) return State::Pressed;
    if (pointersInside_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (IsInteractable()) ++pointersDown_;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    // Stops at 0, since a press made while not interactable was never counted but its release may
    // still arrive.
    pointersDown_ = std::max(0, pointersDown_ - 1);
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    ++pointersInside_;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    pointersInside_ = std::max(0, pointersInside_ - 1);
    ApplyTint();
}

void Selectable::Awake() {
    // Must precede the fallback below, so that a dropped outside graphic is replaced by this
    // object's own.
    if (freshCopy_ && !OwnsPart(targetGraphic.Get())) targetGraphic.Reset();
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    freshCopy_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pointersDown_ = 0;
    pointersInside_ = 0;
    ApplyTint();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    switch (currentState()) {
    case State::Normal:
        targetGraphic->tint = colors.normal;
        break;
    case State::Highlighted:
        targetGraphic->tint = colors.highlighted;
        break;
    case State::Pressed:
        targetGraphic->tint = colors.pressed;
        break;
    case State::Disabled:
        targetGraphic->tint = colors.disabled;
        break;
    }
}

} // namespace engine::ui
