/*
 * Runs the command line parser on tables of arguments and compares the full outcome: the whole
 * Options value for good input, the exact message for bad input. A local Parse helper passes in a
 * made-up environment, so results do not depend on the machine's own variables. Further tests
 * cover the default data directory, the argc/argv form and the help text, whose lines are fed back
 * to the parser. Messages and help are compared literally, so changing their wording or order
 * means changing these tables too.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <vector>

using engine::platform::CommandLine;
using engine::platform::CommandLineResult;
using engine::platform::Options;

namespace {

using Env = std::map<std::string, std::string>;

// By default only HOME is set, which gives the data directory that Defaults() expects. The lookup
// holds env by reference; that is enough because a temporary passed here lives until the caller's
// full expression ends.
CommandLineResult Parse(const std::vector<std::string_view>& args, const Env& env = {{"HOME", "/home/p"}}) {
    return CommandLine::Parse(args, [&env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        // A name missing from the map reads as an unset variable, so a test controls exactly what
        // the parser can find.
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
}

// What a run without flags should give under Parse's default environment. The data directory has
// to be filled in because it comes from HOME; the other fields keep the values a new Options has.
Options Defaults() {
    Options o;
    o.dataDir = "/home/p/.local/share/tarvix";
    return o;
}

// Each case states only what differs from the defaults, yet the whole Options is compared. A flag
// that also changed some other field would therefore fail.
TEST(CommandLineTest, GoodFlagsGiveTheirOptions) {
    struct Case {
        std::vector<std::string_view> args;
        std::function<void(Options&)> expect; ///< Turns the defaults into the expected options.
    };
    // Covers both spellings, "--scene 1" and "--scene=0", and repeats, where the last one wins: 0
    // then 1 gives 1. Several rows sit on the edge of a range: 4294967295 is the largest 32-bit
    // unsigned seed, and 1 and 16384 are the smallest and largest sides. A lone "-" is a valid
    // value for --trace, although it starts with a dash.
    const std::vector<Case> cases = {
        {{}, [](Options&) {}},
        {{"--headless"}, [](Options& o) { o.headless = true; }},
        {{"--scene", "1"}, [](Options& o) { o.scene = 1; }},
        {{"--scene=0"}, [](Options& o) { o.scene = 0; }},
        {{"--scene", "0", "--scene", "1"}, [](Options& o) { o.scene = 1; }},
        {{"--mode", "2"}, [](Options& o) { o.mode = 2; }},
        {{"--mode", "0"}, [](Options& o) { o.mode = 0; }},
        {{"--data-dir", "/tmp/run"}, [](Options& o) { o.dataDir = "/tmp/run"; }},
        {{"--data-dir=rel/dir"}, [](Options& o) { o.dataDir = "rel/dir"; }},
        {{"--seed", "0"}, [](Options& o) { o.seed = 0; }},
        {{"--seed", "4294967295"}, [](Options& o) { o.seed = 4294967295u; }},
        {{"--script", "tests/run.txt"}, [](Options& o) { o.script = "tests/run.txt"; }},
        {{"--trace", "-"}, [](Options& o) { o.trace = "-"; }},
        {{"--trace", "out.jsonl"}, [](Options& o) { o.trace = "out.jsonl"; }},
        {{"--autoplay"}, [](Options& o) { o.autoplay = true; }},
        {{"--screenshot", "a.png", "--at", "2.5"},
         [](Options& o) {
             // Both flags must be given together, in either order. The next row passes --at first
             // with 0 and changes only the screenshot name, so it relies on screenshotAt being 0
             // by default.
             o.screenshot = "a.png";
             o.screenshotAt = 2.5;
         }},
        {{"--at=0", "--screenshot=b.png"}, [](Options& o) { o.screenshot = "b.png"; }},
        {{"--size", "640x480"},
         [](Options& o) {
             // The number before the x is the width, the one after it the height.
             o.width = 640;
             o.height = 480;
         }},
        {{"--size", "1x1"},
         [](Options& o) {
             o.width = 1;
             o.height = 1;
         }},
        {{"--size", "16384x16384"},
         [](Options& o) {
             o.width = 16384;
             o.height = 16384;
         }},
        {{"--dev"}, [](Options& o) { o.dev = true; }},
        {{"--mobile"}, [](Options& o) { o.mobile = true; }},
        {{"--frames", "600"}, [](Options& o) { o.frames = 600; }},
        {{"--seconds", "12.5"}, [](Options& o) { o.seconds = 12.5; }},
        {{"--seconds", "1e2"}, [](Options& o) { o.seconds = 100.0; }},
        {{"--help"}, [](Options& o) { o.help = true; }},
        {{"--version"}, [](Options& o) { o.version = true; }},
        {{"--headless", "--scene", "1", "--mode", "1", "--seed", "7", "--frames", "10", "--trace", "-",
          "--dev"},
         [](Options& o) {
             // Flags with and without values are mixed here, to check that each takes only its own
             // value and leaves the next flag alone.
             o.headless = true;
             o.scene = 1;
             o.mode = 1;
             o.seed = 7;
             o.frames = 10;
             o.trace = "-";
             o.dev = true;
         }},
    };
    for (const Case& c : cases) {
        // Adds the arguments to a failure message, since all rows share the same assertions.
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLineResult result = Parse(c.args);
        // Stops at the first refused row and prints the parser's reason; comparing options after
        // an error would tell nothing more.
        ASSERT_TRUE(result.ok()) << result.error;
        // Built anew for each row, so one row's changes do not reach the next.
        Options expected = Defaults();
        c.expect(expected);
        EXPECT_TRUE(result.options == expected);
    }
}

TEST(CommandLineTest, BadFlagsAndValuesAreRefusedInOneLineNamingThem) {
    struct Case {
        std::vector<std::string_view> args;
        // The complete message, with the program's name in front and no line break at the end.
        std::string error;
    };
    // Control characters from the input are shown as "?", so a message stays on one line: "1\n2"
    // becomes "1?2". An unknown flag is named without its "=" part. A following word that starts
    // with "--" is not taken as a value, so "--scene --headless" lacks one, while "-1" is taken
    // and then fails the range check. Numbers must fill the whole word, which rules out "12abc",
    // "+5" and " 5". For --seconds, nan, inf and 1e999, too large for a double, are refused like
    // 0.
    const std::vector<Case> cases = {
        {{"--bogus"}, "tarvix: unknown flag --bogus"},
        {{"--bogus=1"}, "tarvix: unknown flag --bogus"},
        {{"-h"}, "tarvix: unknown flag -h"},
        {{"--"}, "tarvix: unknown flag --"},
        {{"house"}, "tarvix: unexpected argument house"},
        {{""}, "tarvix: unexpected empty argument"},
        {{"--bo\tgus"}, "tarvix: unknown flag --bo?gus"},
        {{"--headless", "1"}, "tarvix: unexpected argument 1"},
        {{"--headless=yes"}, "tarvix: --headless takes no value"},
        {{"--scene", "7"}, "tarvix: --scene needs 0 or 1, got 7"},
        {{"--scene", "-1"}, "tarvix: --scene needs 0 or 1, got -1"},
        {{"--scene", "1.0"}, "tarvix: --scene needs 0 or 1, got 1.0"},
        {{"--scene", "1\n2"}, "tarvix: --scene needs 0 or 1, got 1?2"},
        {{"--scene"}, "tarvix: --scene needs a value (N)"},
        {{"--scene", "--headless"}, "tarvix: --scene needs a value (N)"},
        {{"--scene="}, "tarvix: --scene needs 0 or 1, got an empty value"},
        {{"--mode", "3"}, "tarvix: --mode needs 0, 1 or 2, got 3"},
        {{"--mode", "hard"}, "tarvix: --mode needs 0, 1 or 2, got hard"},
        {{"--seed", "-1"}, "tarvix: --seed needs a whole number from 0 to 4294967295, got -1"},
        {{"--seed", "4294967296"},
         "tarvix: --seed needs a whole number from 0 to 4294967295, got 4294967296"},
        {{"--seed", "99999999999999999999999"},
         "tarvix: --seed needs a whole number from 0 to 4294967295, got 99999999999999999999999"},
        {{"--seed", "12abc"}, "tarvix: --seed needs a whole number from 0 to 4294967295, got 12abc"},
        {{"--seed", "+5"}, "tarvix: --seed needs a whole number from 0 to 4294967295, got +5"},
        {{"--seed", " 5"}, "tarvix: --seed needs a whole number from 0 to 4294967295, got  5"},
        {{"--size", "0x0"}, "tarvix: --size needs WxH with sides from 1 to 16384, got 0x0"},
        {{"--size", "99999x1"}, "tarvix: --size needs WxH with sides from 1 to 16384, got 99999x1"},
        {{"--size", "640"}, "tarvix: --size needs WxH with sides from 1 to 16384, got 640"},
        {{"--size", "640x"}, "tarvix: --size needs WxH with sides from 1 to 16384, got 640x"},
        {{"--size", "x480"}, "tarvix: --size needs WxH with sides from 1 to 16384, got x480"},
        {{"--size", "640x480x2"}, "tarvix: --size needs WxH with sides from 1 to 16384, got 640x480x2"},
        {{"--size", "-640x480"}, "tarvix: --size needs WxH with sides from 1 to 16384, got -640x480"},
        {{"--size", "640X480"}, "tarvix: --size needs WxH with sides from 1 to 16384, got 640X480"},
        {{"--frames", "0"}, "tarvix: --frames needs a whole number from 1 up, got 0"},
        {{"--frames", "-5"}, "tarvix: --frames needs a whole number from 1 up, got -5"},
        {{"--frames", "1.5"}, "tarvix: --frames needs a whole number from 1 up, got 1.5"},
        {{"--seconds", "0"}, "tarvix: --seconds needs a number of seconds above 0, got 0"},
        {{"--seconds", "-1"}, "tarvix: --seconds needs a number of seconds above 0, got -1"},
        {{"--seconds", "nan"}, "tarvix: --seconds needs a number of seconds above 0, got nan"},
        {{"--seconds", "inf"}, "tarvix: --seconds needs a number of seconds above 0, got inf"},
        {{"--seconds", "1e999"}, "tarvix: --seconds needs a number of seconds above 0, got 1e999"},
        {{"--seconds", "3s"}, "tarvix: --seconds needs a number of seconds above 0, got 3s"},
        {{"--at", "-1", "--screenshot", "a.png"}, "tarvix: --at needs a number of seconds from 0 up, got -1"},
        {{"--screenshot", "a.png"}, "tarvix: --screenshot needs --at S"},
        {{"--at", "1"}, "tarvix: --at needs --screenshot FILE"},
        {{"--screenshot", "--at", "1"}, "tarvix: --screenshot needs a value (FILE)"},
        {{"--data-dir="}, "tarvix: --data-dir needs a directory, got an empty value"},
        {{"--script", ""}, "tarvix: --script needs a file, got an empty value"},
        {{"--trace"}, "tarvix: --trace needs a value (FILE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLineResult result = Parse(c.args);
        // The failed state and the text are checked separately; the options of a refused command
        // line are not looked at.
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(CommandLineTest, DataDirDefaultsFollowTheEnvironment) {
    struct Case {
        Env env;
        std::string dir;
    };
    // An absolute XDG_DATA_HOME comes first and gets "/tarvix" added. A relative one is passed
    // over in favour of .local/share under HOME. With neither variable set, the result is the
    // relative path "tarvix-data".
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/tarvix"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/tarvix"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/tarvix"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/tarvix"},
        {{}, "tarvix-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const CommandLineResult result = Parse({}, c.env);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.options.dataDir, c.dir);
    }
    // A directory given by flag wins over the environment and is used as it stands, with no
    // "/tarvix" added.
    EXPECT_EQ(Parse({"--data-dir", "/given"}, {{"XDG_DATA_HOME", "/x"}}).options.dataDir, "/given");
}

TEST(CommandLineTest, MainArgumentsSkipTheProgramName) {
    // The count of 4 includes the program name. If that were parsed too, it would be refused as an
    // unexpected argument, as "house" is above.
    const char* argv[] = {"tarvix", "--headless", "--frames", "3"};
    const CommandLineResult result = CommandLine::Parse(4, argv);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 3);
}

TEST(CommandLineTest, HelpListsEveryFlagOnceAndEachIsAccepted) {
    // In the order in which the help prints them, because the final comparison checks order as
    // well. A new flag has to be added here at the same place.
    const std::vector<std::string> flags = {
        "headless", "scene", "mode", "data-dir", "seed",   "script",  "trace", "autoplay", "screenshot",
        "at",       "size",  "dev",  "mobile",   "frames", "seconds", "help",  "version"};
    // A working value for each placeholder the help may print after a flag. "1" suits N because
    // scene, mode, seed and frames all accept it. A new kind of placeholder needs an entry, or its
    // flag is tried without a value.
    const std::map<std::string, std::string> sample = {
        {"N", "1"}, {"DIR", "/tmp/d"}, {"FILE", "f"}, {"S", "1"}, {"WxH", "2x2"}};
    std::istringstream help(CommandLine::HelpText());
    std::string line;
    std::getline(help, line);
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(line.rfind("usage: tarvix", 0), 0u);
    std::vector<std::string> listed;
    while (std::getline(help, line)) {
        std::istringstream words(line);
        std::string flag, value;
        // For a flag without a value, the second word is simply the start of its description. It
        // is not in the sample map, so no value is added; a description must not begin with a bare
        // placeholder such as "N".
        words >> flag >> value;
        // After the usage line, every line must begin with a flag, which leaves no room for blank
        // or wrapped lines in the help.
        ASSERT_EQ(flag.rfind("--", 0), 0u) << line;
        listed.push_back(flag.substr(2));

        std::vector<std::string> args = {flag};
        if (sample.count(value)) args.push_back(sample.at(value));
        // --screenshot and --at are refused when alone, so each is tried with its partner.
        if (flag == "--screenshot") args.insert(args.end(), {"--at", "1"});
        if (flag == "--at") args.insert(args.end(), {"--screenshot", "f"});
        // The views point into the strings in args, so args must not change after this.
        const std::vector<std::string_view> views(args.begin(), args.end());
        const CommandLineResult result = Parse(views);
        EXPECT_TRUE(result.ok()) << line << ": " << result.error;
    }
    // One comparison catches a flag that is missing, listed twice or out of order.
    EXPECT_EQ(listed, flags);
}

} // namespace
