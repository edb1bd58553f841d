/*
 * Writes events as JSON lines to a file or standard output. Write copies the clock under the
 * mutex, runs it and builds the line unlocked, then locks again to print. A log sink can feed log
 * lines back into Write, so errors are logged only while the mutex is free; logging under it would
 * lock it twice on one thread.
 */
#include "engine/core/Trace.h"

#include "engine/core/Log.h"

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine::core {

Trace::~Trace() {
    // The sink's lambda holds `this`, so it has to go before the object does.
    RemoveLogSink();
    Close();
}

Trace& Trace::Shared() {
    // Touch the log first so that it outlives the trace and the trace's sink can still be removed at exit.
    static const int logFirst = Log::Count(LogLevel::Info);
    static Trace trace;
    (void)logFirst;
    return trace;
}

bool Trace::Open(const std::string& path) {
    // Closing first means a failed Open leaves the trace closed, and its error line is not traced.
    Close();
    std::FILE* file = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Error("TRACE: cannot create " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    std::lock_guard lock(mutex_);
    file_ = file;
    ownsFile_ = file != stdout;
    path_ = path;
    return true;
}

void Trace::Close() {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    if (ownsFile_)
        std::fclose(file_);
    else
        std::fflush(file_);
    file_ = nullptr;
    ownsFile_ = false;
}

bool Trace::isOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void Trace::SetClock(Clock clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

double Trace::Round(double value) {
    if (!std::isfinite(value)) return value;
    const double scale = 1e4;
    static_assert(kDecimals == 4, "scale follows kDecimals");
    // 1.23456 becomes 12345.6, then 12346, then 1.2346.
    const double rounded = std::round(value * scale) / scale;
    // -0.00001 rounds to -0, which equals 0.0 and is replaced by plain 0.
    return rounded == 0.0 ? 0.0 : rounded;
}

void Trace::RoundNumbers(Fields& value) {
    if (value.is_number_float())
        value = Round(value.get<double>());
    else if (value.is_structured())
        for (Fields& child : value)
            RoundNumbers(child);
}

void Trace::Write(std::string_view ev, const Fields& fields) {
    Clock clock;
    {
        std::lock_guard lock(mutex_);
        if (!file_) return;
        clock = clock_;
    }
    // The clock runs outside the lock: it may log, and logging writes to this trace.
    const TraceTime time = clock ? clock() : TraceTime{};

    Fields line = Fields::object();
    line["t"] = Round(time.t);
    line["rt"] = Round(time.rt);
    line["frame"] = time.frame;
    line["ev"] = std::string(ev);
    assert(fields.is_object() || fields.is_null());
    if (fields.is_object()) {
        for (const auto& item : fields.items()) {
            assert(!line.contains(item.key()) && "trace fields must not repeat t, rt, frame or ev");
            // With asserts compiled out, the stamped value wins and the event's field is dropped.
            if (line.contains(item.key())) continue;
            Fields value = item.value();
            RoundNumbers(value);
            line[item.key()] = std::move(value);
        }
    }
    // Invalid UTF-8 is replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, Fields::error_handler_t::replace);
    text += '\n';

    std::string failure;
    {
        std::lock_guard lock(mutex_);
        // Another thread may have closed the trace while the line was built.
        if (!file_) return;
        if (std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0) return;
        failure = "TRACE: writing " + path_ + " failed (" + std::strerror(errno) + "); trace closed";
        if (ownsFile_) std::fclose(file_);
        // Cleared before the error is logged, so the sink's call to Write returns early instead of
        // failing again.
        file_ = nullptr;
        ownsFile_ = false;
    }
    Log::Error(failure);
}

int Trace::InstallLogSink() {
    // A second install replaces the first, so no log line is traced twice.
    RemoveLogSink();
    sinkId_ = Log::AddSink([this](LogLevel, std::string_view line) {
        Fields fields = Fields::object();
        fields["text"] = std::string(line);
        Write("log", fields);
    });
    return sinkId_;
}

void Trace::RemoveLogSink() {
    if (sinkId_ == 0) return;
    Log::RemoveSink(sinkId_);
    sinkId_ = 0;
}

} // namespace engine::core
