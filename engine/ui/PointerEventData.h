#pragma once

#include <glm/glm.hpp>

namespace engine::core {
class GameObject;
}

namespace engine::ui {

/// One pointer's event as the UI handlers receive it. Positions are screen pixels, top-left origin.
/// The same record follows a pointer from its press to its release.
struct PointerEventData {
    /// Where the pointer is now.
    glm::vec2 position{0.0f};
    /// For drag events: the movement since the previous drag event of this press (the first one: since
    /// the press). Zero for the other events.
    glm::vec2 delta{0.0f};
    /// Where the press began.
    glm::vec2 pressPosition{0.0f};
    /// Pointer id (0 the mouse, touches their own ids).
    int pointerId = 0;
    /// The object that received the press (the handler's object), or nullptr.
    engine::core::GameObject* pointerPress = nullptr;
    /// The object that receives this press's drag events, or nullptr.
    engine::core::GameObject* pointerDrag = nullptr;
    /// The top-most UI object under the pointer at this event, or nullptr.
    engine::core::GameObject* pointerCurrent = nullptr;
    /// True while a drag is under way.
    bool dragging = false;
    /// A pointer-down handler may switch this off to get drag events from the first movement on
    /// (sticks and sliders follow the finger at once).
    bool useDragThreshold = true;
};

} // namespace engine::ui
