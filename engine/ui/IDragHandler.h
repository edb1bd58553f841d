#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when a press that is dragging it moves. Objects without one pass the
/// event to the nearest ancestor that has one.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

} // namespace engine::ui
