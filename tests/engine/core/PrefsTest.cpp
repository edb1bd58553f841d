/*
 * Tests the preference store against real files in a temporary directory of its own for each test.
 * Values are set and flushed through one Prefs object and usually read back through a new one, so
 * that what is compared comes from disk. The tests cover exact round trips, the dirty flag,
 * malformed files set aside under a second name, failed writes and the limit on how often saving
 * happens. Warnings are checked by comparing a global log counter before and after. A final test
 * feeds in random and damaged files.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using engine::core::Log;
using engine::core::LogLevel;
using engine::core::Prefs;
using engine::core::PrefsLoadResult;
namespace fs = std::filesystem;

namespace {

// Binary mode returns the bytes untouched. A file that cannot be opened reads as an empty string,
// so this alone does not prove that a file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes by length, so NUL bytes inside the data survive, and replaces whatever the file held
// before.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> DirEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

/// A fresh data dir per test, removed afterwards; log lines are counted, not printed.
class PrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests running side by side out of each
        // other's files.
        dir_ = fs::path(testing::TempDir()) / ("tarvix-" + std::string(info->test_suite_name()) + "-" +
                                               info->name() + "-" + std::to_string(::getpid()));
        // A run that was aborted may have left a directory with the same name, and process ids get
        // reused.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }

    // The counter covers the whole process and is not reset, so tests take its value first and
    // look at the difference.
    int WarningsSince(int before) const { return Log::Count(LogLevel::Warning) - before; }
    fs::path File() const { return dir_ / "prefs.json"; }
    // Where a file that could not be read is moved, so that its content is not lost.
    fs::path Bad() const { return dir_ / "prefs.json.bad"; }

    fs::path dir_;
};

TEST_F(PrefsTest, EveryTypeRoundTripsBitExactAndKeepsItsType) {
    const std::vector<int> ints = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // Picks values that careless formatting would damage: negative zero, the largest and smallest
    // magnitudes, a denormal, and 16777217, which a float already rounds to 16777216.
    const std::vector<float> floats = {0.0f,   -0.0f,       1.0f,        0.1f,        -2.5f,
                                       1e10f,  1e-5f,       FLT_MAX,     -FLT_MAX,    FLT_MIN,
                                       1e-45f, 123456.789f, 0.33333334f, 16777217.0f, 3.0e38f};
    // The non-ASCII text is split into pieces because a hex escape swallows all hex digits after
    // it: "\xaf" followed directly by "c" would be one escape. The string with a NUL needs its
    // length of 8 given, or it would end after "nul".
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "with \"quotes\" and \\ backslash",
                                              "\xc3\xbc"
                                              "n"
                                              "\xc3\xaf"
                                              "c"
                                              "\xc3\xb6"
                                              "de \xf0\x9f\x99\x82",
                                              "line\nbreak\ttab",
                                              std::string("nul\0byte", 8),
                                              "{\"looks\": \"like json\"}"};
    {
        // The writer lives in its own block and is gone before the reading starts.
        Prefs prefs;
        prefs.Load(dir_);
        for (std::size_t i = 0; i < ints.size(); ++i)
            prefs.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            prefs.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i)
            prefs.SetString("s" + std::to_string(i), strings[i]);
        ASSERT_TRUE(prefs.Flush());
    }

    // The file itself tells the types apart: ints as JSON integers, floats as JSON floats.
    const auto json = nlohmann::json::parse(ReadBytes(File()));
    EXPECT_TRUE(json.at("i1").is_number_integer());
    EXPECT_TRUE(json.at("f2").is_number_float()) << "1.0f must not be written as 1";
    EXPECT_TRUE(json.at("s0").is_string());

    const int warnings = Log::Count(LogLevel::Warning);
    Prefs prefs;
    ASSERT_EQ(prefs.Load(dir_), PrefsLoadResult::Loaded);
    EXPECT_EQ(WarningsSince(warnings), 0);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        const std::string key = "i" + std::to_string(i);
        // A key asked for as another type gives the caller's default. The defaults 7 and 7.5 are
        // not among the stored values, so a wrong conversion could not pass unseen.
        EXPECT_EQ(prefs.GetInt(key, 7), ints[i]) << key;
        EXPECT_EQ(prefs.GetFloat(key, 7.5f), 7.5f) << key << " is an int, not a float";
        EXPECT_EQ(prefs.GetString(key, "d"), "d") << key;
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        // Compares bit patterns, because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat(key, 7.5f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << key << " = " << floats[i];
        EXPECT_EQ(prefs.GetInt(key, 7), 7) << key << " is a float, not an int";
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::string key = "s" + std::to_string(i);
        EXPECT_EQ(prefs.GetString(key, "d"), strings[i]) << key;
        EXPECT_EQ(prefs.GetInt(key, 7), 7) << key;
    }
    EXPECT_FALSE(prefs.HasKey("absent"));
    EXPECT_EQ(prefs.GetInt("absent", -3), -3);
    // Neither loading nor reading counts as a change.
    EXPECT_FALSE(prefs.dirty());
}

TEST_F(PrefsTest, OnlyRealChangesMakeItDirty) {
    Prefs prefs;
    prefs.Load(dir_);
    prefs.SetInt("quality", 2);
    prefs.SetFloat("volume", 0.0f);
    ASSERT_TRUE(prefs.Flush());

    // Storing the value already held and deleting a key that is not there must not cause a write.
    prefs.SetInt("quality", 2);
    prefs.SetFloat("volume", 0.0f);
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.dirty());

    // An ordinary comparison would call the two zeros equal and lose this change.
    prefs.SetFloat("volume", -0.0f);
    EXPECT_TRUE(prefs.dirty()) << "-0.0 is another value than 0.0";
    ASSERT_TRUE(prefs.Flush());
    // Replaces the int under the same key, so reading it as an int now gives the default.
    prefs.SetFloat("quality", 2.0f);
    EXPECT_TRUE(prefs.dirty()) << "the same number as another type is a change";
    EXPECT_EQ(prefs.GetInt("quality", -1), -1);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    Prefs prefs;
    prefs.Load(dir_);
    prefs.SetFloat("sensitivity", 1.5f);
    const int warnings = Log::Count(LogLevel::Warning);
    // JSON has no NaN or infinity. nlohmann would write null instead, and a null value makes the
    // whole file malformed at the next load. The refused call keeps the earlier 1.5.
    prefs.SetFloat("sensitivity", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(WarningsSince(warnings), 2);
    EXPECT_EQ(prefs.GetFloat("sensitivity"), 1.5f);
    EXPECT_FALSE(prefs.HasKey("other"));
    ASSERT_TRUE(prefs.Flush());
    Prefs again;
    EXPECT_EQ(again.Load(dir_), PrefsLoadResult::Loaded);
}

TEST_F(PrefsTest, HandWrittenFilesReadByTheirJsonTypes) {
    // The way a number is written decides its type: 2 is an int, while 2.0 and 1e2 are floats.
    // Both kinds of comment are accepted, and the last two numbers are the limits of a 32-bit int.
    WriteBytes(File(),
               "// written by hand\n{ \"i\": 2, \"f\": 2.0, \"e\": 1e2, \"s\": \"x\", \"d\": 1, \"d\": 5,\n"
               "  /* unsigned */ \"u\": 2147483647, \"n\": -2147483648 }\n");
    Prefs prefs;
    ASSERT_EQ(prefs.Load(dir_), PrefsLoadResult::Loaded);
    EXPECT_EQ(prefs.GetInt("i"), 2);
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetFloat("f"), 2.0f);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetFloat("e"), 100.0f);
    EXPECT_EQ(prefs.GetString("s"), "x");
    EXPECT_EQ(prefs.GetInt("d"), 5) << "the last of repeated keys wins";
    EXPECT_EQ(prefs.GetInt("u"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("n"), INT_MIN);
}

TEST_F(PrefsTest, MissingFileIsSilentAndSavingCreatesTheDir) {
    const fs::path nested = dir_ / "deeper" / "tarvix";
    const int warnings = Log::Count(LogLevel::Warning);
    Prefs prefs;
    // Missing is a result of its own, without a warning, since a first start has no file yet.
    EXPECT_EQ(prefs.Load(nested), PrefsLoadResult::Missing);
    EXPECT_EQ(prefs.GetInt("quality", 1), 1);
    EXPECT_EQ(WarningsSince(warnings), 0);
    EXPECT_FALSE(fs::exists(nested)) << "reading must not create anything";

    prefs.SetInt("quality", 0);
    // Flush has to create both missing levels, deeper and tarvix.
    ASSERT_TRUE(prefs.Flush());
    Prefs again;
    ASSERT_EQ(again.Load(nested), PrefsLoadResult::Loaded);
    EXPECT_EQ(again.GetInt("quality", 1), 0);
}

TEST_F(PrefsTest, BadFileReadsAsDefaultsWithOneWarningAndIsKept) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Covers broken syntax, valid JSON of the wrong shape, value types that are not supported,
    // numbers out of range (1e39 exceeds the largest float, about 3.4e38) and bytes that are not
    // text. The last row gives its length because it contains NUL bytes.
    const std::vector<Case> cases = {
        {"truncated", "{\n  \"quality\": 2,\n  \"volume\": 0.5"},
        {"truncated inside a string", "{\"name\": \"Kit"},
        {"bad JSON", "{quality: 2}"},
        {"trailing garbage", "{\"quality\": 2} x"},
        {"two objects", "{} {}"},
        {"array at top", "[1, 2]"},
        {"number at top", "42"},
        {"string at top", "\"quality\""},
        {"boolean value", "{\"quality\": true}"},
        {"null value", "{\"quality\": null}"},
        {"nested object", "{\"quality\": {\"level\": 2}}"},
        {"array value", "{\"pos\": [1, 2, 3]}"},
        {"int too big", "{\"quality\": 3000000000}"},
        {"int too small", "{\"quality\": -3000000000}"},
        {"float too big", "{\"volume\": 1e39}"},
        {"empty file", ""},
        {"only blanks", " \n\t\n"},
        {"invalid UTF-8", "{\"name\": \"\xff\xfe\"}"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file kept in the previous round, so that finding one below proves that this
        // load made it.
        fs::remove(Bad());
        WriteBytes(File(), c.bytes);
        const int warnings = Log::Count(LogLevel::Warning);

        Prefs prefs;
        EXPECT_EQ(prefs.Load(dir_), PrefsLoadResult::Malformed);
        EXPECT_EQ(WarningsSince(warnings), 1);
        // Nothing read before the error may stay: the truncated case has a complete quality entry,
        // yet the default is returned.
        EXPECT_FALSE(prefs.HasKey("quality"));
        EXPECT_EQ(prefs.GetInt("quality", 1), 1);
        EXPECT_EQ(prefs.GetFloat("volume", 0.75f), 0.75f);
        // The file is moved, not copied, and the kept one holds the same bytes.
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(fs::exists(Bad()));
        EXPECT_EQ(ReadBytes(Bad()), c.bytes);

        // The next save writes a fresh file and leaves the kept one alone.
        prefs.SetInt("quality", 2);
        ASSERT_TRUE(prefs.Flush());
        Prefs again;
        EXPECT_EQ(again.Load(dir_), PrefsLoadResult::Loaded);
        EXPECT_EQ(again.GetInt("quality"), 2);
        // Saving and loading again must neither touch the kept file nor add a second warning.
        EXPECT_EQ(ReadBytes(Bad()), c.bytes);
        EXPECT_EQ(WarningsSince(warnings), 1);
    }
}

// A save goes through a temporary file; after five of them just the real one may remain.
TEST_F(PrefsTest, SavingLeavesNoTemporaryFile) {
    Prefs prefs;
    prefs.Load(dir_);
    for (int i = 0; i < 5; ++i) {
        prefs.SetInt("round", i);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(DirEntries(dir_), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFileWhole) {
    Prefs prefs;
    prefs.Load(dir_);
    prefs.SetString("name", "old");
    ASSERT_TRUE(prefs.Flush());
    // Taken before the failing save, to compare with the file byte by byte afterwards.
    const std::string old = ReadBytes(File());

    // Let the process write only a few bytes per file, so the temporary file cannot be written out.
    prefs.SetString("name", std::string(std::size_t{64} * 1024, 'x'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which would end the process by default. When
    // it is ignored, the write fails with an error that Flush can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 1024 bytes are far below the 64 KiB value. Lowering just the soft limit lets the process
    // raise it again.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int warnings = Log::Count(LogLevel::Warning);
    // The result is stored and checked after the limit and the handler are restored, so a failed
    // check cannot leave them in place for later tests.
    const bool written = prefs.Flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(WarningsSince(warnings), 1);
    // The change stays pending after a failed write, so a later save can still deliver it.
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(ReadBytes(File()), old);
    // The partly written temporary file has to be cleaned up as well.
    EXPECT_EQ(DirEntries(dir_), std::vector<std::string>{"prefs.json"});

    // With the limit lifted the same object saves without the value being set again.
    ASSERT_TRUE(prefs.Flush());
    Prefs again;
    again.Load(dir_);
    EXPECT_EQ(again.GetString("name").size(), 64u * 1024u);
}

TEST_F(PrefsTest, UnwritableDirWarnsOnceAndKeepsValuesInMemory) {
    // A data dir below a regular file can never be created, even by root.
    WriteBytes(dir_ / "blocker", "not a dir");
    const fs::path dataDir = dir_ / "blocker" / "tarvix";
    const int warnings = Log::Count(LogLevel::Warning);
    Prefs prefs;
    // A path that cannot exist reads as missing, not malformed, so loading gives no warning.
    EXPECT_EQ(prefs.Load(dataDir), PrefsLoadResult::Missing);
    prefs.SetInt("quality", 2);
    EXPECT_FALSE(prefs.Flush());
    // The ticks are a second apart and each follows a change, yet the repeated failures must not
    // fill the log: the count below stays at one.
    for (int second = 0; second < 5; ++second) {
        prefs.SetInt("quality", second);
        prefs.Tick(second);
    }
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(WarningsSince(warnings), 1);
    // The last value set in the loop, still available although nothing ever reached the disk.
    EXPECT_EQ(prefs.GetInt("quality"), 4);
    EXPECT_TRUE(prefs.dirty());
}

TEST_F(PrefsTest, TickWritesAtMostOnceASecondWhileDirty) {
    struct Frame {
        double time;
        int set;    ///< Value stored before the tick; -1 for none.
        int onDisk; ///< Value in the file after the tick; -1 for no file.
    };
    // The second is counted from the last write, not from the change: 2 is stored at 0.6 and goes
    // out at 1.5, one second after the write at 0.5. The write times 0.5, 1.5 and 2.5 are exact in
    // binary, so the difference is exactly 1.
    const std::vector<Frame> frames = {
        {0.0, -1, -1},                             // nothing changed, nothing written
        {0.5, 1, 1},                               // first change: written at once
        {0.6, 2, 1},                               // within the second: waits
        {1.0, -1, 1},  {1.5, -1, 2},               // a second after the last write
        {1.6, 3, 2},   {2.4, 4, 2},  {2.5, -1, 4}, // only the latest value goes out
        {9.0, -1, 4},                              // clean: no write
        {9.1, 5, 5},                               // long after the last write: at once again
    };
    Prefs prefs;
    prefs.Load(dir_);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.time);
        // The value is set before the tick of the same frame, so that tick may already write it.
        if (f.set >= 0) prefs.SetInt("value", f.set);
        prefs.Tick(f.time);
        if (f.onDisk < 0) {
            EXPECT_FALSE(fs::exists(File()));
            continue;
        }
        // A separate reader sees what is on disk; prefs itself would return the value still
        // waiting in memory.
        Prefs reader;
        ASSERT_EQ(reader.Load(dir_), PrefsLoadResult::Loaded);
        EXPECT_EQ(reader.GetInt("value", -1), f.onDisk);
    }
}

// Deleting has to reach the file like any other change, both for one key and for all of them.
TEST_F(PrefsTest, DeletionsArePersisted) {
    Prefs prefs;
    prefs.Load(dir_);
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");
    prefs.SetFloat("c", 3.0f);
    ASSERT_TRUE(prefs.Flush());

    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_TRUE(prefs.Flush());
    Prefs reader;
    reader.Load(dir_);
    EXPECT_FALSE(reader.HasKey("a"));
    EXPECT_EQ(reader.GetString("b"), "two");

    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Flush());
    // The reader still holds b and c from its first load, so this also shows that Load replaces
    // old values instead of merging. An emptied store leaves a readable file, hence Loaded and not
    // Missing.
    ASSERT_EQ(reader.Load(dir_), PrefsLoadResult::Loaded);
    EXPECT_FALSE(reader.HasKey("b"));
    EXPECT_FALSE(reader.HasKey("c"));
}

TEST_F(PrefsTest, RandomBytesNeverCrashAndAlwaysEndCleanOrKept) {
    const std::string valid = "{\n  \"mode\": 1,\n  \"music\": 0.5,\n  \"name\": \"Kitchen key\",\n"
                              "  \"sensitivity\": 1.25e0\n}\n";
    // The fixed seed gives the same 400 files in each run, so a failure can be repeated.
    std::mt19937 random(20240611u);
    auto byte = [&] { return static_cast<char>(random() & 0xff); };
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        // Even rounds use 0 to 79 random bytes, which are rarely valid. Odd rounds damage a good
        // file slightly, to get close to the border between accepted and refused.
        if (round % 2 == 0) {
            const std::size_t length = random() % 80;
            for (std::size_t i = 0; i < length; ++i)
                bytes += byte();
        } else {
            // Mutate the valid file: flip, insert, delete bytes or cut it short.
            bytes = valid;
            const int edits = 1 + static_cast<int>(random() % 4);
            // Stops once the bytes are used up, because the position below is taken modulo the
            // size and must not divide by zero.
            for (int e = 0; e < edits && !bytes.empty(); ++e) {
                const std::size_t at = random() % bytes.size();
                switch (random() % 4) {
                case 0:
                    bytes[at] = byte();
                    break;
                case 1:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), byte());
                    break;
                case 2:
                    bytes.erase(at, 1);
                    break;
                default:
                    // Keeps the first at bytes; with at = 0 the file becomes empty.
                    bytes.resize(at);
                    break;
                }
            }
        }
        // Prints the exact bytes with a failure, so that the file can be rebuilt.
        SCOPED_TRACE(testing::PrintToString(bytes));
        fs::remove(Bad());
        WriteBytes(File(), bytes);
        const int warnings = Log::Count(LogLevel::Warning);
        Prefs prefs;
        const PrefsLoadResult result = prefs.Load(dir_);
        // The file was just written, so loading can end in two ways: accepted, or refused and set
        // aside.
        ASSERT_NE(result, PrefsLoadResult::Missing);
        // A refusal has to look the same as for the hand-picked bad files: one warning, the
        // original name free, the bytes kept.
        if (result == PrefsLoadResult::Malformed) {
            EXPECT_EQ(WarningsSince(warnings), 1);
            EXPECT_FALSE(fs::exists(File()));
            EXPECT_EQ(ReadBytes(Bad()), bytes);
            continue;
        }
        ++loaded;
        EXPECT_EQ(WarningsSince(warnings), 0);
        EXPECT_FALSE(fs::exists(Bad()));
        // Whatever was accepted can be saved and read back the same.
        const int mode = prefs.GetInt("mode", -7);
        // An edit may have changed or removed these entries, so the later comparison uses what was
        // accepted and not the values of the valid file.
        const std::string name = prefs.GetString("name", "-");
        // Adds a key so that Flush has a change to write.
        prefs.SetString("probe", "x");
        ASSERT_TRUE(prefs.Flush());
        Prefs again;
        ASSERT_EQ(again.Load(dir_), PrefsLoadResult::Loaded);
        EXPECT_EQ(again.GetInt("mode", -7), mode);
        EXPECT_EQ(again.GetString("name", "-"), name);
        EXPECT_EQ(again.GetString("probe"), "x");
    }
    // Guards the test itself: if no file were accepted, the round trip above would never have run.
    EXPECT_GT(loaded, 0) << "the mutations should leave some files readable";
}

} // namespace
