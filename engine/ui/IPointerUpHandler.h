#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when the pointer that went down on it is released (wherever it is then).
/// Objects without one pass the event to the nearest ancestor that has one.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

} // namespace engine::ui
