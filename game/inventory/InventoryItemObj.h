#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <glm/glm.hpp>

namespace engine::ui {
class Image;
}

namespace scripts::objects {

class InventoryItemInfo;

/// One slot of the inventory strip. A tap (released within kTapPixels of the press) opens the item's
/// close-up; a sideways pull of more than kPullPixels lifts the item's icon under the finger, to be dropped
/// on a lock in the world; vertical drags scroll the strip.
class InventoryItemObj : public engine::core::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::ui::IPointerUpHandler {
public:
    /// A release closer than this to the press (screen pixels, straight line) is a tap.
    static constexpr float kTapPixels = 30.0f;
    /// A sideways pull farther than this from the press (screen pixels, horizontally) lifts the icon.
    static constexpr float kPullPixels = 100.0f;

    InventoryItemObj() = default;
    InventoryItemObj(const InventoryItemObj&) = default;

    /// The slot's picture of the item.
    engine::ui::Image* icon = nullptr;
    /// Where the current press began, screen pixels.
    glm::vec2 pointerDownPos{0.0f};

    /// Shows `itemInfo` in this slot.
    void Setup(const InventoryItemInfo* itemInfo);
    const InventoryItemInfo* item() const { return itemInfo; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

protected:
    /// A slot copied from its template finds its own picture (the template's one has the same name).
    void Awake() override;

private:
    const InventoryItemInfo* itemInfo = nullptr;
};

} // namespace scripts::objects
