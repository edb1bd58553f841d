#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine::render {
class RenderTexture;
}

namespace scripts::objects {

class InventoryItemInfo;

/// Films every item's model once into a picture of its own and makes that the item's icon, where a renderer
/// draws the frames (windowed runs); the drawn icons of headless runs stay. It removes its booths after the
/// first frame and then itself.
class ItemIconStudio : public engine::core::Component {
public:
    /// The layer only the booth cameras see.
    int layer = 0;

protected:
    void Start() override;
    void Update() override;

private:
    struct Booth {
        const InventoryItemInfo* item = nullptr;
        std::shared_ptr<engine::render::RenderTexture> picture;
    };
    std::vector<Booth> booths;
    long long filmedFrame = -1;
};

} // namespace scripts::objects
