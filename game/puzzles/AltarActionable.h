#pragma once

#include "game/inventory/ActionableObj.h"

namespace engine::core {
class GameObject;
}
namespace engine::render {
class ParticleSystem;
}

namespace scripts::objects {

/// The altar: a voodoo doll, a cup and a dagger placed on it in any order; the third starts the ritual that
/// ends the monster and reveals the exit key.
class AltarActionable : public ActionableObj {
public:
    const InventoryItemInfo* voodooItem = nullptr;
    const InventoryItemInfo* cupItem = nullptr;
    const InventoryItemInfo* daggerItem = nullptr;
    engine::core::GameObject* voodoo = nullptr;
    engine::core::GameObject* cup = nullptr;
    engine::core::GameObject* dagger = nullptr;
    /// The monster's figure for the ritual (not the live monster), hidden at first.
    engine::core::GameObject* vesk = nullptr;
    engine::core::GameObject* veskFire = nullptr;
    engine::core::GameObject* pento = nullptr;
    engine::core::GameObject* key = nullptr;
    engine::render::ParticleSystem* fire = nullptr;

    /// The nominal length of the ritual's sequence, seconds (played on an in-out sine clock).
    static constexpr float kRitualSeconds = 27.5f;

    void OnInteract(const InventoryItemInfo* itemInfo) override;
    void ShowRitual();
    int placed() const { return successCount; }

private:
    void CheckItem(const InventoryItemInfo* neededItem, const InventoryItemInfo* checkItem,
                   engine::core::GameObject* obj);
    void EndRitual();
    int successCount = 0;
};

} // namespace scripts::objects
