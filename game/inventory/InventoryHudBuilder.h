#pragma once

namespace scripts::general {
struct HouseBuild;
}

namespace scripts::objects {

/// The player's part of the house's HUD and the items: the stick layer (look area and walking stick, shown
/// only as on a phone), the aiming dot and the hand button, the inventory panel with its chevron and strip
/// of slots, the layer that carries a dragged item, the item close-up filmed into a picture, the items'
/// close-up templates and icons, and every item lying in the house where the layout puts it (named by its
/// layout id; hidden ones start inactive).
void BuildInventoryHud(general::HouseBuild& build);

} // namespace scripts::objects
