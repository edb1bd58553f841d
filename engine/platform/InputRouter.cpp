/*
 * Sits between the window's event loop and Input, and remembers what is currently held: keys, the
 * left button, fingers and stick positions. That memory lets it drop repeats, give a finger the
 * same pointer id from down to up, and release everything when focus goes. Each accepted event
 * updates the memory and is fed on at once.
 */
#include "engine/platform/InputRouter.h"

namespace engine::platform {

using engine::input::Input;
using engine::input::PointerEvent;

void InputRouter::Key(engine::input::Key key, bool down, bool repeat) {
    const auto i = static_cast<size_t>(key);
    if (repeat || i >= held_.size()) return;
    held_[i] = down;
    Input::FeedKey(key, down);
}

void InputRouter::MouseMotion(glm::vec2 position, glm::vec2 delta) {
    mousePosition_ = position;
    Input::FeedMouseMove(delta);
    // A drag is fed as moves of pointer 0; without the button, just the position is passed on.
    if (mouseDown_)
        Input::FeedPointer({PointerEvent::Phase::Move, position, 0});
    else
        Input::FeedMousePosition(position);
}

void InputRouter::MouseButton(int button, bool down, glm::vec2 position) {
    // Also drops a second press or release in a row, such as the real release that follows
    // FocusLost.
    if (button != 1 || down == mouseDown_) return;
    mouseDown_ = down;
    mousePosition_ = position;
    Input::FeedPointer({down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, position, 0});
}

int InputRouter::PointerOf(std::int64_t fingerId) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].id == fingerId) return static_cast<int>(i) + 1;
    return -1;
}

void InputRouter::Touch(std::int64_t fingerId, TouchPhase phase, glm::vec2 position) {
    int pointer = PointerOf(fingerId);
    if (phase == TouchPhase::Down) {
        if (pointer < 0) {
            // Takes the lowest free slot, and the pointer id is the slot plus 1. If fingers hold
            // pointers 1 and 2 and the first lifts, the next finger down becomes pointer 1.
            for (size_t i = 0; i < fingers_.size(); ++i) {
                if (!fingers_[i].down) {
                    fingers_[i] = {fingerId, true, position};
                    pointer = static_cast<int>(i) + 1;
                    break;
                }
            }
        }
        // More fingers than pointers: the extra ones are not followed.
        if (pointer < 0) return;
        Input::FeedPointer({PointerEvent::Phase::Down, position, pointer});
        return;
    }
    if (pointer < 0) return;
    Finger& finger = fingers_[static_cast<size_t>(pointer - 1)];
    finger.position = position;
    if (phase == TouchPhase::Up) finger.down = false;
    Input::FeedPointer(
        {phase == TouchPhase::Up ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, position, pointer});
}

void InputRouter::ControllerAxis(StickAxis axis, float value) {
    const float v = value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
    switch (axis) {
    case StickAxis::LeftX:
        sticks_[0].x = v;
        break;
    case StickAxis::LeftY:
        sticks_[0].y = -v;
        break; // controllers report down as positive
    case StickAxis::RightX:
        sticks_[1].x = v;
        break;
    case StickAxis::RightY:
        sticks_[1].y = -v;
        break;
    }
    // Events bring one axis at a time, so the stored other axis is sent along to make a full stick
    // position.
    const int stick = axis == StickAxis::LeftX || axis == StickAxis::LeftY ? 0 : 1;
    Input::FeedStick(stick, sticks_[stick]);
}

void InputRouter::ControllerButton(engine::input::ControllerButton button, bool down) {
    // Going through Key puts buttons in held_ as well, so FocusLost releases them too.
    Key(engine::input::ControllerKey(button), down, false);
}

void InputRouter::FocusLost() {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) Input::FeedKey(static_cast<engine::input::Key>(i), false);
        held_[i] = false;
    }
    // The release is fed at the last known position, as no event supplies one here.
    if (mouseDown_) Input::FeedPointer({PointerEvent::Phase::Up, mousePosition_, 0});
    mouseDown_ = false;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].down)
            Input::FeedPointer({PointerEvent::Phase::Up, fingers_[i].position, static_cast<int>(i) + 1});
        fingers_[i].down = false;
    }
    sticks_[0] = sticks_[1] = glm::vec2(0.0f);
    Input::FeedStick(0, sticks_[0]);
    Input::FeedStick(1, sticks_[1]);
}

} // namespace engine::platform
