#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::core {

/// The times stamped on a trace line.
struct TraceTime {
    double t = 0.0;         ///< Scaled game seconds since start (stands still while the time scale is 0).
    double rt = 0.0;        ///< Unscaled seconds since start.
    std::int64_t frame = 0; ///< Frame count.
};

/// The event trace: one JSON object a line, `{"t":..,"rt":..,"frame":..,"ev":"..", fields...}`, keys in that
/// order and then the event's fields in the order given. Tests and tools read it, so its bytes are stable:
/// t, rt and every non-integer number in the fields are rounded to 4 decimals (-0 printed as 0, NaN and
/// infinities as null); integers print as they are. Each line is flushed as it is written, so a killed run
/// keeps every event before the kill. Closed, every call is a no-op.
class Trace {
  public:
    using Clock = std::function<TraceTime()>;
    using Fields = nlohmann::ordered_json;

    /// Decimal places kept for t, rt and non-integer field values.
    static constexpr int kDecimals = 4;

    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// The game's trace, one per process.
    static Trace& Shared();

    /// Starts writing to `path` (truncated), or to standard output for "-". Closes any trace open before.
    /// Returns false with one error log line when the file cannot be created.
    bool Open(const std::string& path);
    void Close();
    bool isOpen() const;

    /// Where t, rt and frame come from; without a clock they are 0.
    void SetClock(Clock clock);

    /// Writes one event. `fields` is an object (or null for none); its keys must not be t, rt, frame or ev.
    void Write(std::string_view ev, const Fields& fields = Fields::object());

    /// Sends every log line to this trace as a `log` event with a `text` field; returns the Log sink id.
    int InstallLogSink();
    /// Removes the sink InstallLogSink installed, if any.
    void RemoveLogSink();

    /// `value` rounded the way the trace prints it.
    static double Round(double value);

  private:
    static void RoundNumbers(Fields& value);

    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string path_;
    Clock clock_;
    int sinkId_ = 0;
};

} // namespace engine::core
