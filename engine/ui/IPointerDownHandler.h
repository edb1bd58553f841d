#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when a pointer goes down on it. Objects without one pass the event to
/// the nearest ancestor that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

} // namespace engine::ui
