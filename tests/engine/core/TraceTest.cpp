/*
 * Checks the event trace, a file with one JSON object per line. Most tests open a Trace in a
 * folder of their own, set a clock if the stamps matter, write events, and read the raw lines back
 * for exact comparison. Others cover what survives a killed process, writes while closed, a failed
 * open, log forwarding and standard output. Log settings and the log sink are shared by the
 * process, so the tests that change them restore them.
 */
#include "engine/core/Trace.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::core::Log;
using engine::core::LogLevel;
using engine::core::Trace;
using engine::core::TraceTime;
using Fields = Trace::Fields;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty list, the
// same as an empty file, and a last line without a newline still counts.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class TraceTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together make the folder unique, so tests can run in
        // parallel.
        dir_ = fs::path(testing::TempDir()) / ("tarvix-" + std::string(info->test_suite_name()) + "-" +
                                               info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(TraceTest, LinesHaveTheStampsFirstThenTheFieldsInOrderRounded) {
    struct Case {
        TraceTime time;
        std::string ev;
        Fields fields;
        std::string line;
    };
    // Fractions are rounded to four decimals and lose trailing zeros down to one: 1.23456789
    // becomes 1.2346, and 1.000049 becomes 1.0. Integers stay integers, so 3 in a list prints as
    // 3. A tiny negative such as -0.00001 must print as 0.0 without a sign, NaN becomes null, an
    // invalid UTF-8 byte becomes the replacement character, and nested fields keep their given
    // order, zeta before alpha.
    const std::vector<Case> cases = {
        {{}, "scene", Fields{{"index", 1}}, R"({"t":0.0,"rt":0.0,"frame":0,"ev":"scene","index":1})"},
        {{1.23456789, 2.5, 42},
         "sound",
         Fields{{"path", "sounds/door"}, {"volume", 0.8f}, {"pos", {1.000049, -0.00001, 3}}},
         R"({"t":1.2346,"rt":2.5,"frame":42,"ev":"sound","path":"sounds/door","volume":0.8,"pos":[1.0,0.0,3]})"},
        {{0.1 + 0.2, 1.0 / 3.0, 7},
         "state",
         Fields{{"value", "Playing"}},
         R"({"t":0.3,"rt":0.3333,"frame":7,"ev":"state","value":"Playing"})"},
        {{5, 5, 300},
         "analytics",
         Fields{{"zeta", 1}, {"alpha", Fields{{"b", 0.123456}, {"a", 2.00004}}}},
         R"({"t":5.0,"rt":5.0,"frame":300,"ev":"analytics","zeta":1,"alpha":{"b":0.1235,"a":2.0}})"},
        {{-0.00001, 0, 0},
         "end",
         Fields{{"monster", nullptr}, {"big", 123456789012}, {"nan", NAN}},
         R"({"t":0.0,"rt":0.0,"frame":0,"ev":"end","monster":null,"big":123456789012,"nan":null})"},
        {{},
         "log",
         Fields{{"text", "bad \xff byte"}},
         "{\"t\":0.0,\"rt\":0.0,\"frame\":0,\"ev\":\"log\","
         "\"text\":\"bad \xef\xbf\xbd byte\"}"},
        {{}, "quit", Fields(), R"({"t":0.0,"rt":0.0,"frame":0,"ev":"quit"})"},
    };
    const fs::path path = dir_ / "trace.jsonl";
    Trace trace;
    ASSERT_TRUE(trace.Open(path.string()));
    TraceTime now;
    // The clock captures the variable by reference, so changing it before each Write gives every
    // case its own stamp.
    trace.SetClock([&now] { return now; });
    for (const Case& c : cases) {
        now = c.time;
        trace.Write(c.ev, c.fields);
    }
    trace.Close();
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(lines[i], cases[i].line);
}

TEST_F(TraceTest, SameEventsGiveTheSameBytes) {
    // Writes a simulated ten seconds at 60 frames per second, with an event on every seventh frame
    // from frame 0, and returns the file's bytes. The clock reads the local time and frame by
    // reference, so the stamps depend on the loop alone and not on real time.
    auto run = [&](const std::string& name, double noise) {
        Trace trace;
        EXPECT_TRUE(trace.Open((dir_ / name).string()));
        double t = 0.0;
        std::int64_t frame = 0;
        trace.SetClock([&] { return TraceTime{t, t, frame}; });
        for (frame = 0; frame < 600; ++frame) {
            t += 1.0 / 60.0;
            if (frame % 7 == 0)
                trace.Write("sound",
                            Fields{{"volume", 0.35 + noise}, {"pos", {frame * 0.1 + noise, 1.7, -2.2}}});
        }
        trace.Close();
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    const std::string first = run("a.jsonl", 0.0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run("b.jsonl", 0.0));
    // An offset of 1e-9 on 0.35 still rounds to 0.35. The times carry no noise, so only the fields
    // are put to the test.
    EXPECT_EQ(first, run("c.jsonl", 1e-9)) << "noise below the printed precision must not show";
}

TEST_F(TraceTest, EveryLineIsOnDiskBeforeTheNextEvent) {
    const fs::path path = dir_ / "trace.jsonl";
    Trace trace;
    ASSERT_TRUE(trace.Open(path.string()));
    trace.Write("scene", Fields{{"index", 0}});
    // The trace is still open here, so a second reader sees the line only if Write has already
    // pushed it out of its own buffer.
    EXPECT_EQ(ReadLines(path).size(), 1u);
    trace.Write("scene", Fields{{"index", 1}});
    EXPECT_EQ(ReadLines(path).size(), 2u);
}

TEST_F(TraceTest, AKilledRunKeepsItsEvents) {
    const fs::path path = dir_ / "killed.jsonl";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child kills itself with SIGKILL, which cannot be caught, so no destructor or exit-time
    // flush can rescue buffered lines. It must never return into the test framework, hence _exit
    // on the other paths.
    if (child == 0) {
        Trace trace;
        if (!trace.Open(path.string())) ::_exit(1);
        for (int i = 0; i < 3; ++i)
            trace.Write("lives", Fields{{"value", 3 - i}});
        ::kill(::getpid(), SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells the intended kill from a normal exit with code 1, which would mean that the trace did
    // not open.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    // The last loop pass has i = 2 and writes 3 - 2 = 1. No clock was set, so the stamps are zero.
    EXPECT_EQ(lines[2], R"({"t":0.0,"rt":0.0,"frame":0,"ev":"lives","value":1})");
}

TEST_F(TraceTest, ClosedTraceWritesNothing) {
    Trace trace;
    EXPECT_FALSE(trace.isOpen());
    trace.Write("scene", Fields{{"index", 0}});
    const fs::path path = dir_ / "trace.jsonl";
    ASSERT_TRUE(trace.Open(path.string()));
    trace.Close();
    trace.Write("scene", Fields{{"index", 1}});
    // Neither the write before Open nor the one after Close may reach the file.
    EXPECT_TRUE(ReadLines(path).empty());
}

TEST_F(TraceTest, UnopenableFileFailsWithOneError) {
    Log::SetStderrEnabled(false);
    // The count runs on for the whole process, so only the difference across the failed Open is
    // meaningful.
    const int errors = Log::Count(LogLevel::Error);
    Trace trace;
    EXPECT_FALSE(trace.Open((dir_ / "no" / "such" / "dir" / "trace.jsonl").string()));
    Log::SetStderrEnabled(true);
    EXPECT_EQ(Log::Count(LogLevel::Error) - errors, 1);
    EXPECT_FALSE(trace.isOpen());
}

TEST_F(TraceTest, LogLinesBecomeLogEventsWhileTheSinkIsInstalled) {
    const fs::path path = dir_ / "trace.jsonl";
    Log::SetStderrEnabled(false);
    {
        Trace trace;
        ASSERT_TRUE(trace.Open(path.string()));
        trace.SetClock([] { return TraceTime{1.5, 2.0, 90}; });
        trace.InstallLogSink();
        Log::Info("PREFS: loaded");
        Log::Warning("AUDIO: no device, using the null one");
        trace.RemoveLogSink();
        Log::Info("PREFS: not traced");
        // Installed again so that the trace is destroyed with its sink still active. The
        // destructor must take the sink out, or the next log call would reach a dead object.
        trace.InstallLogSink();
    }
    // The trace is gone and its sink with it.
    Log::Info("PREFS: after the trace");
    Log::SetStderrEnabled(true);
    // Only the two messages logged between the first install and the removal appear. The level is
    // not part of the event, so the warning looks just like the info line.
    const std::vector<std::string> expected = {
        R"({"t":1.5,"rt":2.0,"frame":90,"ev":"log","text":"PREFS: loaded"})",
        R"({"t":1.5,"rt":2.0,"frame":90,"ev":"log","text":"AUDIO: no device, using the null one"})",
    };
    EXPECT_EQ(ReadLines(path), expected);
}

TEST_F(TraceTest, DashWritesToStandardOutput) {
    Trace trace;
    // Capturing begins before Open, so whatever the trace sends to standard output from then on is
    // caught.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(trace.Open("-"));
    trace.Write("menu", Fields{{"value", "Settings"}});
    trace.Close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{\"t\":0.0,\"rt\":0.0,\"frame\":0,\"ev\":\"menu\",\"value\":\"Settings\"}\n");
}

} // namespace
