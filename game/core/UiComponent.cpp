/*
 * Fetches the rectangle and the canvas group from the widget's own object, not from its parents or
 * children. A missing rectangle is only logged and `rect` stays null.
 */
#include "game/core/UiComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace scripts::general {

void FindWidgetParts(engine::core::Component& widget, engine::ui::RectTransform*& rect,
                     engine::ui::CanvasGroup*& group, bool onlyRect) {
    engine::core::GameObject& go = widget.gameObject();
    rect = go.GetComponent<engine::ui::RectTransform>();
    if (!rect)
        engine::core::Log::Warning("UI: " + widget.ClassName() + " on " + go.GetName() +
                                   " cannot find its UI rectangle");
    // `group` is left untouched here, so it stays null in a rectangle-only widget.
    if (onlyRect) return;
    group = go.GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &go.AddComponent<engine::ui::CanvasGroup>();
}

// A subclass with its own Awake must call this one, or both pointers stay null.
void UiComponent::Awake() { FindWidgetParts(*this, rect, group, onlyRect); }

} // namespace scripts::general
