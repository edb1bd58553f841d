/*
 * Drives one walkthrough step as a state machine: Begin copies the step, and calls to Tick then
 * take it through finding a place, walking, aiming, acting and verifying. Each change of phase
 * restarts one clock, and the waits and time limits are measured from it. A place that fails leads
 * back to Locate with the next one, a result that does not show leads back to Aim, and both loops
 * are bounded by counters. RecordPoses has to run before steps that watch for movement, because
 * their check compares against its poses. The valve close-up has its own tick, which shares the
 * phase and the valve fields with Tick.
 */
#include "game/bot/BotStepRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotHouseMap.h"
#include "game/bot/BotReach.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotWalker.h"
#include "game/core/GameStateManager.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryItemObj.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/Player.h"

#include <cmath>
#include <vector>

namespace scripts::bot {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::core::Time;
using engine::input::Key;
using general::GameState;
using general::GameStateManager;
using Action = BotStep::Action;
using Done = BotStep::Done;

namespace {

/// Small offsets (metres) tried one after another when a look at a thing's middle lands on something else.
constexpr glm::vec3 kJitter[] = {{0, 0, 0},      {0, 0.05f, 0}, {0, -0.05f, 0}, {0.05f, 0, 0},
                                 {-0.05f, 0, 0}, {0, 0, 0.05f}, {0, 0, -0.05f}, {0, 0.1f, 0}};
// From offset 0 the aim moves on after 1.2, 2.4, 3.6 and 4.8 seconds, just before kAimGiveUp ends
// the try at this place.
constexpr float kAimPatience = 1.2f;
constexpr float kAimGiveUp = 5.0f;
// Failed walks and failed aims draw on the same count, so a step gets five places in total.
constexpr int kSpotsTried = 5;
constexpr int kAttempts = 4;
/// Seconds between a press and the look at what it did.
constexpr float kPressSettle = 0.35f;
/// Seconds the panel takes to slide out before its slots are where they stay.
constexpr float kPanelSlide = 0.8f;
/// Seconds between two turns of the bath valve.
constexpr float kValveGap = 0.7f;

// A missing manager, or a panel in another state than Visible, counts as shut.
bool InventoryOpen() {
    const auto* inventory = objects::InventoryManager::get();
    return inventory && inventory->StateIs(objects::InventoryState::Visible);
}

} // namespace

void BotStepRunner::RecordPoses(const std::vector<BotStep>& steps) {
    poses_.clear();
    for (const BotStep& s : steps) {
        if (s.watch.empty()) continue;
        // A thing that is not found gets no pose, and Moved then answers false for it if it turns
        // up later.
        if (const GameObject* go = SceneManager::FindObject(s.watch))
            poses_[s.watch] = {go->transform().position(), go->transform().rotation()};
    }
}

// Resets the progress of the step but keeps poses_, which belong to the house and serve all its
// steps.
void BotStepRunner::Begin(const BotStep& step) {
    step_ = step;
    skip_ = 0;
    jitter_ = 0;
    presses_ = 0;
    attempts_ = 0;
    valveInput_ = 0;
    valveOpened_ = false;
    failure_.clear();
    target_.Reset();
    Enter(Phase::Locate);
}

void BotStepRunner::Interrupt() {
    // In these phases the action has already been sent or a wait is running; going back to Locate
    // would lead to a second press or start the wait again.
    if (phase_ == Phase::ValveWait || phase_ == Phase::Settle || phase_ == Phase::Verify) return;
    // Resuming in Walk would not do: a walker that was stopped reports Arrived, wherever the body
    // now is. skip_ and attempts_ keep their counts.
    Enter(Phase::Locate);
}

// Entering the phase that is already running also restarts its clock.
void BotStepRunner::Enter(Phase phase) {
    phase_ = phase;
    phaseAt_ = Time::time();
}

// Leaves the phase and the counters as they are; Begin is what clears them.
BotStepRunner::Result BotStepRunner::Fail(const std::string& why) {
    failure_ = step_.Describe() + ": " + why;
    return Result::Failed;
}

bool BotStepRunner::Moved(const std::string& name) const {
    const GameObject* go = SceneManager::FindObject(name);
    const auto it = poses_.find(name);
    // A thing that no longer exists counts as moved; one that exists without a recorded pose
    // counts as still in place.
    if (!go || it == poses_.end()) return go == nullptr;
    // The absolute value is needed because q and -q are the same rotation. The result is the
    // cosine of half the angle turned, so 0.995 is about 11.5 degrees: a turn of 10 gives 0.9962
    // (not moved), one of 12 gives 0.9945 (moved).
    const float turned = std::abs(glm::dot(go->transform().rotation(), it->second.rotation));
    return glm::distance(go->transform().position(), it->second.position) > 0.05f || turned < 0.995f;
}

int BotStepRunner::DialShows() const {
    const GameObject* go = target_.Get();
    const auto* label = go ? go->GetComponentInChildren<engine::render::TextMesh>(true) : nullptr;
    // Only a single digit is accepted, so an empty label or "10" gives -1, which cannot match a
    // wanted digit.
    if (!label || label->text.size() != 1 || label->text[0] < '0' || label->text[0] > '9') return -1;
    return label->text[0] - '0';
}

bool BotStepRunner::Check() const {
    switch (step_.done) {
    case Done::Carried:
        return BotSenses::Carries(step_.item);
    case Done::Given:
        return !BotSenses::Carries(step_.item);
    case Done::Pressed:
        // A wheel is judged by its label, not by the number of presses made.
        if (step_.action == Action::Dial) return DialShows() == step_.presses;
        return presses_ >= step_.presses;
    case Done::Moved:
        return Moved(step_.watch);
    case Done::Gone: {
        const GameObject* go = SceneManager::FindObject(step_.watch);
        return !go || go->IsDestroyRequested() || !go->activeInHierarchy();
    }
    case Done::Waited:
        // Measured from the start of the current phase, so the answer starts over with each Enter.
        return Time::time() - phaseAt_ >= step_.seconds;
    }
    return false;
}

// Handles the phase that was current when the call began; a phase entered here does its work on a
// later call.
BotStepRunner::Result BotStepRunner::Tick(BotControls& controls, BotWalker& walker, const BotHouseMap& map) {
    const float now = Time::time();
    const float inPhase = now - phaseAt_;
    switch (phase_) {
    case Phase::Locate: {
        walker.Stop(controls);
        if (step_.action == Action::Wait) {
            Enter(Phase::Settle);
            return Result::Working;
        }
        if (step_.action == Action::Walk) {
            walker.Go(step_.point, 0.3f);
            Enter(Phase::Walk);
            return Result::Working;
        }
        // Steps whose result already shows (done before a death, or on the way) are passed.
        if (step_.done != Done::Pressed && step_.done != Done::Waited && Check()) return Result::Done;
        // DialShows reads target_, so the wheel must be found before the check. If the label
        // already shows the digit, the step ends without a press.
        if (step_.action == Action::Dial) {
            target_ = SceneManager::FindObject(step_.target);
            if (target_ && Check()) return Result::Done;
        }
        target_ = SceneManager::FindObject(step_.target);
        GameObject* target = target_.Get();
        if (!target || !target->activeInHierarchy())
            return Fail("nothing named " + step_.target + " is there");
        aim_ = BotSenses::Centre(*target);
        const BotHouseMap::Room* room = step_.room.empty() ? nullptr : map.FindRoom(step_.room);
        const bool use = step_.action == Action::Use;
        auto spot = BotReach::StandSpot(*target, aim_, room, BotSenses::Feet(), use ? 0.9f : 0.7f,
                                        use ? 2.6f : 1.9f, skip_);
        // The first search uses tighter bounds, chosen by whether an item is to be dragged; only
        // when it finds nothing are they widened to 0.5 and 3.4. skip_ makes both pass over places
        // already given up.
        if (!spot) spot = BotReach::StandSpot(*target, aim_, room, BotSenses::Feet(), 0.5f, 3.4f, skip_);
        if (!spot) return Fail("no place to stand that sees " + step_.target);
        walker.Go(*spot, 0.2f);
        Enter(Phase::Walk);
        return Result::Working;
    }
    case Phase::Walk: {
        // The body only walks with the panel shut.
        if (InventoryOpen() && inPhase > 0.5f) {
            controls.Tap(Key::Tab);
            // Restarting the clock leaves half a second before Tab can be tapped again; otherwise
            // a panel still closing could get a tap on each frame and be toggled back.
            phaseAt_ = now;
        }
        const BotWalker::Status status = walker.Tick(controls);
        // A Walk step ends on arrival, without going through Verify.
        if (status == BotWalker::Status::Arrived && step_.action == Action::Walk) return Result::Done;
        if (status == BotWalker::Status::Arrived) {
            jitter_ = 0;
            Enter(Phase::Aim);
        } else if (status == BotWalker::Status::Stuck) {
            // The walker can report Stuck with W still held, so the keys are released here before
            // the step fails or looks for another place.
            walker.Stop(controls);
            if (step_.action == Action::Walk) return Fail("cannot get there");
            if (++skip_ >= kSpotsTried) return Fail("cannot walk to a place that sees " + step_.target);
            Enter(Phase::Locate);
        }
        return Result::Working;
    }
    case Phase::Aim: {
        GameObject* target = target_.Get();
        // The thing may be gone because an earlier press worked, so Verify decides instead of
        // failing here.
        if (!target) {
            Enter(Phase::Verify);
            return Result::Working;
        }
        // Taken afresh on each frame, so the aim follows a thing that moves.
        aim_ = BotSenses::Centre(*target);
        const glm::vec3 point = aim_ + kJitter[jitter_ % std::size(kJitter)];
        const glm::vec2 look = BotWalker::AnglesTo(BotSenses::Eye(), point);
        const bool turned = BotWalker::TurnTowards(controls, look.x, look.y, 1.0f);
        // A dragged item is dropped on a point of the screen, so a clear line to that point is
        // enough; a press needs the thing itself under the crosshair.
        const bool ready = step_.action == Action::Use ? BotSenses::ClearLine(BotSenses::Eye(), point, target)
                                                       : BotSenses::Targets(*target);
        if (turned && ready && inPhase > 0.15f) {
            Enter(Phase::Act);
            return Result::Working;
        }
        if (inPhase > kAimPatience * static_cast<float>(jitter_ + 1)) ++jitter_;
        if (inPhase > kAimGiveUp) {
            if (++skip_ >= kSpotsTried) return Fail("cannot get " + step_.target + " into the crosshair");
            Enter(Phase::Locate);
        }
        return Result::Working;
    }
    case Phase::Act:
        if (step_.action == Action::Use) {
            if (!InventoryOpen()) controls.Tap(Key::Tab);
            Enter(Phase::OpenInventory);
            return Result::Working;
        }
        // Must be read before the press, as Verify compares the label with it to see whether the
        // wheel has turned.
        dialBefore_ = DialShows();
        controls.Tap(Key::E);
        ++presses_;
        Enter(step_.action == Action::Valve ? Phase::ValveWait : Phase::Settle);
        return Result::Working;
    case Phase::OpenInventory: {
        if (!InventoryOpen()) {
            // Back in Act, Tab is tapped again if the panel is still not open.
            if (inPhase > 1.5f) Enter(Phase::Act);
            return Result::Working;
        }
        if (inPhase < kPanelSlide) return Result::Working;
        std::vector<objects::InventoryItemObj*> slots;
        SceneManager::FindObjectsOfType(slots, false);
        objects::InventoryItemObj* slot = nullptr;
        // If several slots hold the item, the last one found is used.
        for (auto* s : slots)
            if (s->item() && s->item()->analyticName == step_.item) slot = s;
        const player::Player* p = BotSenses::player();
        const auto* rect = slot ? slot->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect || !p || !p->cam) return Fail(step_.item + " is not in the inventory");
        // Uses the same offset that Aim found a clear line to, so the drop lands on the point that
        // was tested.
        const glm::vec3 to = p->cam->WorldToScreenPoint(aim_ + kJitter[jitter_ % std::size(kJitter)]);
        // Without a positive depth the point is not in front of the camera and has no usable
        // screen position; the panel is shut and the aim is repeated.
        if (to.z <= 0.0f) {
            controls.Tap(Key::Tab);
            Enter(Phase::Aim);
            return Result::Working;
        }
        controls.Drag(rect->screenRect().center(), {to.x, to.y}, 160.0f, 24);
        Enter(Phase::Drag);
        return Result::Working;
    }
    case Phase::Drag:
        // The drop is handled in the frame after the release was fed; the panel is closed by hand only if
        // the lock left it open.
        if (controls.dragging()) {
            // Keeps the clock at zero during the drag, so the half second below counts from its
            // end.
            phaseAt_ = now;
            return Result::Working;
        }
        if (inPhase < 0.5f) return Result::Working;
        if (InventoryOpen()) controls.Tap(Key::Tab);
        Enter(Phase::Verify);
        return Result::Working;
    case Phase::Settle:
        if (step_.action == Action::Wait) {
            if (inPhase < step_.seconds) return Result::Working;
            // A Wait step with another result is checked just once, after its full time, and is
            // not retried.
            if (step_.done == Done::Waited || Check()) return Result::Done;
            return Fail("what it waited for did not happen");
        }
        if (inPhase < kPressSettle) return Result::Working;
        Enter(Phase::Verify);
        return Result::Working;
    case Phase::ValveWait:
        // The close-up runs in its own state (TickValveCloseUp); back in free play the blood should drain.
        if (!valveOpened_ && inPhase > 2.0f) Enter(Phase::Aim);
        if (valveOpened_ && GameStateManager::NowIs(GameState::Main)) Enter(Phase::Verify);
        return Result::Working;
    case Phase::Verify: {
        if (Check()) return Result::Done;
        const float patience = step_.action == Action::Valve ? 6.0f
                               : step_.action == Action::Use ? 1.5f
                                                             : 0.6f;
        if (step_.action == Action::Dial) {
            // Another turn of the wheel once the label has changed (or a moment has passed).
            if (DialShows() != dialBefore_ || inPhase > 1.0f) {
                if (presses_ > 25) return Fail("the wheel never showed " + std::to_string(step_.presses));
                Enter(Phase::Aim);
            }
            return Result::Working;
        }
        // The remaining presses follow without waiting out the patience. Check runs first, so a
        // step of 3 presses that watches a door ends after the second if the door has moved by
        // then.
        if (step_.action == Action::Press && presses_ < step_.presses) {
            Enter(Phase::Aim);
            return Result::Working;
        }
        if (inPhase < patience) return Result::Working;
        // Three retries are made; the fourth miss fails the step.
        if (++attempts_ >= kAttempts) return Fail("it did not work");
        // Starts the whole series again. With 3 presses wanted and the count left at 3, a retry
        // would press only once before the next verdict.
        if (step_.action == Action::Press && step_.done != Done::Pressed) presses_ = 0;
        valveInput_ = 0;
        // Left true, it would send ValveWait straight to Verify while the game is still in free
        // play, before the close-up opens.
        valveOpened_ = false;
        Enter(Phase::Aim);
        return Result::Working;
    }
    }
    return Result::Working;
}

void BotStepRunner::TickValveCloseUp(BotControls& controls) {
    const float now = Time::time();
    // Also holds for a valve step that has left ValveWait, for example when the close-up opens
    // after the 2 second limit.
    if (step_.action != Action::Valve || phase_ != Phase::ValveWait) {
        // Not ours to turn: leave it.
        if (now - valveAt_ > 1.0f) {
            controls.Click("ValveCloseButton");
            valveAt_ = now;
        }
        return;
    }
    if (!valveOpened_) {
        valveOpened_ = true;
        valveInput_ = 0;
        // Lies in the future, so the gap check below holds the first turn back until 0.6 + 0.7 =
        // 1.3 seconds after opening.
        valveAt_ = now + 0.6f; // the camera's flight to the wheel
        return;
    }
    if (now - valveAt_ < kValveGap) return;
    if (valveInput_ < step_.inputs.size()) {
        const std::string button = step_.inputs[valveInput_] == 0 ? "ValveInput0Button" : "ValveInput1Button";
        if (!controls.Click(button)) ++valveInput_;
        valveAt_ = now;
        return;
    }
    // Every turn made: the close-up shuts by itself when the code was right, else it is closed by hand.
    if (now - valveAt_ > 1.5f) {
        // Clicked again every 1.5 seconds while the close-up stays open; once the game is back in
        // free play, Tick goes on to Verify.
        controls.Click("ValveCloseButton");
        valveAt_ = now;
    }
}

} // namespace scripts::bot
