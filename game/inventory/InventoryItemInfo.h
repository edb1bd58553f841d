#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine::core {
class GameObject;
}
namespace engine::render {
class Texture;
}

namespace scripts::objects {

/// One kind of item: a shared data asset, compared by identity (two references mean the same kind only
/// when they point at the same asset).
class InventoryItemInfo {
public:
    /// Text shown under the item in the close-up.
    std::string desc;
    /// The 3D model shown in the close-up (a template object of the scene or a prefab).
    engine::core::Ref<engine::core::GameObject> modelTemplate;
    /// The image of the item's slot and of the icon under the finger while dragging.
    std::shared_ptr<engine::render::Texture> icon;
    /// Intensity of the close-up light for this item.
    float lightPower = 1.0f;
    /// The item's name in analytics events and the key of the per-item rules ("Kitchen key").
    std::string analyticName;
};

} // namespace scripts::objects
