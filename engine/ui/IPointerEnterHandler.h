#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when a pointer comes over its object or one of the object's
/// descendants. Every object on the way from the new widget under the pointer up to the canvas hears it once.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

} // namespace engine::ui
