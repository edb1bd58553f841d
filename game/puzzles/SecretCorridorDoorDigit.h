#pragma once

#include "engine/core/Object.h"
#include "game/player/InteractableObject.h"

namespace engine::render {
class TextMesh;
}

namespace scripts::objects {

class SecretCorridorDoorManager;

/// One digit wheel of the hidden corridor's pad: a tap counts it up (9 wraps to 0).
class SecretCorridorDoorDigit : public InteractableObject {
public:
    engine::render::TextMesh* digitText = nullptr;
    int index = 0;

    void Interact() override;

protected:
    void Start() override;

private:
    void UpdateDigit();
    engine::core::Ref<SecretCorridorDoorManager> doorManager;
};

} // namespace scripts::objects
