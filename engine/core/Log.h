#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::core {

enum class LogLevel { Info, Warning, Error };

/// The game's log: one line per message, prefixed by the module ("PHYSICS: ...").
/// Lines go to stderr and to every installed sink (the trace writer installs one).
class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view line)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// Installs a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Lines below this level are not written to stderr (sinks still see them). Default: Info.
    static void SetStderrLevel(LogLevel level);
    /// Turns stderr output off entirely (tests that expect noisy input).
    static void SetStderrEnabled(bool enabled);
    /// Counts of lines written since start, per level (tests read these).
    static int Count(LogLevel level);
};

} // namespace engine::core
