#pragma once

namespace scripts::general {

/// The program: parses the command line, sets up the engine and the game, runs the loop and writes the
/// trace's end event. Returns the process exit code (0 fine, 2 bad command line, 3 failed script).
class GameApp {
public:
    static int Run(int argc, const char* const* argv);
};

} // namespace scripts::general
