/*
 * Plays scripts against a recording host and compares what the host was told, and on which frame,
 * with what the script asked for. Parsed turns text into a script, and Play steps the player on a
 * 60 Hz clock, giving the host its frame number and state before each step. The host turns each
 * accepted call into a line of text stamped with that frame. A test then reads this list together
 * with the player's outcome: finished or failed, exit code and message.
 */
#include "engine/input/ScriptPlayer.h"

#include "engine/input/ScriptHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using engine::input::KeyAction;
using engine::input::PointerPhase;
using engine::input::Script;
using engine::input::ScriptCommand;
using engine::input::ScriptHost;
using engine::input::ScriptOp;
using engine::input::ScriptParse;
using engine::input::ScriptPlayer;

namespace {

/// Records every call with the frame it came in; the state and the refusals are set by the test.
class FakeHost final : public ScriptHost {
  public:
    // The defaulted equality lets a test compare whole event lists, so that a missing, extra or
    // swapped call fails too.
    struct Event {
        int frame;
        std::string what;
        bool operator==(const Event&) const = default;
    };

    // Play sets this before each step, and Record copies it into the event. A test that calls Step
    // itself has to set it if the frames matter.
    int frame = 0;
    std::string state = "Menu";
    std::map<std::string, std::string> refuse; ///< Name argument -> error text.
    std::vector<Event> events;

    // The refusal is looked up before anything is recorded, so a refused key leaves no event. An
    // empty optional means accepted; a text is the error, which the player puts behind the file
    // name and line.
    std::optional<std::string> Key(KeyAction action, std::string_view name) override {
        if (const auto it = refuse.find(std::string(name)); it != refuse.end()) return it->second;
        // Indexed by the enum's value, so the order here has to follow KeyAction. Reordering the
        // enum would record the wrong word or read past the end.
        static const char* actions[] = {"down", "up", "press"};
        Record("key " + std::string(actions[static_cast<int>(action)]) + " " + std::string(name));
        return std::nullopt;
    }
    void MouseMove(float dx, float dy) override { Record("mouse " + Num(dx) + " " + Num(dy)); }
    void Pointer(PointerPhase phase, float x, float y, int id) override {
        static const char* phases[] = {"down", "move", "up"};
        Record("pointer " + std::string(phases[static_cast<int>(phase)]) + " " + Num(x) + " " + Num(y) + " " +
               std::to_string(id));
    }
    void SetTimeScale(float scale) override { Record("timescale " + Num(scale)); }
    void Quit() override { Record("quit"); }
    std::string CurrentStateName() const override { return state; }
    // Looks up each name, not just the first: `use Crowbar Door` can be refused because of Door.
    // An accepted command is recorded by its text, which keeps the quotes as written in the
    // script.
    std::optional<std::string> RunCommand(const ScriptCommand& command) override {
        for (const std::string& name : command.names)
            if (const auto it = refuse.find(name); it != refuse.end()) return it->second;
        Record("run " + command.text);
        return std::nullopt;
    }

    std::vector<int> FramesOf(const std::string& prefix) const {
        std::vector<int> frames;
        // rfind with position 0 tests only the start of the text. Each match adds its frame, so
        // three presses in one step give {0, 0, 0}.
        for (const Event& e : events)
            if (e.what.rfind(prefix, 0) == 0) frames.push_back(e.frame);
        return frames;
    }

  private:
    static std::string Num(double v) {
        char buffer[32];
        // %g keeps six significant digits and drops trailing zeros: 10 becomes "10" and 4.5 stays
        // "4.5". Rounding noise beyond those digits therefore doesn't upset the interpolated drag
        // positions.
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }
    void Record(std::string what) { events.push_back({frame, std::move(what)}); }
};

Script Parsed(const std::string& text) {
    ScriptParse parse = Script::Parse(text, "run.txt");
    // EXPECT, because ASSERT can't be used in a function that returns a value. The test goes on
    // after a bad parse, already marked as failed.
    EXPECT_TRUE(parse.ok()) << (parse.errors.empty() ? "" : parse.errors.front());
    return parse.script;
}

/// Steps at 60 Hz like a headless run until the player is done or `frames` ran; returns the last frame.
int Play(ScriptPlayer& player, FakeHost& host, int frames, const std::map<int, std::string>& stateAt = {}) {
    for (int f = 0; f < frames; ++f) {
        host.frame = f;
        // Changed before the step, so an `until` sees the new state on frame f itself and not one
        // frame later.
        if (const auto it = stateAt.find(f); it != stateAt.end()) host.state = it->second;
        // The time is worked out from the frame number each time instead of being summed up, so no
        // rounding error builds up over a long run.
        player.Step(f / 60.0, host);
        if (player.done()) return f;
    }
    return frames;
}

TEST(ScriptPlayerTest, CommandsRunWhenTheirWaitsAreUp) {
    struct Case {
        std::string script;
        std::vector<int> pressFrames;
    };
    // Expected frames are seconds times 60: waits of 0.5 and 0.25 s put B on 30 and C on 45. Three
    // waits of 0.01 s end at 0.03 s, after frame 1 (0.0167 s) and before frame 2 (0.0333 s).
    // Rounding each wait up to a whole frame would give 3 instead of 2.
    const std::vector<Case> cases = {
        {"key press A\nkey press B\nkey press C", {0, 0, 0}},
        {"key press A\nwait 0.5\nkey press B\nwait 0.25\nkey press C", {0, 30, 45}},
        {"wait 0\nkey press A", {0}},
        // 0.1 + 0.2 is not 0.3 in floating point; the press still comes on frame 18.
        {"wait 0.1\nwait 0.2\nkey press A", {18}},
        // Waits add up on script time, not on the frames they happened to end on.
        {"wait 0.01\nwait 0.01\nwait 0.01\nkey press A", {2}},
        {"wait 1\nkey press A\nmouse move 1 1\nwait 1\nkey press B", {60, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptPlayer player(Parsed(c.script));
        FakeHost host;
        Play(player, host, 1000);
        EXPECT_TRUE(player.finished());
        EXPECT_EQ(player.exitCode(), 0);
        EXPECT_EQ(host.FramesOf("key press"), c.pressFrames);
    }
}

TEST(ScriptPlayerTest, EventsReachTheHostInOrderWithTheirArguments) {
    ScriptPlayer player(
        Parsed("key down W\nmouse move -3 4.5\npointer down 10 20 2\npointer up 10 20\n"
               "timescale 0.5\nclick StartButton\nteleport 1 2 3 90\nuse Crowbar \"Front door\"\n"
               "screenshot a.png\nkey up W\n"));
    FakeHost host;
    // One frame is enough: none of these commands takes time, so all ten have to reach the host in
    // the step at time 0.
    Play(player, host, 1);
    const std::vector<FakeHost::Event> expected = {
        {0, "key down W"},
        {0, "mouse -3 4.5"},
        {0, "pointer down 10 20 2"},
        {0, "pointer up 10 20 0"},
        {0, "timescale 0.5"},
        {0, "run click StartButton"},
        {0, "run teleport 1 2 3 90"},
        {0, "run use Crowbar \"Front door\""},
        {0, "run screenshot a.png"},
        {0, "key up W"},
    };
    EXPECT_EQ(host.events, expected);
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.quitRequested());
}

TEST(ScriptPlayerTest, UntilWaitsForTheStateAndChecksAtOnce) {
    ScriptPlayer later(Parsed("until Playing\nkey press A"));
    FakeHost host;
    Play(later, host, 1000, {{100, "Playing"}});
    EXPECT_TRUE(later.finished());
    EXPECT_EQ(host.FramesOf("key press"), std::vector<int>{100});

    // The state already matches at the first check, so the press comes on frame 0 and the timeout
    // plays no part.
    ScriptPlayer already(Parsed("until Menu 1\nkey press A"));
    FakeHost menu;
    Play(already, menu, 10);
    EXPECT_EQ(menu.FramesOf("key press"), std::vector<int>{0});

    // A wait after an until counts from the frame the state came.
    ScriptPlayer then(Parsed("until Playing\nwait 0.5\nkey press A"));
    FakeHost third;
    // Frame 7 plus 30 frames for the half second gives 37; counted from the start of the script it
    // would be 30.
    Play(then, third, 1000, {{7, "Playing"}});
    EXPECT_EQ(third.FramesOf("key press"), std::vector<int>{37});
}

TEST(ScriptPlayerTest, UntilTimesOutWithExitThreeNamingTheLine) {
    struct Case {
        std::string script;
        int failFrame;
        std::string message;
    };
    // The timeout runs from the moment the `until` begins: 1 s of waiting plus 0.5 s fails on
    // frame 90. Without a number it is 60 s, frame 3600. Comment lines count towards the line in
    // the message.
    const std::vector<Case> cases = {
        {"# wait for the house\nuntil Playing 2\nkey press A", 120,
         "run.txt:2: until Playing timed out after 2 s (state is Menu)"},
        {"wait 1\nuntil Playing 0.5\nkey press A", 90,
         "run.txt:2: until Playing timed out after 0.5 s (state is Menu)"},
        {"until Playing\nkey press A", 3600, "run.txt:1: until Playing timed out after 60 s (state is Menu)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptPlayer player(Parsed(c.script));
        FakeHost host;
        const int last = Play(player, host, 5000);
        EXPECT_EQ(last, c.failFrame);
        EXPECT_TRUE(player.failed());
        EXPECT_FALSE(player.finished());
        EXPECT_EQ(player.exitCode(), 3);
        EXPECT_EQ(player.message(), c.message);
        EXPECT_TRUE(host.FramesOf("key press").empty());
        // A time this late would end any wait or timeout, so a player that went on after failing
        // would now press A.
        player.Step(1e6, host);
        EXPECT_TRUE(host.events.empty()) << "a failed script does nothing more";
    }
}

TEST(ScriptPlayerTest, DragInterpolatesThePointerOverItsSeconds) {
    ScriptPlayer player(Parsed("drag 0 0 60 30 0.5\nkey press A"));
    FakeHost host;
    Play(player, host, 100);
    ASSERT_TRUE(player.finished());
    const auto& e = host.events;
    // One down on frame 0, moves on frames 1 to 29, then the last move, the up and the key press
    // together on frame 30.
    ASSERT_EQ(e.size(), 1u + 29u + 1u + 1u + 1u);
    EXPECT_EQ(e.front(), (FakeHost::Event{0, "pointer down 0 0 0"}));
    // Frame k is k/60 s in: 2k pixels across, k down.
    EXPECT_EQ(e[1], (FakeHost::Event{1, "pointer move 2 1 0"}));
    EXPECT_EQ(e[15], (FakeHost::Event{15, "pointer move 30 15 0"}));
    EXPECT_EQ(e[29], (FakeHost::Event{29, "pointer move 58 29 0"}));
    EXPECT_EQ(e[30], (FakeHost::Event{30, "pointer move 60 30 0"}));
    EXPECT_EQ(e[31], (FakeHost::Event{30, "pointer up 60 30 0"}));
    EXPECT_EQ(e[32], (FakeHost::Event{30, "key press A"}));

    // Even an instant drag puts its down and its up on different frames.
    ScriptPlayer instant(Parsed("drag 5 5 9 9 0\nkey press A"));
    FakeHost second;
    Play(instant, second, 10);
    const std::vector<FakeHost::Event> expected = {
        {0, "pointer down 5 5 0"}, {1, "pointer move 9 9 0"}, {1, "pointer up 9 9 0"}, {1, "key press A"}};
    EXPECT_EQ(second.events, expected);
}

TEST(ScriptPlayerTest, RefusedCommandStopsTheRunNamingItsLine) {
    struct Case {
        std::string script;
        std::string refused;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"key press A\n\ngoto Attic\nkey press B", "Attic", "run.txt:3: nothing named Attic"},
        {"wait 0.5\nclick HiddenButton # covered\nkey press B", "HiddenButton",
         "run.txt:2: HiddenButton is hidden"},
        {"key press A\nkey press Bogus\nkey press B", "Bogus", "run.txt:2: unknown key Bogus"},
        {"key press A\nuse Crowbar Door\nkey press B", "Door", "run.txt:2: nothing named Door"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptPlayer player(Parsed(c.script));
        FakeHost host;
        // Cuts the host's part out of the expected message. The first colon followed by a blank
        // comes after the line number, so "run.txt:3: nothing named Attic" leaves "nothing named
        // Attic", and the player has to add the rest itself.
        host.refuse[c.refused] = c.message.substr(c.message.find(": ") + 2);
        Play(player, host, 100);
        EXPECT_TRUE(player.failed());
        EXPECT_EQ(player.exitCode(), 3);
        EXPECT_EQ(player.message(), c.message);
        EXPECT_TRUE(host.FramesOf("key press B").empty());
    }
}

TEST(ScriptPlayerTest, QuitEndsTheScriptAtOnce) {
    ScriptPlayer player(Parsed("key press A\nquit\nkey press B"));
    FakeHost host;
    Play(player, host, 10);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.quitRequested());
    EXPECT_EQ(player.exitCode(), 0);
    // Quitting counts as finishing, with exit code 0, yet the command after it must not run even
    // though it would be due on the same frame.
    const std::vector<FakeHost::Event> expected = {{0, "key press A"}, {0, "quit"}};
    EXPECT_EQ(host.events, expected);
}

TEST(ScriptPlayerTest, CurrentLineFollowsTheRunningCommand) {
    ScriptPlayer player(Parsed("# start\nwait 1\n\nwait 1\n"));
    FakeHost host;
    EXPECT_EQ(player.currentLine(), 2);
    player.Step(0.5, host);
    EXPECT_EQ(player.currentLine(), 2);
    player.Step(1.5, host);
    EXPECT_EQ(player.currentLine(), 4);
    player.Step(2.0, host);
    EXPECT_TRUE(player.finished());
    // No command is left to point at, and 0 can't be mistaken for a line because lines count from
    // 1.
    EXPECT_EQ(player.currentLine(), 0);
}

} // namespace
