/*
 * Runs a script as a resumable sequence: Step hands the command at next_ to Run until one has to
 * wait, ends the script or fails it. Pending leaves next_ in place, so the same command is entered
 * again on the next Step, with started_ telling a first entry from a later one. clock_ is the
 * timeline the timed commands share; waits and drags advance it by their nominal length, not by
 * the frame time at which they were noticed.
 */
#include "engine/input/ScriptPlayer.h"

#include "engine/input/ScriptHost.h"

#include <algorithm>
#include <cstdio>

namespace engine::input {
namespace {

// Sums of waits such as 0.1 + 0.2 must still end on the frame at 0.3 s.
constexpr double kEpsilon = 1e-9;

std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

} // namespace

// The bounds test matters for an empty script before its first Step, when the status is still
// Running.
int ScriptPlayer::currentLine() const {
    const auto& commands = script_.commands();
    if (done() || next_ >= commands.size()) return 0;
    return commands[next_].line;
}

void ScriptPlayer::Step(double scriptSeconds, ScriptHost& host) {
    const auto& commands = script_.commands();
    while (status_ == Status::Running) {
        if (next_ >= commands.size()) {
            status_ = Status::Finished;
            return;
        }
        // Pending and Stop both keep next_ on this command; after Stop the status is no longer
        // Running, so later Steps do nothing.
        if (Run(commands[next_], scriptSeconds, host) != Progress::Done) return;
        ++next_;
        started_ = false;
    }
}

ScriptPlayer::Progress ScriptPlayer::Run(const ScriptCommand& command, double now, ScriptHost& host) {
    const bool first = !started_;
    started_ = true;
    const std::vector<double>& n = command.numbers;

    switch (command.op) {
    case ScriptOp::Wait:
        if (now + kEpsilon < clock_ + n[0]) return Progress::Pending;
        // Adding the nominal length carries no lateness over: with frames every 0.04 s, two waits
        // of 0.1 end at 0.12 and 0.20, not at 0.12 and 0.24.
        clock_ += n[0];
        return Progress::Done;

    case ScriptOp::Until: {
        const std::string state = host.CurrentStateName();
        // Tested before the timeout, so a state reached on the very Step that would time out still
        // counts.
        if (state == command.names[0]) {
            // Later waits count from the moment the state was seen; max keeps the timeline from
            // stepping back.
            clock_ = std::max(clock_, now);
            return Progress::Done;
        }
        const double timeout = n.empty() ? kDefaultUntilTimeout : n[0];
        if (now + kEpsilon < clock_ + timeout) return Progress::Pending;
        return Fail(command, "until " + command.names[0] + " timed out after " + Seconds(timeout) +
                                 " s (state is " + (state.empty() ? "none" : state) + ")");
    }

    case ScriptOp::Key:
        if (const auto error = host.Key(command.key, command.names[0])) return Fail(command, *error);
        return Progress::Done;

    case ScriptOp::MouseMove:
        host.MouseMove(static_cast<float>(n[0]), static_cast<float>(n[1]));
        return Progress::Done;

    case ScriptOp::Pointer:
        host.Pointer(command.phase, static_cast<float>(n[0]), static_cast<float>(n[1]), command.pointerId);
        return Progress::Done;

    case ScriptOp::Drag: {
        const double duration = n[4];
        if (first) {
            host.Pointer(PointerPhase::Down, static_cast<float>(n[0]), static_cast<float>(n[1]), 0);
            return Progress::Pending;
        }
        const double elapsed = now - clock_;
        // A drag of 0 seconds ends here on its second Step, before the division below.
        if (elapsed + kEpsilon >= duration) {
            host.Pointer(PointerPhase::Move, static_cast<float>(n[2]), static_cast<float>(n[3]), 0);
            host.Pointer(PointerPhase::Up, static_cast<float>(n[2]), static_cast<float>(n[3]), 0);
            clock_ += duration;
            return Progress::Done;
        }
        // For example, `drag 0 0 100 40 2` at 0.5 s elapsed gives f = 0.25 and a move to (25, 10).
        const double f = std::clamp(elapsed / duration, 0.0, 1.0);
        host.Pointer(PointerPhase::Move, static_cast<float>(n[0] + (n[2] - n[0]) * f),
                     static_cast<float>(n[1] + (n[3] - n[1]) * f), 0);
        return Progress::Pending;
    }

    case ScriptOp::TimeScale:
        host.SetTimeScale(static_cast<float>(n[0]));
        return Progress::Done;

    case ScriptOp::Quit:
        host.Quit();
        quit_ = true;
        status_ = Status::Finished;
        return Progress::Stop;

    case ScriptOp::Click:
    case ScriptOp::Teleport:
    case ScriptOp::Face:
    case ScriptOp::Goto:
    case ScriptOp::Give:
    case ScriptOp::Use:
    case ScriptOp::Screenshot:
        if (const auto error = host.RunCommand(command)) return Fail(command, *error);
        return Progress::Done;
    }
    return Progress::Done;
}

// Returns Stop so that Run can return the result directly.
ScriptPlayer::Progress ScriptPlayer::Fail(const ScriptCommand& command, const std::string& what) {
    status_ = Status::Failed;
    message_ = script_.fileName() + ":" + std::to_string(command.line) + ": " + what;
    return Progress::Stop;
}

} // namespace engine::input
