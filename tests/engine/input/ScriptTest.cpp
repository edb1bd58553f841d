/*
 * Checks the script parser with a table of good lines and the command each must become, a table of
 * bad lines and their exact errors, and random text for which only general rules can be tested. A
 * parse result holds a script and a list of errors, and the two belong together: a script with
 * errors has no commands. Texts accepted in the random rounds go on to a player with a host that
 * agrees to everything, so the argument counts the parser lets through are tried by the code that
 * uses them.
 */
#include "engine/input/Script.h"

#include "engine/input/ScriptHost.h"
#include "engine/input/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

using engine::input::KeyAction;
using engine::input::PointerPhase;
using engine::input::Script;
using engine::input::ScriptCommand;
using engine::input::ScriptHost;
using engine::input::ScriptOp;
using engine::input::ScriptParse;
using engine::input::ScriptPlayer;

namespace {

TEST(ScriptTest, GoodLinesParseIntoCommands) {
    struct Case {
        std::string line;
        ScriptOp op;
        std::vector<std::string> names;
        std::vector<double> numbers;
        // Rows are filled by position, so pointer rows have to spell out a key action just to
        // reach the phase. The defaults serve the rows that stop earlier.
        KeyAction key = KeyAction::Press;
        PointerPhase phase = PointerPhase::Down;
        int pointerId = 0;
    };
    // Optional arguments that are left out stay out: `until Playing` has no numbers instead of a
    // filled-in timeout. A pointer ID goes into its own field, so `pointer move 5 6 1` has the
    // numbers 5 and 6 only. Quotes keep blanks and # inside a name, while a bare # starts a
    // comment even in the middle of a word, which turns `Key#1` into `Key`. Tabs and a trailing
    // carriage return count as blanks.
    const std::vector<Case> cases = {
        {"wait 1.5", ScriptOp::Wait, {}, {1.5}},
        {"wait 0", ScriptOp::Wait, {}, {0}},
        {"until Playing", ScriptOp::Until, {"Playing"}, {}},
        {"until Playing 12", ScriptOp::Until, {"Playing"}, {12}},
        {"key down W", ScriptOp::Key, {"W"}, {}, KeyAction::Down},
        {"key up LeftShift", ScriptOp::Key, {"LeftShift"}, {}, KeyAction::Up},
        {"key press Escape", ScriptOp::Key, {"Escape"}, {}, KeyAction::Press},
        {"mouse move -10 4.5", ScriptOp::MouseMove, {}, {-10, 4.5}},
        {"pointer down 100 200", ScriptOp::Pointer, {}, {100, 200}, KeyAction::Press, PointerPhase::Down, 0},
        {"pointer move 5 6 1", ScriptOp::Pointer, {}, {5, 6}, KeyAction::Press, PointerPhase::Move, 1},
        {"pointer up 1 2 3", ScriptOp::Pointer, {}, {1, 2}, KeyAction::Press, PointerPhase::Up, 3},
        {"drag 10 20 30 40 0.5", ScriptOp::Drag, {}, {10, 20, 30, 40, 0.5}},
        {"click StartButton", ScriptOp::Click, {"StartButton"}, {}},
        {"teleport 1 2 3", ScriptOp::Teleport, {}, {1, 2, 3}},
        {"teleport 1 2 3 90", ScriptOp::Teleport, {}, {1, 2, 3, 90}},
        {"teleport -1.5 5 3e1 90 -10", ScriptOp::Teleport, {}, {-1.5, 5, 30, 90, -10}},
        {"face Door", ScriptOp::Face, {"Door"}, {}},
        {"goto \"Kitchen key\"", ScriptOp::Goto, {"Kitchen key"}, {}},
        {"goto \"Room #2\"", ScriptOp::Goto, {"Room #2"}, {}},
        {"give KitchenKey", ScriptOp::Give, {"KitchenKey"}, {}},
        {"use \"Kitchen key\" \"Front door\"", ScriptOp::Use, {"Kitchen key", "Front door"}, {}},
        {"use Crowbar Planks", ScriptOp::Use, {"Crowbar", "Planks"}, {}},
        {"timescale 0", ScriptOp::TimeScale, {}, {0}},
        {"screenshot shots/a.png", ScriptOp::Screenshot, {"shots/a.png"}, {}},
        {"quit", ScriptOp::Quit, {}, {}},
        {"wait 2 # let the door open", ScriptOp::Wait, {}, {2}},
        {"  \tkey press E  \r", ScriptOp::Key, {"E"}, {}, KeyAction::Press},
        {"give Key#1", ScriptOp::Give, {"Key"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptParse parse = Script::Parse(c.line, "run.txt");
        ASSERT_TRUE(parse.ok()) << parse.errors.front();
        // ASSERT, because front() on the next line needs a command to be there.
        ASSERT_EQ(parse.script.commands().size(), 1u);
        const ScriptCommand& command = parse.script.commands().front();
        EXPECT_EQ(command.op, c.op);
        EXPECT_EQ(command.line, 1);
        EXPECT_EQ(command.names, c.names);
        // Compared without tolerance, which works because the numbers in the table, such as 1.5,
        // 4.5 and 30, have exact binary values. A row with 0.1 would match only if the parser
        // rounds as the compiler does.
        EXPECT_EQ(command.numbers, c.numbers);
        // Key and phase are compared only for the commands that use them. In the other rows they
        // are just defaults and say nothing about what the parser leaves there.
        if (c.op == ScriptOp::Key) {
            EXPECT_EQ(command.key, c.key);
        }
        if (c.op == ScriptOp::Pointer) {
            EXPECT_EQ(command.phase, c.phase);
            EXPECT_EQ(command.pointerId, c.pointerId);
        }
    }
}

TEST(ScriptTest, BadLinesAreRefusedNamingFileAndLine) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Command words are case-sensitive. A wrong count or an unreadable number is answered with the
    // usage, a readable number outside its range with the rule and the value. The limits differ:
    // `wait 0` and `timescale 0` are good, but a timeout of 0 is not. 1e999 is too large for a
    // double and is refused as not a number, not turned into infinity.
    const std::vector<Case> cases = {
        {"jump", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wrong number of arguments (usage: wait S)"},
        {"wait 1 2", "wrong number of arguments (usage: wait S)"},
        {"wait abc", "'abc' is not a number (usage: wait S)"},
        {"wait 1s", "'1s' is not a number (usage: wait S)"},
        {"wait nan", "'nan' is not a number (usage: wait S)"},
        {"wait inf", "'inf' is not a number (usage: wait S)"},
        {"wait 1e999", "'1e999' is not a number (usage: wait S)"},
        {"wait -1", "wait needs seconds from 0 up, got -1"},
        {"until", "wrong number of arguments (usage: until STATE [TIMEOUT])"},
        {"until Playing 0", "until needs a timeout above 0 seconds, got 0"},
        {"until Playing soon", "'soon' is not a number (usage: until STATE [TIMEOUT])"},
        {"until Playing 5 6", "wrong number of arguments (usage: until STATE [TIMEOUT])"},
        {"key", "key needs down, up or press, got nothing"},
        {"key hold W", "key needs down, up or press, got 'hold'"},
        {"key down", "wrong number of arguments (usage: key down|up|press NAME)"},
        {"key down W S", "wrong number of arguments (usage: key down|up|press NAME)"},
        {"mouse 1 2", "mouse needs move, got '1'"},
        {"mouse move 1", "wrong number of arguments (usage: mouse move DX DY)"},
        {"pointer press 1 2", "pointer needs down, move or up, got 'press'"},
        {"pointer down 1", "wrong number of arguments (usage: pointer down|move|up X Y [ID])"},
        {"pointer down 1 2 -1", "pointer ID needs a whole number from 0 up, got -1"},
        {"pointer down 1 2 1.5", "pointer ID needs a whole number from 0 up, got 1.5"},
        {"drag 1 2 3 4", "wrong number of arguments (usage: drag X1 Y1 X2 Y2 S)"},
        {"drag 1 2 3 4 -1", "drag needs seconds from 0 up, got -1"},
        {"click", "wrong number of arguments (usage: click NAME)"},
        {"click Start Button", "wrong number of arguments (usage: click NAME)"},
        {"teleport 1 2", "wrong number of arguments (usage: teleport X Y Z [YAW [PITCH]])"},
        {"teleport 1 2 3 4 5 6", "wrong number of arguments (usage: teleport X Y Z [YAW [PITCH]])"},
        {"teleport 1 two 3", "'two' is not a number (usage: teleport X Y Z [YAW [PITCH]])"},
        {"face", "wrong number of arguments (usage: face NAME)"},
        {"goto", "wrong number of arguments (usage: goto NAME)"},
        {"give", "wrong number of arguments (usage: give ITEM)"},
        {"use Key", "wrong number of arguments (usage: use ITEM NAME)"},
        {"timescale -0.5", "timescale needs a factor from 0 up, got -0.5"},
        {"timescale", "wrong number of arguments (usage: timescale F)"},
        {"screenshot", "wrong number of arguments (usage: screenshot FILE)"},
        {"quit now", "wrong number of arguments (usage: quit)"},
        {"goto \"Kitchen key", "unterminated quote"},
        {"goto \"\"", "empty quoted name"},
        {"goto Kitchen\"key\"", "stray quote in 'Kitchen\"'"},
        {"goto \"Kitchen\"key", "a quoted name must be followed by a blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The comment and the empty line push the bad line to number 3, so the error shows that
        // skipped lines are counted. The good `quit` after it gives the parser a command it could
        // keep, which makes the check for an empty script below mean something.
        const ScriptParse parse = Script::Parse("# opening comment\n\n" + c.line + "\nquit\n", "run.txt");
        EXPECT_FALSE(parse.ok());
        // Comparing the whole list also shows that a bad line gives one error and that the good
        // lines around it give none.
        EXPECT_EQ(parse.errors, std::vector<std::string>{"run.txt:3: " + c.error});
        EXPECT_TRUE(parse.script.commands().empty()) << "a script with errors is refused whole";
    }
}

TEST(ScriptTest, EveryBadLineIsReportedAndGoodLinesKeepTheirNumbers) {
    const ScriptParse bad = Script::Parse("wait 1\njump\n\nwait\r\nquit\n", "a.txt");
    EXPECT_EQ(bad.errors, (std::vector<std::string>{"a.txt:2: unknown command 'jump'",
                                                    "a.txt:4: wrong number of arguments (usage: wait S)"}));

    const ScriptParse good =
        Script::Parse("# intro\n\nwait 1   # long enough\r\n   \nclick StartButton\nquit", "b.txt");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.script.fileName(), "b.txt");
    const auto& commands = good.script.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    // The text stops before the comment and the blanks in front of it.
    EXPECT_EQ(commands[0].text, "wait 1");
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(commands[2].line, 6);
}

TEST(ScriptTest, LoadReadsAFileAndNamesItInErrors) {
    // The process number keeps test runs that go on at the same time out of each other's
    // directory.
    const std::string dir = testing::TempDir() + "tarvix-ScriptTest-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/bad.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. A named stream would have to be closed first.
    std::ofstream(path) << "wait 1\nwait x\n";
    const ScriptParse bad = Script::Load(path);
    EXPECT_EQ(bad.errors, std::vector<std::string>{path + ":2: 'x' is not a number (usage: wait S)"});

    // Opening for output empties the file, so the bad line from before is gone.
    std::ofstream(path) << "wait 1\nquit\n";
    const ScriptParse good = Script::Load(path);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.script.commands().size(), 2u);

    const ScriptParse missing = Script::Load(dir + "/missing.txt");
    ASSERT_EQ(missing.errors.size(), 1u);
    // Only the beginning is compared; whatever follows "cannot open" is left free and shown if the
    // check fails.
    EXPECT_EQ(missing.errors[0].rfind(dir + "/missing.txt: cannot open", 0), 0u) << missing.errors[0];
    // On POSIX systems a directory can often be opened for reading and fails only at the first
    // read, so the test asks for an error but not for its wording.
    const ScriptParse directory = Script::Load(dir);
    EXPECT_FALSE(directory.ok());
    std::filesystem::remove_all(dir);
}

/// Accepts everything, so that any parsed script can be played through.
class AcceptingHost final : public ScriptHost {
  public:
    std::optional<std::string> Key(KeyAction, std::string_view) override { return std::nullopt; }
    void MouseMove(float, float) override {}
    void Pointer(PointerPhase, float, float, int) override {}
    void SetTimeScale(float) override {}
    void Quit() override {}
    // Lets `until Playing` pass at once. A state name damaged by an edit never matches and runs
    // into its timeout, the one failure the random test expects.
    std::string CurrentStateName() const override { return "Playing"; }
    std::optional<std::string> RunCommand(const ScriptCommand&) override { return std::nullopt; }
};

// Reads the number after the first colon, and atoi stops at the next one: "fuzz.txt:12: text"
// gives 12. The file name itself must not contain a colon.
int LineOf(const std::string& error) {
    const std::size_t first = error.find(':');
    return std::atoi(error.c_str() + first + 1);
}

TEST(ScriptTest, RandomBytesNeverCrashAndGiveSaneResults) {
    // Argument counts each command may have: names min..max, numbers min..max.
    const std::map<ScriptOp, std::array<std::size_t, 4>> shapes = {
        {ScriptOp::Wait, {0, 0, 1, 1}},      {ScriptOp::Until, {1, 1, 0, 1}},
        {ScriptOp::Key, {1, 1, 0, 0}},       {ScriptOp::MouseMove, {0, 0, 2, 2}},
        {ScriptOp::Pointer, {0, 0, 2, 2}},   {ScriptOp::Drag, {0, 0, 5, 5}},
        {ScriptOp::Click, {1, 1, 0, 0}},     {ScriptOp::Teleport, {0, 0, 3, 5}},
        {ScriptOp::Face, {1, 1, 0, 0}},      {ScriptOp::Goto, {1, 1, 0, 0}},
        {ScriptOp::Give, {1, 1, 0, 0}},      {ScriptOp::Use, {2, 2, 0, 0}},
        {ScriptOp::TimeScale, {0, 0, 1, 1}}, {ScriptOp::Screenshot, {1, 1, 0, 0}},
        {ScriptOp::Quit, {0, 0, 0, 0}},
    };
    // Starting point for the edited rounds. Each of its lines is good, so a few small changes
    // often leave a script that is still accepted.
    const std::string valid = "# run\nwait 0.5\nuntil Playing 3\nkey press E\nmouse move 3 -4\n"
                              "pointer down 10 20 1\ndrag 0 0 100 50 0.25\ngoto \"Kitchen key\"\n"
                              "teleport 1 2 3 90 10\nuse Crowbar \"Front door\"\ntimescale 0.5\nquit\n";
    // Drawn from one character at a time, not by word. Characters that occur more often here, such
    // as the blank, also come up more often.
    const std::string alphabet =
        "wait until key press down up mouse move pointer drag click teleport face goto give "
        "use timescale screenshot quit 0123456789.-e#\"\n\r\t ";
    // With a fixed seed this generator gives the same numbers on every platform, so a failing
    // round can be repeated. Taking remainders keeps that, whereas the standard distributions may
    // differ between libraries.
    std::mt19937 random(77u);
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        // The rounds take turns: raw bytes including zero and values above 127, characters from
        // the script alphabet, and edited copies of the good script.
        switch (round % 3) {
        case 0:
            for (std::size_t i = 0, n = random() % 120; i < n; ++i)
                text += static_cast<char>(random() & 0xff);
            break;
        case 1:
            for (std::size_t i = 0, n = random() % 120; i < n; ++i)
                text += alphabet[random() % alphabet.size()];
            break;
        default:
            text = valid;
            for (int e = 0, edits = 1 + static_cast<int>(random() % 3); e < edits; ++e) {
                // Taken from the current size, since an erase shortens the text for the next edit.
                // At most three edits of up to four characters can't empty it, so the remainder is
                // never taken by 0. An erase that reaches past the end is cut off there.
                const std::size_t at = random() % text.size();
                if (random() % 2)
                    text[at] = alphabet[random() % alphabet.size()];
                else
                    text.erase(at, 1 + random() % 4);
            }
        }
        SCOPED_TRACE(testing::PrintToString(text));
        // An upper limit: a text that ends in a line end is counted one line too high, hence the
        // "at most" comparisons below.
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        const ScriptParse parse = Script::Parse(text, "fuzz.txt");
        if (!parse.ok()) {
            EXPECT_TRUE(parse.script.commands().empty());
            int previous = 0;
            for (const std::string& error : parse.errors) {
                ASSERT_EQ(error.rfind("fuzz.txt:", 0), 0u) << error;
                const int line = LineOf(error);
                // Strictly greater, so errors come in the order of their lines with no more than
                // one for each. Starting from 0 also demands line numbers from 1 up.
                EXPECT_GT(line, previous) << error;
                EXPECT_LE(line, lines) << error;
                // "fuzz.txt:" is nine characters long, so the search begins at the line number and
                // looks for the colon and blank that end it.
                EXPECT_NE(error.find(": ", 9), std::string::npos) << error;
                previous = line;
            }
            continue;
        }
        ++accepted;
        int previous = 0;
        for (const ScriptCommand& command : parse.script.commands()) {
            EXPECT_GT(command.line, previous);
            EXPECT_LE(command.line, lines);
            previous = command.line;
            // at() throws for a command that has no row, so a new kind of command needs one in the
            // table above before it can turn up here.
            const auto& shape = shapes.at(command.op);
            EXPECT_GE(command.names.size(), shape[0]);
            EXPECT_LE(command.names.size(), shape[1]);
            EXPECT_GE(command.numbers.size(), shape[2]);
            EXPECT_LE(command.numbers.size(), shape[3]);
            for (double n : command.numbers)
                EXPECT_TRUE(std::isfinite(n));
            for (const std::string& name : command.names)
                EXPECT_FALSE(name.empty());
        }
        // Whatever was accepted also plays through without touching a missing argument.
        ScriptPlayer player(parse.script);
        AcceptingHost host;
        // Ends after 400 frames, about 6.7 s of script time, so an edit that makes a wait very
        // long can't hold up the test. A script still running then counts as neither failed nor
        // wrong.
        for (int frame = 0; frame < 400 && !player.done(); ++frame)
            player.Step(frame / 60.0, host);
        if (player.failed()) {
            const auto& commands = parse.script.commands();
            const int line = LineOf(player.message());
            EXPECT_EQ(player.message().rfind("fuzz.txt:", 0), 0u) << player.message();
            EXPECT_TRUE(std::any_of(
                commands.begin(), commands.end(),
                [&](const ScriptCommand& c) { return c.line == line && c.op == ScriptOp::Until; }))
                << "only an until can fail against a host that accepts everything: " << player.message();
        }
    }
    // If nearly everything were refused, the checks on accepted scripts would hardly run and the
    // test would pass without showing much.
    EXPECT_GT(accepted, 10) << "the mutations should leave some scripts readable";
}

} // namespace
