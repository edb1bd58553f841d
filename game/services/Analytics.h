#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace scripts::util {

/// One analytics parameter value: the four kinds the game sends.
using AnalyticsValue = std::variant<int, bool, float, std::string>;
/// Parameters in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// Reports named analytics events. In development runs an event is only logged ("EVENT: name"); otherwise it
/// is appended to analytics.jsonl in the data dir and written to the trace.
class Analytics {
public:
    static void Log(const std::string& name, const std::optional<AnalyticsParameters>& parameters = std::nullopt);

    /// Where reported events go; the default appends to analytics.jsonl and writes the trace.
    using Reporter = std::function<void(const std::string& name, const AnalyticsParameters* parameters)>;
    /// Replaces the reporter (tests); an empty function restores the default.
    static void SetReporter(Reporter reporter);
};

} // namespace scripts::util
