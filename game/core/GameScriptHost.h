#pragma once

#include "engine/input/Input.h"
#include "engine/input/ScriptHost.h"
#include "game/core/QaCommands.h"

#include <vector>

namespace scripts::general {

/// Drives the game from a script: keys, mouse and pointers go through the engine's input as a player's
/// would; the QA commands act on the game.
class GameScriptHost : public engine::input::ScriptHost {
public:
    /// Releases the keys that a `key press` held down on the previous frame; call before each Step.
    void BeginFrame();

    std::optional<std::string> Key(engine::input::KeyAction action, std::string_view name) override;
    void MouseMove(float dx, float dy) override;
    void Pointer(engine::input::PointerPhase phase, float x, float y, int id) override;
    void SetTimeScale(float scale) override;
    void Quit() override;
    std::string CurrentStateName() const override;
    std::optional<std::string> RunCommand(const engine::input::ScriptCommand& command) override;

private:
    std::vector<engine::input::Key> pressed_;
    QaCommands qa_;
};

} // namespace scripts::general
