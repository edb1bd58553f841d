/*
 * Shows and hides the item view in answer to the game state, never directly: Close and Escape only
 * request the Main state, and the resulting notification does the hiding. The item is read from a
 * static pointer, so it must be set before the state changes to InventoryCloseUp.
 */
#include "game/inventory/InventoryItemCloseUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryItemInfo.h"

#include <cstdio>

namespace scripts::objects {

using general::GameState;
using general::GameStateManager;

void InventoryItemCloseUp::Close() {
    GameStateManager::UpdateState(GameState::Main);
}

void InventoryItemCloseUp::OnGameStateChanged(GameState state) {
    SetVisible(state == GameState::InventoryCloseUp, false);
}

// The second argument is ignored and the view fades either way. The model and the camera go at
// once on hiding, while the fade runs on.
void InventoryItemCloseUp::SetVisible(bool visible, bool) {
    util::Utils::SetClickable(group, visible);
    if (group) engine::ui::DoFade(*group, visible ? 1.0f : 0.0f, kFadeSeconds);
    if (!holder) return;
    // Clearing comes before the early return, so a model never outlives its showing or piles up
    // with the next.
    util::Utils::DestroyAllChilds(holder->transform());
    if (viewCamera) viewCamera->SetEnabled(visible);
    if (!visible || !itemInfo) return;
    if (pointLight) pointLight->intensity = itemInfo->lightPower;
    if (descText) descText->text = itemInfo->desc;
    if (engine::core::GameObject* model = itemInfo->modelTemplate.Get()) {
        engine::core::GameObject& copy =
            engine::core::SceneManager::Instantiate(*model, &holder->transform());
        // The copy is seen only by the close-up camera, on the holder's layer.
        util::Utils::SetLayer(copy.transform(), holder->gameObject().layer());
        // Templates may be inactive, so the copy is switched on explicitly.
        copy.SetActive(true);
    }
}

void InventoryItemCloseUp::Update() {
    if (GameStateManager::NowIs(GameState::InventoryCloseUp) &&
        engine::input::Input::GetKeyDown(engine::input::Key::Escape))
        GameStateManager::UpdateState(GameState::Main);
}

void InventoryItemCloseUp::OnDrag(engine::ui::PointerEventData& data) {
    // Screen pixels run downwards; the spin reads the movement with "up" positive.
    const glm::vec2 d{data.delta.x, 0.0f - data.delta.y};
    char text[64];
    // Subtracting from zero above also keeps a motionless axis from printing as -0.00.
    std::snprintf(text, sizeof text, "force: (%.2f, %.2f)", d.x, d.y);
    engine::core::Log::Info(text);
    // Vertical movement turns the model about x and horizontal movement about y. With multi at 10,
    // a drag of 5 right and 2 up gives (20, -50, 0). Acceleration mode leaves mass out, so heavy
    // and light bodies spin alike.
    if (holder)
        holder->AddTorque({multi * d.y, -multi * d.x, 0.0f}, engine::physics::ForceMode::Acceleration);
}

} // namespace scripts::objects
