/*
 * Keeps preferences in memory as typed values and mirrors them to a JSON file in the data
 * directory. Load fills the map through PrefsReader; the setters go through Store, which marks the
 * map dirty only on a real change. Tick and Flush then call Write, which serializes the whole map
 * and replaces the file in one step. A failed write leaves the map dirty, so a later Tick or Flush
 * tries again. Load has to run with a directory before anything can be saved.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Log.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace engine::core {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kFileName = "prefs.json";

std::string ErrnoText(int error) {
    return std::strerror(error);
}

/// Reads the flat object of prefs.json event by event, so that each float is taken from its own text
/// (bit-exact) and anything but an object of ints, floats and strings stops the read.
class PrefsReader final : public nlohmann::json_sax<Json> {
  public:
    std::map<std::string, Prefs::Value, std::less<>> values;
    // The first failure; empty when the parser stopped without a message from here.
    std::string error;

    bool null() override { return WrongType("null"); }
    bool boolean(bool) override { return WrongType("a boolean"); }
    bool number_integer(number_integer_t value) override {
        // Checked before narrowing, since the parser delivers 64-bit integers.
        if (value < INT_MIN || value > INT_MAX) return Fail("value of \"" + key_ + "\" does not fit an int");
        return Put(static_cast<int>(value));
    }
    // The parser reports non-negative integers here and negative ones to number_integer. With a
    // 32-bit int, 2147483647 is accepted and 2147483648 stops the read.
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(INT_MAX))
            return Fail("value of \"" + key_ + "\" does not fit an int");
        return Put(static_cast<int>(value));
    }
    bool number_float(number_float_t, const string_t& text) override {
        float value = 0.0f;
        // Parsed from the text and not from the parser's double, which would round twice. The
        // whole token must be consumed, and a number such as 1e39 is out of range for a float and
        // fails.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return Fail("value of \"" + key_ + "\" does not fit a float");
        return Put(value);
    }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return WrongType("binary"); }
    bool start_object(std::size_t) override {
        // One level is allowed: the outer object raises depth_ from 0 to 1, and an object inside
        // it is refused as a value.
        if (depth_ != 0) return WrongType("an object");
        depth_ = 1;
        return true;
    }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t) override { return WrongType("an array"); }
    bool end_array() override { return false; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        return Fail("not valid JSON at byte " + std::to_string(position));
    }

  private:
    bool Put(Prefs::Value value) {
        // Catches a file whose top level is a bare value, such as 5.
        if (depth_ != 1) return Fail("not a JSON object");
        // If a key appears twice, the later value wins.
        values.insert_or_assign(key_, std::move(value));
        return true;
    }
    bool WrongType(const std::string& what) {
        if (depth_ != 1) return Fail("not a JSON object");
        return Fail("value of \"" + key_ + "\" is " + what + ", not an int, float or string");
    }
    // Returning false from a callback makes the parser stop, so the handlers return this result
    // directly.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    int depth_ = 0;
    std::string key_;
};

std::string QuoteJson(const std::string& text) {
    // Invalid UTF-8 is written as the replacement character; the default handler would throw and
    // the save would be lost.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FloatText(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // A float keeps its type in the file: "1" would read back as an int.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    // So 1.0f becomes "1" and then "1.0", while "0.5" and "1e+20" stay as they are.
    return text;
}

// The map is sorted by key, so equal contents give the same text whatever the order of the setter
// calls.
std::string Serialize(const std::map<std::string, Prefs::Value, std::less<>>& values) {
    if (values.empty()) return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + QuoteJson(key) + ": ";
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            out += FloatText(*f);
        else
            out += QuoteJson(std::get<std::string>(value));
    }
    out += "\n}\n";
    return out;
}

bool SameValue(const Prefs::Value& a, const Prefs::Value& b) {
    // Different types are different values: int 1 and float 1.0 do not match, though they are
    // equal as numbers.
    if (a.index() != b.index()) return false;
    // Bits, not ==: 0.0 and -0.0 are different values to store.
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

/// Reads a whole file. Returns false with errno's text in `error`; `missing` tells a file that is not there.
bool ReadFile(const fs::path& path, std::string& text, bool& missing, std::string& error) {
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is not a directory, so the file cannot exist there
        // either.
        missing = errno == ENOENT || errno == ENOTDIR;
        error = ErrnoText(errno);
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any data arrived; this is not an error, so read
            // again.
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            ::close(fd);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

/// Writes `text` to a fresh temporary file next to `target`, syncs it and renames it over `target`.
/// On failure nothing but `target`'s old contents remain.
bool WriteAtomically(const fs::path& target, const std::string& text, std::string& error) {
    // The temporary file sits in the target's directory because rename is atomic only within one
    // file system. mkostemp replaces the X's in place, so temp then holds the real name.
    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    // Takes the error code as an argument because close and unlink may overwrite errno; callers
    // save it before closing.
    auto fail = [&](int code) {
        error = ErrnoText(code);
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        // write may take only part of the text. If 4096 of 10000 bytes went out, the next round
        // starts at 4096 with 5904 left.
        done += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the final name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    // Make the rename itself survive a power cut.
    const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place, so a failure to open or sync the directory does not
    // turn the save into an error.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

Prefs& Prefs::Shared() {
    static Prefs prefs;
    return prefs;
}

fs::path Prefs::filePath() const {
    return dataDir_.empty() ? fs::path() : dataDir_ / kFileName;
}

PrefsLoadResult Prefs::Load(const fs::path& dataDir) {
    // Resets everything first, so a second Load carries over neither values nor unsaved changes
    // from the previous directory.
    values_.clear();
    dirty_ = false;
    writeFailed_ = false;
    attempted_ = false;
    dataDir_ = dataDir;

    // An empty directory gives an empty path; opening that fails with ENOENT, and Load reports
    // Missing.
    const fs::path path = filePath();
    std::string text;
    std::string problem;
    bool missing = false;
    if (ReadFile(path, text, missing, problem)) {
        // The two flags passed to sax_parse refuse trailing text after the object and skip
        // comments. Comments are not stored, so the next save drops them.
        PrefsReader reader;
        if (text.empty()) {
            problem = "empty file";
        } else if (Json::sax_parse(text, &reader, Json::input_format_t::json, true, true)) {
            // Taken over only after a complete parse; a file that breaks halfway contributes no
            // values.
            values_ = std::move(reader.values);
            return PrefsLoadResult::Loaded;
        } else {
            problem = reader.error.empty() ? "not valid JSON" : reader.error;
        }
    } else if (missing) {
        return PrefsLoadResult::Missing;
    } else {
        problem = "cannot be read: " + problem;
    }

    // Moves the file aside so that the next save does not overwrite it. An older .bad file is
    // replaced. Files that exist but cannot be read take this path too.
    fs::path bad = path;
    bad += ".bad";
    std::string kept;
    if (::rename(path.c_str(), bad.c_str()) == 0)
        kept = "kept as " + bad.string();
    else
        kept = "could not keep it as " + bad.string() + " (" + ErrnoText(errno) + ")";
    Log::Warning("PREFS: " + path.string() + " is malformed (" + problem + "); " + kept +
                 ", starting from defaults");
    return PrefsLoadResult::Malformed;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: a key holding a float or a string yields the default here. The
    // other getters follow the same rule.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, so one such value would make the whole file malformed at the
    // next Load.
    if (!std::isfinite(value)) {
        Log::Warning("PREFS: refusing a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Store(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key changes nothing and must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void Prefs::Store(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting the same value again stays free of disk writes, so callers may do it every
        // frame.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // Reached for a new key, a changed value or a changed type.
    dirty_ = true;
}

// Writes at once, without regard to the interval that Tick keeps. True means that nothing is left
// unsaved; with changes pending but no directory it returns false.
bool Prefs::Flush() {
    if (!dirty_) return true;
    if (dataDir_.empty()) return false;
    return Write();
}

void Prefs::Tick(double realSeconds) {
    if (!dirty_ || dataDir_.empty()) return;
    // The first attempt after Load is not delayed. Later ones are spaced from the last attempt,
    // successful or not, so a full disk is not retried on each call.
    if (attempted_ && realSeconds - lastWriteAttempt_ < kWriteInterval) return;
    attempted_ = true;
    lastWriteAttempt_ = realSeconds;
    Write();
}

bool Prefs::Write() {
    const fs::path path = filePath();
    std::string error;
    std::error_code ec;
    // An existing directory is not an error here.
    fs::create_directories(dataDir_, ec);
    bool ok = !ec;
    if (ec)
        error = ec.message();
    else
        ok = WriteAtomically(path, Serialize(values_), error);

    if (!ok) {
        // One warning per run of failures: the game keeps playing on the values in memory.
        if (!writeFailed_)
            Log::Warning("PREFS: cannot save " + path.string() + " (" + error +
                         "); keeping preferences in memory");
        writeFailed_ = true;
        // dirty_ stays set, which is what makes the next Tick or Flush try again.
        return false;
    }
    if (writeFailed_) Log::Info("PREFS: saved " + path.string() + " again");
    writeFailed_ = false;
    dirty_ = false;
    return true;
}

} // namespace engine::core
