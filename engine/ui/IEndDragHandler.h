#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when the pointer dragging it is released. Objects without one pass the
/// event to the nearest ancestor that has one.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine::ui
