/*
 * Counts each line, prints it to stderr if the level passes the filter, and hands it to the sinks
 * in order of their ids. The stderr settings affect neither the counts nor the sinks. All state
 * sits in one LogState behind State() and is used without a lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine::core {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    // Indexed by the numeric value of LogLevel, so a new level needs another slot.
    int counts[3] = {0, 0, 0};
};

LogState& State() {
    // Built on first use, so logging also works from constructors of other static objects.
    static LogState state;
    return state;
}

const char* Tag(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    s.counts[static_cast<int>(level)]++;
    if (s.stderrEnabled && level >= s.stderrLevel)
        std::fprintf(stderr, "%s%.*s\n", Tag(level), static_cast<int>(line.size()), line.data());
    // Copy so that a sink may add or remove sinks while it runs.
    const auto sinks = s.sinks;
    // A sink removed by an earlier sink still receives this line, because the copy holds it.
    for (const auto& [id, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
int Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }

} // namespace engine::core
