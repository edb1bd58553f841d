#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
class CanvasGroup;
} // namespace engine::ui

namespace scripts::general {

/// Base of UI widgets: finds its rectangle and UI group when it wakes (adding a group when there is none).
class UiComponent : public engine::core::Component {
public:
    UiComponent() = default;
    explicit UiComponent(bool onlyRect) : onlyRect(onlyRect) {}

    engine::ui::RectTransform* rect = nullptr;
    engine::ui::CanvasGroup* group = nullptr;

protected:
    void Awake() override;

private:
    bool onlyRect = false;
};

/// The wake steps shared by every widget base: look up the rectangle (logging when missing) and, unless
/// `onlyRect`, the group (adding one when missing).
void FindWidgetParts(engine::core::Component& widget, engine::ui::RectTransform*& rect,
                     engine::ui::CanvasGroup*& group, bool onlyRect);

} // namespace scripts::general
