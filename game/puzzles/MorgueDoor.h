#pragma once

#include "engine/core/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace engine::render {
class Material;
class MeshRenderer;
} // namespace engine::render

namespace scripts::objects {

/// The little morgue door in the attic and its four lamps: each lever flips its lamp and the neighbours;
/// all green opens the door.
class MorgueDoor : public engine::core::Component {
public:
    std::shared_ptr<engine::render::Material> green;
    std::shared_ptr<engine::render::Material> red;
    std::vector<engine::render::MeshRenderer*> lights;

    void OnInput(int leverIndex);
    const std::array<bool, 4>& lampStates() const { return states; }

protected:
    void Start() override;

private:
    void ShowUpdates();
    std::array<bool, 4> states{false, true, false, true};
};

} // namespace scripts::objects
