/*
 * Sends a named event with its optional parameters down one of three paths: a log line in
 * development, an installed reporter, or by default a trace event plus one JSON line in a file.
 * The reporter sits in a static that Log and SetReporter share, so a replacement takes over every
 * later event outside development runs.
 */
#include "game/services/Analytics.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <filesystem>
#include <fstream>

namespace scripts::util {
namespace {

Analytics::Reporter& CustomReporter() {
    static Analytics::Reporter reporter;
    return reporter;
}

// Insertion order is kept and std::visit stores each value under its own JSON type, so a bool
// stays true rather than becoming text. A key given twice keeps its first position but takes the
// last value.
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&, k = key](const auto& v) { object[k] = v; }, value);
    return object;
}

void ReportToFileAndTrace(const std::string& name, const AnalyticsParameters* parameters) {
    nlohmann::ordered_json fields;
    fields["name"] = name;
    if (parameters) fields["params"] = ToJson(*parameters);
    engine::core::Trace::Shared().Write("analytics", fields);

    // The trace is already written here, so an empty data path costs only the file line.
    const std::string& dir = engine::core::Application::dataPath();
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(std::filesystem::path(dir) / "analytics.jsonl", std::ios::app);
    if (!out) {
        static bool warned = false;
        if (!warned) engine::core::Log::Warning("ANALYTICS: cannot write analytics.jsonl in " + dir);
        warned = true;
        return;
    }
    // The replace handler swaps invalid UTF-8 for U+FFFD where dump would otherwise throw, and the
    // compact form keeps each event on one line.
    out << fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace

void Analytics::Log(const std::string& name, const std::optional<AnalyticsParameters>& parameters) {
    if (engine::core::Application::isDevelopment()) {
        engine::core::Log::Info("EVENT: " + name);
        return;
    }
    const AnalyticsParameters* p = parameters ? &*parameters : nullptr;
    if (CustomReporter())
        CustomReporter()(name, p);
    else
        ReportToFileAndTrace(name, p);
}

void Analytics::SetReporter(Reporter reporter) { CustomReporter() = std::move(reporter); }

} // namespace scripts::util
