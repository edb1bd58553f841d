/*
 * Turns the arrow over half a second whenever the inventory reports a state: to 180 degrees for
 * Hidden, to 0 for any other state.
 */
#include "game/inventory/InventoryChevron.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace scripts::objects {

void InventoryChevron::OnInventoryStateChanged(InventoryState state) {
    if (!rect) return;
    const glm::vec3 angles = state == InventoryState::Hidden ? glm::vec3(0, 0, 180) : glm::vec3(0, 0, 0);
    engine::tween::DoLocalRotate(rect->transform(), angles, 0.5f, engine::tween::RotateMode::Fast)
        .SetEase(engine::tween::Ease::InOutCubic);
}

} // namespace scripts::objects
