#pragma once

#include "game/player/InteractableObject.h"

#include <array>
#include <glm/glm.hpp>

namespace scripts::objects {

/// The hidden corridor's door and its four-digit pad: the right code opens it (again, every time the code
/// is set anew); once unlocked the door toggles on tap.
class SecretCorridorDoorManager : public InteractableObject {
public:
    glm::vec3 soundPoint{0.0f};
    /// The corridor code, four digits 0..9 (the house shows its clue).
    std::array<int, 4> code{0, 0, 0, 0};

    void Interact() override;
    void SetDoorOpened(bool o);
    int GetDigit(int index) const;
    void IncreaseDigit(int index);
    bool isUnlocked() const { return unlocked; }
    bool isOpen() const { return isOpened; }

private:
    void CheckCode();
    std::array<int, 4> digits{0, 0, 0, 0};
    bool unlocked = false;
    bool isOpened = false;
};

} // namespace scripts::objects
