#pragma once

#include <glm/glm.hpp>

namespace engine::core {
class Transform;
}

namespace scripts::objects {

/// Every door of the house turns to its pose about its local vertical axis over 2 seconds, the shortest
/// way, with the default ease; a new turn during a movement simply starts another tween.
void TurnDoor(engine::core::Transform& door, float yAngle, float seconds = 2.0f);
/// The refusal of a locked door: the locked sound at the door and the subtitle "The door is locked".
void RefuseLockedDoor(const glm::vec3& doorPosition);
/// Queues a subtitle line with delay 0 (every remark of the puzzles has no delay).
void Say(const char* text);

} // namespace scripts::objects
