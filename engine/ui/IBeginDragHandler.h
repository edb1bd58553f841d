#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when a press on it starts moving (past the drag threshold). Objects
/// without one pass the event to the nearest ancestor that has one.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

} // namespace engine::ui
