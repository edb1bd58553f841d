#pragma once

#include "engine/ui/IDragHandler.h"
#include "game/core/ComponentWithGet.h"

#include <glm/glm.hpp>

namespace scripts::player {

/// The look area: a finger dragged over it turns the view. It keeps only the latest drag movement until the
/// player controller takes it.
class LookJoystick : public general::ComponentWithGet<LookJoystick>, public engine::ui::IDragHandler {
public:
    /// The latest drag movement not yet used, screen pixels with x right and y up.
    glm::vec2 lookDiff{0.0f};
    /// Look sensitivity from the settings, read when the component starts.
    float sensitivity = 1.0f;

    /// The stored movement times the sensitivity; the store is emptied.
    glm::vec2 ConsumeLook();
    /// Replaces the stored movement with this drag event's (several in one frame leave the last).
    void OnDrag(engine::ui::PointerEventData& data) override;

protected:
    void Start() override;
};

} // namespace scripts::player
