/*
 * Turns the program's arguments into an options record or a single error message. One table of
 * flags drives both parsing and the help text, and each entry carries a handler that checks its
 * value and stores it. Parse walks the arguments from left to right, finds the flag, settles where
 * its value comes from and runs the handler; the first error ends the parse. Rules that span two
 * flags and the default data directory wait until the loop is done.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace engine::platform {
namespace {

using Error = std::optional<std::string>;
using Handler = Error (*)(Options& options, std::string_view value);

// One row of the flag table. The handler is a plain function pointer, so the lambdas in the table
// must not capture anything; it returns nullopt on success and the message otherwise.
struct Flag {
    std::string_view name;
    std::string_view valueName; ///< Empty for flags that take no value.
    std::string_view help;
    Handler handler;
};

/// Text as it goes into a one-line message: control characters become '?'.
std::string OneLine(std::string_view text) {
    std::string out(text);
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would turn into question marks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

/// A value as it goes into a message.
std::string Shown(std::string_view value) {
    return value.empty() ? "an empty value" : OneLine(value);
}

// Accepts decimal digits only, and they must fill the whole text: "+5", " 5" and "5x" all give
// nullopt, while "007" is 7. A number too big for 64 bits fails in from_chars, a smaller one above
// `max` in the last test.
std::optional<std::uint64_t> ParseWhole(std::string_view text, std::uint64_t max) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which would slip through the handlers' range checks
    // or make no sense as a time, so only finite values pass.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Returns nullopt when the value is usable, so a handler can pass on the error and otherwise carry
// on.
Error NeedsText(std::string_view flag, std::string_view what, std::string_view value) {
    if (!value.empty()) return std::nullopt;
    return "--" + std::string(flag) + " needs " + std::string(what) + ", got an empty value";
}

const std::vector<Flag>& Flags() {
    // Built on the first call and never changed afterwards, which keeps the pointers from FindFlag
    // valid. The order here is the order of the help text.
    static const std::vector<Flag> flags = {
        {"headless", "", "no window, no GL, no audio device; fixed 60 Hz steps",
         [](Options& o, std::string_view) -> Error {
             o.headless = true;
             return std::nullopt;
         }},
        {"scene", "N", "start in scene N (0 menu, 1 house)",
         [](Options& o, std::string_view v) -> Error {
             const auto n = ParseWhole(v, 1);
             if (!n) return "--scene needs 0 or 1, got " + Shown(v);
             o.scene = static_cast<int>(*n);
             return std::nullopt;
         }},
        {"mode", "N", "store difficulty N (0, 1 or 2) before starting",
         [](Options& o, std::string_view v) -> Error {
             const auto n = ParseWhole(v, 2);
             if (!n) return "--mode needs 0, 1 or 2, got " + Shown(v);
             o.mode = static_cast<int>(*n);
             return std::nullopt;
         }},
        {"data-dir", "DIR",
         "where preferences, analytics and notifications live (default $XDG_DATA_HOME/tarvix)",
         [](Options& o, std::string_view v) -> Error {
             if (Error e = NeedsText("data-dir", "a directory", v)) return e;
             o.dataDir = std::filesystem::path(v);
             return std::nullopt;
         }},
        {"seed", "N", "seed of the shared random generator, 0 to 4294967295 (default 1)",
         [](Options& o, std::string_view v) -> Error {
             // The upper bound makes the narrowing cast below lossless.
             const auto n = ParseWhole(v, std::numeric_limits<std::uint32_t>::max());
             if (!n) return "--seed needs a whole number from 0 to 4294967295, got " + Shown(v);
             o.seed = static_cast<std::uint32_t>(*n);
             return std::nullopt;
         }},
        {"script", "FILE", "feed scripted input and commands from FILE",
         [](Options& o, std::string_view v) -> Error {
             if (Error e = NeedsText("script", "a file", v)) return e;
             o.script = std::string(v);
             return std::nullopt;
         }},
        {"trace", "FILE", "write the event trace to FILE, - for standard output",
         [](Options& o, std::string_view v) -> Error {
             // A lone "-" gets here as a value, since Parse turns down only a following argument
             // that starts with "--".
             if (Error e = NeedsText("trace", "a file", v)) return e;
             o.trace = std::string(v);
             return std::nullopt;
         }},
        {"autoplay", "", "the built-in bot plays the game to the end",
         [](Options& o, std::string_view) -> Error {
             o.autoplay = true;
             return std::nullopt;
         }},
        {"screenshot", "FILE", "save a PNG of the frame at the game time given by --at, then quit",
         [](Options& o, std::string_view v) -> Error {
             if (Error e = NeedsText("screenshot", "a file", v)) return e;
             o.screenshot = std::string(v);
             return std::nullopt;
         }},
        {"at", "S", "game time in seconds (0 or more) of --screenshot",
         [](Options& o, std::string_view v) -> Error {
             const auto s = ParseNumber(v);
             if (!s || *s < 0.0) return "--at needs a number of seconds from 0 up, got " + Shown(v);
             o.screenshotAt = *s;
             return std::nullopt;
         }},
        {"size", "WxH", "window or headless viewport size in pixels (default 1280x720)",
         [](Options& o, std::string_view v) -> Error {
             // Splits at the first 'x': "1280x720" gives 1280 and 720. In "1x2x3" the second part
             // is "2x3", which ParseWhole refuses.
             const std::size_t x = v.find('x');
             const auto w = x == std::string_view::npos ? std::nullopt
                                                        : ParseWhole(v.substr(0, x), CommandLine::kMaxSide);
             const auto h = x == std::string_view::npos ? std::nullopt
                                                        : ParseWhole(v.substr(x + 1), CommandLine::kMaxSide);
             // ParseWhole checks only the upper limit, so a zero side has to be caught here.
             if (!w || !h || *w == 0 || *h == 0)
                 return "--size needs WxH with sides from 1 to " + std::to_string(CommandLine::kMaxSide) +
                        ", got " + Shown(v);
             o.width = static_cast<int>(*w);
             o.height = static_cast<int>(*h);
             return std::nullopt;
         }},
        {"dev", "", "development behaviour: shortened intro and waking, analytics only logged",
         [](Options& o, std::string_view) -> Error {
             o.dev = true;
             return std::nullopt;
         }},
        {"mobile", "", "behave as on a phone: on-screen sticks, pause button, touch",
         [](Options& o, std::string_view) -> Error {
             o.mobile = true;
             return std::nullopt;
         }},
        {"frames", "N", "stop after N frames (1 or more)",
         [](Options& o, std::string_view v) -> Error {
             // Capped at the signed maximum so that the cast to int64 cannot turn negative.
             const auto n =
                 ParseWhole(v, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
             if (!n || *n == 0) return "--frames needs a whole number from 1 up, got " + Shown(v);
             o.frames = static_cast<std::int64_t>(*n);
             return std::nullopt;
         }},
        {"seconds", "S", "stop after S seconds of game time (more than 0)",
         [](Options& o, std::string_view v) -> Error {
             const auto s = ParseNumber(v);
             if (!s || *s <= 0.0) return "--seconds needs a number of seconds above 0, got " + Shown(v);
             o.seconds = *s;
             return std::nullopt;
         }},
        {"help", "", "print this help and exit",
         [](Options& o, std::string_view) -> Error {
             o.help = true;
             return std::nullopt;
         }},
        {"version", "", "print the version and exit",
         [](Options& o, std::string_view) -> Error {
             o.version = true;
             return std::nullopt;
         }},
    };
    return flags;
}

// Names must match exactly, without the dashes; abbreviations are not found. Returns nullptr for
// an unknown name.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& flag : Flags())
        if (flag.name == name) return &flag;
    return nullptr;
}

// Builds a fresh result, so the options parsed before the error are dropped.
CommandLineResult Refuse(std::string message) {
    CommandLineResult result;
    result.error = "tarvix: " + std::move(message);
    return result;
}

} // namespace

// A flag given twice runs its handler twice, so the later value wins. --help does not cut the
// parse short: a bad argument after it is still refused.
CommandLineResult CommandLine::Parse(std::span<const std::string_view> args, const Environment& environment) {
    CommandLineResult result;
    Options& options = result.options;
    // Needed because 0 is a legal time for --at, so the stored number cannot tell whether the flag
    // was given.
    bool atGiven = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            // A lone "-" is not treated as a flag and falls to the message below.
            if (arg.starts_with("-") && arg.size() > 1) return Refuse("unknown flag " + OneLine(arg));
            return Refuse(arg.empty() ? "unexpected empty argument" : "unexpected argument " + OneLine(arg));
        }
        // In "--seed=5" the sign is at index 6, so the name is the 4 characters from index 2. Only
        // the first '=' splits, so a value may contain more of them.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        const Flag* flag = FindFlag(name);
        if (!flag) return Refuse("unknown flag --" + OneLine(name));

        std::string_view value;
        if (flag->valueName.empty()) {
            // Even "--headless=" with nothing after the sign is refused.
            if (equals != std::string_view::npos) return Refuse("--" + std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            // May be empty, as in "--seed="; the handler then reports it. This form is also the
            // way to pass a value that itself starts with "--".
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // Steps past the value so that the loop does not read it as an argument of its own. A
            // single dash is allowed, so "--at -1" reaches the handler and gets its range message.
            value = args[++i];
        } else {
            return Refuse("--" + std::string(name) + " needs a value (" + std::string(flag->valueName) + ")");
        }
        if (Error error = flag->handler(options, value)) return Refuse(std::move(*error));
        if (name == "at") atGiven = true;
    }

    // Checked after the loop so that --screenshot and --at may come in either order.
    if (!options.screenshot.empty() && !atGiven) return Refuse("--screenshot needs --at S");
    if (options.screenshot.empty() && atGiven) return Refuse("--at needs --screenshot FILE");
    // The --data-dir handler refuses an empty value, so an empty path here means the flag was not
    // given.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir(environment);
    return result;
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to skip the program name. The views point into argv, and handlers that keep text
    // copy it.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args, ProcessEnvironment);
}

std::filesystem::path CommandLine::DefaultDataDir(const Environment& environment) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const std::optional<std::string> xdg = environment("XDG_DATA_HOME");
    // For example, "/data" gives "/data/tarvix". An unset, empty or relative value falls through
    // to HOME.
    if (xdg && !xdg->empty() && xdg->front() == '/') return std::filesystem::path(*xdg) / "tarvix";
    const std::optional<std::string> home = environment("HOME");
    if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / "tarvix";
    // Last resort, relative to the working directory.
    return "tarvix-data";
}

std::optional<std::string> CommandLine::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied because a later change to the environment may overwrite the buffer getenv returned. A
    // variable set to nothing comes back as an empty string, not as nullopt.
    return std::string(value);
}

std::string CommandLine::HelpText() {
    std::string text = "usage: tarvix [flags]\n";
    for (const Flag& flag : Flags()) {
        std::string left = "  --" + std::string(flag.name);
        if (!flag.valueName.empty()) left += " " + std::string(flag.valueName);
        // Pads to column 22 so the help texts line up: "  --headless" has 12 characters and gets
        // 10 spaces. A longer left side still gets one space.
        left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
        text += left + std::string(flag.help) + "\n";
    }
    return text;
}

std::string CommandLine::VersionText() {
    // TARVIX_VERSION must be a string literal macro, since it is joined to the text by literal
    // concatenation.
    return "tarvix " TARVIX_VERSION;
}

} // namespace engine::platform
