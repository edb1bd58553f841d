#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace engine::platform {

/// Turns window events (already translated from the window library) into engine::input::Input feeds: the
/// left mouse button is pointer 0, touches become pointers 1..kMaxTouches by the order they went down, and
/// touch moves or lifts of fingers never seen going down are ignored.
class InputRouter {
public:
    static constexpr int kMaxTouches = 10;

    enum class TouchPhase { Down, Move, Up };
    enum class StickAxis { LeftX, LeftY, RightX, RightY };

    void Key(engine::input::Key key, bool down, bool repeat);
    /// Mouse motion to `position` (pixels, top-left origin) by `delta` pixels.
    void MouseMotion(glm::vec2 position, glm::vec2 delta);
    /// `button` 1 is the left button; others are ignored.
    void MouseButton(int button, bool down, glm::vec2 position);
    /// A finger `fingerId` (the library's id) at `position` pixels.
    void Touch(std::int64_t fingerId, TouchPhase phase, glm::vec2 position);
    /// A stick axis, -1..1 with y down as controllers report it.
    void ControllerAxis(StickAxis axis, float value);
    void ControllerButton(engine::input::ControllerButton button, bool down);
    /// The window lost focus: every held key, button and finger is let go (so nothing stays stuck down).
    void FocusLost();

    /// Pointer id of a finger that is down, or -1.
    int PointerOf(std::int64_t fingerId) const;

private:
    struct Finger {
        std::int64_t id = 0;
        bool down = false;
        glm::vec2 position{0.0f};
    };
    std::array<Finger, kMaxTouches> fingers_{};
    std::array<bool, static_cast<size_t>(engine::input::Key::Count)> held_{};
    glm::vec2 sticks_[2] = {glm::vec2(0.0f), glm::vec2(0.0f)};
    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};
};

} // namespace engine::platform
