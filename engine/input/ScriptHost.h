#pragma once

#include "engine/input/Script.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

/// What a running script drives: the game and its input, implemented by the platform loop.
/// The ScriptPlayer calls these on the main thread, from inside ScriptPlayer::Step.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    /// A key by its input name. `Press` means down now and up on the next frame. Returns an error text
    /// (e.g. an unknown key name) to fail the script at this line.
    virtual std::optional<std::string> Key(KeyAction action, std::string_view name) = 0;
    /// Relative mouse motion in pixels, as the mouse would report it.
    virtual void MouseMove(float dx, float dy) = 0;
    /// A pointer (mouse button or touch) event at screen pixel (x, y), top-left origin; `id` tells touches
    /// apart.
    virtual void Pointer(PointerPhase phase, float x, float y, int id) = 0;
    /// Sets the game's time scale (0 stops scaled time; scripts still run on unscaled time).
    virtual void SetTimeScale(float scale) = 0;
    /// Asks the game to end the run after this frame.
    virtual void Quit() = 0;
    /// Name of the current game state, compared by `until`.
    virtual std::string CurrentStateName() const = 0;
    /// Runs click, teleport, face, goto, give, use and screenshot. Returns an error text to fail the script.
    virtual std::optional<std::string> RunCommand(const ScriptCommand& command) = 0;
};

} // namespace engine::input
