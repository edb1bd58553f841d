#pragma once

#include "game/player/InteractableObject.h"

#include <array>
#include <memory>

namespace engine::render {
class Material;
class MeshRenderer;
} // namespace engine::render

namespace scripts::objects {

class InventoryItemInfo;

/// The altar door's three-digit pad and its lever: the lamp shows green while the code is set; pulling the
/// lever then opens the altar door for good.
class AltarDoorLeverInteractable : public InteractableObject {
public:
    engine::render::MeshRenderer* lightObj = nullptr;
    std::shared_ptr<engine::render::Material> greenLight;
    std::shared_ptr<engine::render::Material> redLight;
    /// The item the open door makes useless (the note with the code).
    const InventoryItemInfo* itemToDelete = nullptr;
    /// The altar code, three digits 0..9 (carried by the note).
    std::array<int, 3> code{0, 0, 0};

    void Interact() override;
    int GetDigit(int index) const;
    void IncreaseDigit(int index);
    bool isCodePassed() const { return codePassed; }

private:
    void CheckCode();
    bool codePassed = false;
    std::array<int, 3> digits{0, 0, 0};
};

} // namespace scripts::objects
