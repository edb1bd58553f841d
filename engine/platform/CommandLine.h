#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::platform {

/// How `tarvix` was asked to run. Every field holds its default when its flag is absent.
struct Options {
    bool headless = false;         ///< --headless: no window, GL or audio device; fixed 60 Hz steps.
    std::optional<int> scene;      ///< --scene N: 0 menu, 1 house; absent: the menu.
    std::optional<int> mode;       ///< --mode N: difficulty 0, 1 or 2 to store before starting.
    std::filesystem::path dataDir; ///< --data-dir DIR; default from CommandLine::DefaultDataDir.
    std::uint32_t seed = 1;        ///< --seed N: seed of the shared random generator.
    std::string script;            ///< --script FILE; empty: none.
    std::string trace;             ///< --trace FILE; "-" is standard output; empty: none.
    bool autoplay = false;         ///< --autoplay: the bot plays the game to the end.
    std::string screenshot;        ///< --screenshot FILE: PNG of the frame at `screenshotAt`, then quit.
    double screenshotAt = 0.0;     ///< --at S: game seconds (>= 0) of the screenshot.
    int width = 1280;              ///< --size WxH: window or headless viewport, pixels.
    int height = 720;
    bool dev = false;                   ///< --dev: shortened intro and waking, analytics only logged.
    bool mobile = false;                ///< --mobile: on-screen sticks, pause button, touch.
    std::optional<std::int64_t> frames; ///< --frames N: stop after N >= 1 frames.
    std::optional<double> seconds;      ///< --seconds S: stop after S > 0 seconds of game time.
    bool help = false;                  ///< --help: print HelpText and exit 0.
    bool version = false;               ///< --version: print VersionText and exit 0.

    bool operator==(const Options&) const = default;
};

/// Options, or the one-line error that refuses the command line.
struct CommandLineResult {
    Options options;
    std::string error; ///< Empty when the command line is good; else e.g. "tarvix: unknown flag --bogus".
    bool ok() const { return error.empty(); }
};

/// The flags of `tarvix`. Each flag takes its value as the next argument or after `=` (`--seed=7`);
/// a flag given twice keeps its last value. Numbers are plain decimals: no sign on whole numbers, no
/// spaces, no trailing characters. `--screenshot` and `--at` only come together.
class CommandLine {
  public:
    /// Looks up an environment variable; std::nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    /// Exit code for a refused command line.
    static constexpr int kUsageExitCode = 2;
    /// Largest accepted side of --size, pixels.
    static constexpr int kMaxSide = 16384;

    /// Parses the arguments after the program name. `environment` gives the default data dir.
    static CommandLineResult Parse(std::span<const std::string_view> args, const Environment& environment);
    /// Parses main's arguments (argv[0] is skipped) against the process environment.
    static CommandLineResult Parse(int argc, const char* const* argv);
    /// $XDG_DATA_HOME/tarvix when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/tarvix,
    /// else ./tarvix-data.
    static std::filesystem::path DefaultDataDir(const Environment& environment);
    /// The process environment as an Environment.
    static std::optional<std::string> ProcessEnvironment(const char* name);
    /// Usage line, then every flag on one line each.
    static std::string HelpText();
    /// "tarvix <version>".
    static std::string VersionText();
};

} // namespace engine::platform
