/*
 * Turns key, look and drag requests into engine input events and remembers what still has to be
 * released or sent. Keys go out at once, while a drag is queued whole; BeginTick then ends the
 * taps and sends one queued pointer event per call. Held and tapped keys are kept apart, so a key
 * can be tapped while it is held.
 */
#include "game/bot/BotControls.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace scripts::bot {

using engine::input::Input;
using engine::input::Key;
using engine::input::PointerEvent;

void BotControls::BeginTick() {
    // A tapped key that is also held stays down; releasing it would stop a movement that Hold
    // still counts as running.
    for (Key key : tapped_)
        if (std::find(held_.begin(), held_.end(), key) == held_.end()) Input::FeedKey(key, false);
    tapped_.clear();
    if (!pointerQueue_.empty()) {
        Input::FeedPointer(pointerQueue_.front());
        pointerQueue_.pop_front();
    }
}

void BotControls::Hold(Key key, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), key);
    if (down == (it != held_.end())) return;
    if (down)
        held_.push_back(key);
    else
        held_.erase(it);
    Input::FeedKey(key, down);
}

void BotControls::Tap(Key key) {
    Input::FeedKey(key, true);
    tapped_.push_back(key);
}

// Tapped keys and a queued drag are left alone: the next BeginTick still deals with them.
void BotControls::ReleaseAll() {
    for (Key key : held_)
        Input::FeedKey(key, false);
    held_.clear();
}

void BotControls::Look(float yawDegrees, float pitchDegrees, float degreesPerPixel) {
    if (degreesPerPixel <= 0.0f || (yawDegrees == 0.0f && pitchDegrees == 0.0f)) return;
    // The mouse's y grows downwards, and moving it down tilts the view down.
    Input::FeedMouseMove({yawDegrees / degreesPerPixel, pitchDegrees / degreesPerPixel});
}

std::optional<std::string> BotControls::Click(const std::string& objectName) {
    engine::core::GameObject* object = engine::core::SceneManager::FindObject(objectName);
    if (!object) return "no object named " + objectName;
    return engine::ui::EventSystem::Click(*object);
}

void BotControls::Drag(glm::vec2 from, glm::vec2 to, float sideways, int frames) {
    auto add = [this](PointerEvent::Phase phase, glm::vec2 at) {
        PointerEvent e;
        e.phase = phase;
        e.position = at;
        e.id = 0;
        pointerQueue_.push_back(e);
    };
    add(PointerEvent::Phase::Down, from);
    // A slot lifts its item only for a pull that is mostly sideways; the rest of the way may go anywhere.
    const float direction = to.x < from.x ? -1.0f : 1.0f;
    const glm::vec2 pulled = from + glm::vec2(direction * sideways, 0.0f);
    // With frames = 10 the pull takes 3 moves and the rest 7; with the press and the release that
    // makes 12 queued events. The minimum of 2 keeps both stretches in a very short drag.
    const int pullFrames = std::max(2, frames / 3);
    for (int i = 1; i <= pullFrames; ++i)
        add(PointerEvent::Phase::Move, from + (pulled - from) * (static_cast<float>(i) / pullFrames));
    const int restFrames = std::max(2, frames - pullFrames);
    for (int i = 1; i <= restFrames; ++i)
        add(PointerEvent::Phase::Move, pulled + (to - pulled) * (static_cast<float>(i) / restFrames));
    add(PointerEvent::Phase::Up, to);
}

} // namespace scripts::bot
