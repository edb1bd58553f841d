#pragma once

#include "engine/input/Script.h"

#include <cstddef>
#include <string>
#include <utility>

namespace engine::input {

class ScriptHost;

/// Plays a script against a ScriptHost, one Step per frame, on unscaled script time.
///
/// Commands run in order; all that are due run in the same Step. `wait S` ends S seconds after the previous
/// timed command ended (so waits do not drift with the frame rate); `until` checks the state on every Step,
/// its own first included, and fails after its timeout (default 60 s); `drag` sends a pointer down at once,
/// moves on each later Step along the straight line and the move to the end plus the up on the first Step at
/// or after S seconds, never in the same Step as the down (pointer id 0). A command that fails, an `until`
/// that times out or a refused key ends the run with exit code 3 and a message naming the line.
class ScriptPlayer {
  public:
    /// Timeout of an `until` without one, seconds.
    static constexpr double kDefaultUntilTimeout = 60.0;
    /// Exit code of a failed script.
    static constexpr int kFailureExitCode = 3;

    explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

    /// Runs every command due at `scriptSeconds` (unscaled seconds since the run started; in headless runs
    /// frames / 60). Does nothing once the script has finished or failed.
    void Step(double scriptSeconds, ScriptHost& host);

    /// True once every command ran or `quit` ran.
    bool finished() const { return status_ == Status::Finished; }
    bool failed() const { return status_ == Status::Failed; }
    bool done() const { return status_ != Status::Running; }
    /// True when the script ended through `quit`.
    bool quitRequested() const { return quit_; }
    /// 0 unless the script failed, then kFailureExitCode.
    int exitCode() const { return failed() ? kFailureExitCode : 0; }
    /// Why the script failed, "file:line: what went wrong"; empty otherwise.
    const std::string& message() const { return message_; }
    /// Line of the command now running or next to run; 0 once done.
    int currentLine() const;
    const Script& script() const { return script_; }

  private:
    enum class Status { Running, Finished, Failed };
    enum class Progress { Done, Pending, Stop };

    Progress Run(const ScriptCommand& command, double now, ScriptHost& host);
    Progress Fail(const ScriptCommand& command, const std::string& what);

    Script script_;
    Status status_ = Status::Running;
    bool quit_ = false;
    std::string message_;
    std::size_t next_ = 0;
    bool started_ = false; ///< The command at next_ has begun (a wait, until or drag in progress).
    double clock_ = 0.0;   ///< Script time at which the command at next_ began, seconds.
};

} // namespace engine::input
