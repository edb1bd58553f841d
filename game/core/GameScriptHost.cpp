/*
 * Turns script steps into engine input and game calls. GameApp calls BeginFrame and then steps the
 * script, so whatever is fed here is in place when Input begins its frame. Steps that can fail
 * return an error text, and an empty optional means success.
 */
#include "game/core/GameScriptHost.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameStateManager.h"

namespace scripts::general {

using engine::input::Input;

void GameScriptHost::BeginFrame() {
    qa_.BeginFrame();
    // A press thus lasts one frame: a key pressed in frame 10 is released at the start of frame
    // 11. Keys sent with Down aren't in this list and stay held until an Up.
    for (engine::input::Key key : pressed_) Input::FeedKey(key, false);
    pressed_.clear();
}

std::optional<std::string> GameScriptHost::Key(engine::input::KeyAction action, std::string_view name) {
    const auto key = engine::input::ParseKey(name);
    if (!key) return "unknown key " + std::string(name);
    switch (action) {
    case engine::input::KeyAction::Down: Input::FeedKey(*key, true); break;
    case engine::input::KeyAction::Up: Input::FeedKey(*key, false); break;
    case engine::input::KeyAction::Press:
        Input::FeedKey(*key, true);
        pressed_.push_back(*key);
        break;
    }
    return std::nullopt;
}

void GameScriptHost::MouseMove(float dx, float dy) { Input::FeedMouseMove({dx, dy}); }

void GameScriptHost::Pointer(engine::input::PointerPhase phase, float x, float y, int id) {
    engine::input::PointerEvent e;
    // Any phase other than Down or Move is passed on as Up.
    e.phase = phase == engine::input::PointerPhase::Down ? engine::input::PointerEvent::Phase::Down
              : phase == engine::input::PointerPhase::Move ? engine::input::PointerEvent::Phase::Move
                                                           : engine::input::PointerEvent::Phase::Up;
    e.position = {x, y};
    e.id = id;
    Input::FeedPointer(e);
}

void GameScriptHost::SetTimeScale(float scale) { engine::core::Time::SetTimeScale(scale); }

void GameScriptHost::Quit() { engine::core::Application::Quit(0); }

std::string GameScriptHost::CurrentStateName() const { return std::string(ToString(GameStateManager::Current())); }

std::optional<std::string> GameScriptHost::RunCommand(const engine::input::ScriptCommand& command) {
    if (command.op == engine::input::ScriptOp::Click) {
        // A click must carry the object's name as its first name.
        const std::string& name = command.names.at(0);
        engine::core::GameObject* object = engine::core::SceneManager::FindObject(name);
        if (!object) return "no object named " + name;
        return engine::ui::EventSystem::Click(*object);
    }
    return qa_.Run(command);
}

} // namespace scripts::general
