#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace scripts::bot {

/// The bot's hands on the keyboard, mouse and screen: everything it does goes through the engine's input as
/// a player's keys, mouse motion and pointer presses would, fed between frames.
class BotControls {
public:
    /// Call once a frame before the frame's input is read: lets go of tapped keys and feeds the next pointer
    /// events of a drag under way.
    void BeginTick();

    /// Holds a key down (true) or lets it go (false); repeats change nothing.
    void Hold(engine::input::Key key, bool down);
    /// Down now, up on the next frame.
    void Tap(engine::input::Key key);
    /// Lets go of every held key (movement stops).
    void ReleaseAll();
    /// Mouse motion that turns the view by these angles, degrees (yaw right and pitch down positive), at the
    /// given degrees per pixel of the player's look.
    void Look(float yawDegrees, float pitchDegrees, float degreesPerPixel);
    /// Presses the UI object of that name through the pointer path; the refusal's reason, if any.
    std::optional<std::string> Click(const std::string& objectName);
    /// A pointer drag from `from` to `to` (screen pixels): pressed now, first pulled sideways by `sideways`
    /// pixels, then on to `to` over `frames` frames, released there.
    void Drag(glm::vec2 from, glm::vec2 to, float sideways, int frames);
    /// True while a drag is still being fed.
    bool dragging() const { return !pointerQueue_.empty(); }

private:
    std::vector<engine::input::Key> held_;
    std::vector<engine::input::Key> tapped_;
    std::deque<engine::input::PointerEvent> pointerQueue_;
};

} // namespace scripts::bot
