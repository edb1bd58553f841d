#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// A UI component that wants to know when a pointer has left its object and all of the object's
/// descendants (moved elsewhere, released a touch or went over a widget that covers it).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

} // namespace engine::ui
