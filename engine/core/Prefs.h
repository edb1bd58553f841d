#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::core {

/// What Prefs::Load found in the data dir.
enum class PrefsLoadResult {
    Loaded,    ///< prefs.json was read.
    Missing,   ///< No prefs.json: every key reads as its default.
    Malformed, ///< prefs.json was unreadable or bad: kept as prefs.json.bad, every key reads as its default.
};

/// The player's preferences: typed int, float and string values by key, kept in `prefs.json` in the data dir.
///
/// The file is one JSON object, keys sorted. Each value's JSON type is its type: an int is a JSON integer
/// (`"quality": 2`), a float always carries a decimal point or an exponent (`"sensitivity": 1.0`,
/// `"volume": 0.35`), a string is a JSON string. Floats are written with the shortest text that reads back
/// to the same bits. Reading a key as another type than it was stored with answers the default.
///
/// Read once by Load; written atomically (a temporary file in the same dir, fsync, rename over prefs.json)
/// by Tick at most once a second while dirty, and by Flush at exit. A file that cannot be read as such an
/// object is renamed to prefs.json.bad with one warning, and the game starts from defaults. When the dir
/// cannot be written, one warning is logged and the values live on in memory. Main thread only.
class Prefs {
  public:
    using Value = std::variant<int, float, std::string>;

    Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The game's preferences, one per process.
    static Prefs& Shared();

    /// Forgets every value, then reads `dataDir`/prefs.json. Later saves go to that dir (created when
    /// needed).
    PrefsLoadResult Load(const std::filesystem::path& dataDir);

    /// The int stored under `key`, or `defaultValue` when there is none or it is not an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// The float stored under `key`, or `defaultValue` when there is none or it is not a float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a finite float; NaN and infinities have no JSON form and are refused with a warning.
    void SetFloat(std::string_view key, float value);
    /// The string stored under `key`, or `defaultValue` when there is none or it is not a string.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Stores UTF-8 text; invalid UTF-8 sequences are saved as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file now if anything changed since the last good write. Without a data dir (no Load)
    /// nothing is written. Returns true when the file is up to date.
    bool Flush();
    /// Called once a frame with the unscaled seconds since start: writes while dirty, at most once a second.
    void Tick(double realSeconds);

    /// True when values changed since the last good write.
    bool dirty() const { return dirty_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path filePath() const;

    /// Minimum real seconds between two writes by Tick.
    static constexpr double kWriteInterval = 1.0;

  private:
    void Store(std::string_view key, Value value);
    bool Write();

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path dataDir_;
    bool dirty_ = false;
    bool writeFailed_ = false;
    bool attempted_ = false;
    double lastWriteAttempt_ = 0.0;
};

} // namespace engine::core
