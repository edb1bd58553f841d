/*
 * A pointer click fires onClick, but only while IsInteractable() holds.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine::ui
