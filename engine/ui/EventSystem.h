#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <string>

namespace engine::core {
class GameObject;
}

namespace engine::ui {

/// Turns the frame's pointer events into UI events. For each pointer (tracked by id from its press to
/// its release) it finds the top-most widget under it that catches pointers and sends, to the nearest
/// handler on that widget or its ancestors: pointer down; up (to the object that got the down); click
/// (down and up on the same handler); begin drag once the pointer has moved `dragThreshold` pixels (at
/// once for handlers that ask for it), drag on every movement and end drag on release, all to the
/// object that handles drags. When a drag begins on an object other than the pressed one (a list
/// scrolled from one of its buttons), the pressed object gets its up and no click. Enter and exit go
/// to every object on the hovered chain. Moves and releases of an id that never went down are ignored.
/// Process-wide, main thread only.
class EventSystem {
public:
    /// Pointer id the `click` script command presses with (apart from the mouse's 0 and the touches').
    static constexpr int kScriptPointerId = 1000;

    /// Adds Process to the frame's UI-event phase (GameLoop::Phase::UiEvents); call once per run.
    /// Returns the system id (GameLoop::RemoveSystem).
    static int Install();
    /// Handles this frame's Input::pointerEvents(), then (off mobile, with the cursor free) hovers the
    /// mouse at Input::mousePosition().
    static void Process();
    /// Handles `events` as one frame's pointer events, in order.
    static void Process(std::span<const engine::input::PointerEvent> events);

    /// The top-most shown object under the screen point (pixels) that catches pointers, or nullptr.
    static engine::core::GameObject* Raycast(glm::vec2 screenPoint);
    /// True when the pointer was over a widget that catches pointers at its latest event this frame or
    /// before (a touch lifted this frame still answers for the point where it lifted, until the next
    /// frame's events), or at its resting place.
    static bool IsPointerOverUI(int pointerId);
    /// True when any pointer (the resting mouse included) is over the UI.
    static bool IsPointerOverUI();
    /// True when the press of this pointer (held now, or released this frame) began on the UI: game code
    /// leaves such presses to the UI even when they wander off the widget (a stick, a slider).
    static bool IsPressOnUI(int pointerId);

    /// Presses the UI object through the real pointer path: a press and a release of kScriptPointerId at
    /// its centre, fed to Input for this frame's events. Refused, with the reason, when the object is
    /// inactive, hidden (its canvas groups' alpha is 0), not on a shown canvas, off screen, not
    /// interactable, or covered at its centre by another widget that catches pointers.
    static std::optional<std::string> Click(engine::core::GameObject& object);

    /// Pixels a press must travel before a drag begins (default 10).
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    /// Forgets every pointer (no events are sent); for scene resets and tests.
    static void Reset();
};

} // namespace engine::ui
