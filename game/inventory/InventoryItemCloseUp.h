#pragma once

#include "engine/ui/IDragHandler.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace engine::physics {
class Rigidbody;
}
namespace engine::render {
class Camera;
class Light;
} // namespace engine::render
namespace engine::ui {
class Text;
}

namespace scripts::objects {

class InventoryItemInfo;

/// The close-up of an item: its model turns on a rigid body in front of a camera of its own, lit for the
/// item, with the item's description under it. A finger (or the mouse) spins it; Escape, the close button
/// or any other game state ends it.
class InventoryItemCloseUp : public general::UiComponent,
                             public bindings::IOnGameStateChanged,
                             public bindings::IVisible,
                             public engine::ui::IDragHandler {
public:
    /// Seconds of the view's fade in and out.
    static constexpr float kFadeSeconds = 0.6f;

    /// The body that carries the model shown (a child of it).
    engine::physics::Rigidbody* holder = nullptr;
    /// Spin factor: angular acceleration per pixel of drag.
    float multi = 10.0f;
    /// The label for the item's description.
    engine::ui::Text* descText = nullptr;
    /// The light of the close-up; its intensity is the item's light power.
    engine::render::Light* pointLight = nullptr;
    /// The camera that films the holder into the view's picture; it runs only while the close-up shows.
    engine::render::Camera* viewCamera = nullptr;
    /// The item to show, set by the slot just before the close-up opens.
    static inline const InventoryItemInfo* itemInfo = nullptr;

    /// Back to free play; bound to the close button.
    void Close();
    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;
    void OnDrag(engine::ui::PointerEventData& data) override;

protected:
    void Update() override;
};

} // namespace scripts::objects
