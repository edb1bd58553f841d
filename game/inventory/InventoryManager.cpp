/*
 * Holds the list of carried items and the open or hidden state of their panel, and tells listeners
 * when either changes. State changes go through UpdateState, whose broadcast comes back to this
 * class as OnInventoryStateChanged; the slide and the pulsing hint are started there. The item
 * list goes out to its own listeners in the same way, so the slots are not touched here.
 */
#include "game/inventory/InventoryManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Broadcast.h"
#include "game/core/IOnInventoryItemsChanged.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/player/ObjectHintLight.h"
#include "game/puzzles/RedButton.h"

#include <algorithm>

namespace scripts::objects {

using engine::tween::Ease;
using engine::tween::Tweens;

void InventoryManager::AppendItem(const InventoryItemInfo* itemInfo) {
    if (!itemInfo) return;
    if (itemInfo->analyticName == "Stick")
        // The stick reaches the red button beyond the bars: the button starts to glow.
        if (auto* button = engine::core::SceneManager::FindObjectOfType<RedButton>())
            if (auto* glow = button->gameObject().GetComponent<ObjectHintLight>()) glow->SetEnabled(true);
    // The same item may be carried more than once; duplicates are not filtered.
    items.push_back(itemInfo);
    BroadcastItems();
    if (rect) {
        // A peek: out, a second to look, back in. The state does not change.
        Tweens()
            .NewSequence()
            .Append(engine::ui::DoAnchorPosX(*rect, kShownX, 0.5f).SetEase(Ease::InOutCubic))
            .AppendInterval(1.0f)
            .Append(engine::ui::DoAnchorPosX(*rect, kHiddenX, 0.5f).SetEase(Ease::InOutCubic))
            .SetTarget(rect)
            .SetLink(rect->LifeToken());
    }
}

void InventoryManager::RemoveItem(const InventoryItemInfo* itemInfo) {
    // Compares by address, so the pointer must be the very asset that was added.
    auto it = std::find(items.begin(), items.end(), itemInfo);
    if (it == items.end()) return;
    items.erase(it);
    BroadcastItems();
}

// Writes the names to the trace before telling the listeners, and hands out the whole list rather
// than the difference.
void InventoryManager::BroadcastItems() {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const InventoryItemInfo* i : items) names.push_back(i->analyticName);
    engine::core::Trace::Shared().Write("inventory", {{"items", names}});
    general::Broadcast::To<bindings::IOnInventoryItemsChanged>(
        [this](bindings::IOnInventoryItemsChanged& l) { l.OnInventoryItemsChanged(items); });
}

void InventoryManager::ToggleInventoryVisible() {
    UpdateState(state == InventoryState::Hidden ? InventoryState::Visible : InventoryState::Hidden);
}

void InventoryManager::UpdateState(InventoryState newState) {
    state = newState;
    general::Broadcast::To<bindings::IOnInventoryStateChanged>(
        [this](bindings::IOnInventoryStateChanged& l) { l.OnInventoryStateChanged(state); });
}

// The animate flag has no effect here.
void InventoryManager::SetVisible(bool visible, bool) { util::Utils::SetVisibleAndClickable(group, visible); }

// The panel shows and takes clicks in the Main state only. Entering the close-up flips the stored
// state, so a panel that was open slides away while it is also made invisible.
void InventoryManager::OnGameStateChanged(general::GameState gameState) {
    util::Utils::SetVisibleAndClickable(group, gameState == general::GameState::Main);
    if (gameState == general::GameState::InventoryCloseUp) ToggleInventoryVisible();
}

void InventoryManager::OnInventoryStateChanged(InventoryState newState) {
    if (hint) {
        // The pulse repeats without end (-1), so it must be stopped before the fade to 0;
        // otherwise both would drive the same alpha.
        Tweens().Kill(hint, false);
        if (newState == InventoryState::Hidden) {
            engine::ui::DoFade(*hint, 0.0f, 0.5f);
        } else {
            hint->alpha = 0.5f;
            engine::ui::DoFade(*hint, 1.0f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, engine::tween::LoopType::Yoyo);
        }
    }
    if (rect)
        engine::ui::DoAnchorPosX(*rect, newState == InventoryState::Hidden ? kHiddenX : kShownX, 0.5f)
            .SetEase(Ease::InOutCubic);
}

} // namespace scripts::objects
