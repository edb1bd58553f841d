#pragma once

#include "game/core/ComponentWithGet.h"
#include "game/core/UiComponent.h"

namespace scripts::general {

/// A single-instance component that is also a UI widget: registration first, then the widget lookups
/// (a duplicate that removed itself still completes them before it goes).
template <class T>
class UiComponentWithGet : public ComponentWithGet<T> {
public:
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::CanvasGroup* group = nullptr;

protected:
    void Awake() override {
        ComponentWithGet<T>::Register();
        FindWidgetParts(*this, rect, group, false);
    }
};

} // namespace scripts::general
