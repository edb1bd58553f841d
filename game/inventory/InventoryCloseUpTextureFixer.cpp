/*
 * Sets the width from the resolved height; the zero vertical delta leaves the height to the
 * anchors.
 */
#include "game/inventory/InventoryCloseUpTextureFixer.h"

#include "engine/ui/RectTransform.h"

namespace scripts::objects {

void InventoryCloseUpTextureFixer::Start() {
    if (rect) rect->sizeDelta = {rect->size().y, 0.0f};
}

} // namespace scripts::objects
