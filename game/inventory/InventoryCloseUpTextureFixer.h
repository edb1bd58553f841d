#pragma once

#include "game/core/UiComponent.h"

namespace scripts::objects {

/// Squares the close-up's picture: on start its width becomes its height (its anchors stretch it
/// vertically and centre it horizontally).
class InventoryCloseUpTextureFixer : public general::UiComponent {
protected:
    void Start() override;
};

} // namespace scripts::objects
