/*
 * Keeps timed reminders in memory, mirrors them to a JSON file and passes due ones to notify-send.
 * Send appends and saves, while Tick marks due entries and saves again. Load replaces the list
 * with the file's content, so it has to run before the first Send; otherwise that save overwrites
 * the reminders of earlier runs. Fire times are wall-clock seconds and stay meaningful across
 * runs, whereas the check interval uses the time handed to Tick.
 */
#include "game/services/NotificationScheduler.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace scripts::util {
namespace {

std::filesystem::path FilePath() {
    return std::filesystem::path(engine::core::Application::dataPath()) / "notifications.json";
}

long long Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Hands one reminder to the desktop; the texts go as separate arguments, never through a shell.
bool Deliver(const std::string& title, const std::string& text) {
    // The argument array needs mutable char pointers, hence the local copies, which live until the
    // spawn call has returned.
    std::string program = "notify-send";
    std::string t = title;
    std::string b = text;
    char* argv[] = {program.data(), t.data(), b.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) != 0) return false;
    // WNOHANG returns at once, so a slow notifier cannot hold up the frame. The true below means
    // the program was started, not that the reminder was seen.
    waitpid(pid, nullptr, WNOHANG);
    return true;
}

} // namespace

NotificationScheduler& NotificationScheduler::Shared() {
    static NotificationScheduler scheduler;
    return scheduler;
}

void NotificationScheduler::RegisterChannel(const Channel& channel) {
    // The first registration of an id wins; a later one with the same id is dropped, even if its
    // other fields differ.
    for (const Channel& c : channels_)
        if (c.id == channel.id) return;
    channels_.push_back(channel);
}

void NotificationScheduler::Send(const std::string& title, const std::string& text, int hours,
                                 const std::string& channel) {
    // The cast widens hours before the multiplication, so large delays do not overflow an int. A
    // delay of 24 gives now + 86400.
    scheduled_.push_back({title, text, channel, hours, Now() + static_cast<long long>(hours) * 3600, false});
    engine::core::Trace::Shared().Write("notification", {{"title", title}, {"text", text}, {"hours", hours}});
    Save();
}

void NotificationScheduler::Tick(double realSeconds) {
    // lastCheck_ starts at -1e9, so the first call in a window passes; after a check at 10 s the
    // next comes at 70 s or later. Headless runs leave due reminders pending.
    if (engine::core::Application::isHeadless() || realSeconds - lastCheck_ < 60.0) return;
    lastCheck_ = realSeconds;
    const long long now = Now();
    bool changed = false;
    for (Scheduled& s : scheduled_) {
        if (s.delivered || s.fireTime > now) continue;
        s.delivered = true; // recorded as delivered even without a desktop service: never shown twice
        changed = true;
        if (!Deliver(s.title, s.text)) engine::core::Log::Info("NOTIFY: no desktop service for \"" + s.title + "\"");
    }
    if (changed) Save();
}

// Clearing first means that an absent or unreadable file ends in an empty list, not in a mix of
// old and new.
void NotificationScheduler::Load() {
    scheduled_.clear();
    std::ifstream in(FilePath());
    if (!in) return;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) {
        engine::core::Log::Warning("NOTIFY: notifications.json is unreadable; earlier reminders are forgotten");
        return;
    }
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        Scheduled s;
        s.title = e.value("title", "");
        s.text = e.value("text", "");
        s.channel = e.value("channel", "");
        s.hours = e.value("hours", 0);
        // An entry without a fire time gets 0, which is long past, so it is due at the next check
        // unless it is marked delivered.
        s.fireTime = e.value("fireTime", 0LL);
        s.delivered = e.value("delivered", false);
        scheduled_.push_back(std::move(s));
    }
}

void NotificationScheduler::Save() const {
    if (engine::core::Application::dataPath().empty()) return;
    nlohmann::json j = nlohmann::json::array();
    for (const Scheduled& s : scheduled_)
        j.push_back({{"title", s.title},
                     {"text", s.text},
                     {"channel", s.channel},
                     {"hours", s.hours},
                     {"fireTime", s.fireTime},
                     {"delivered", s.delivered}});
    std::error_code ec;
    std::filesystem::create_directories(engine::core::Application::dataPath(), ec);
    const auto path = FilePath();
    // The text goes to a sibling file first, so a write cut short leaves the previous list in
    // place.
    const auto temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            engine::core::Log::Warning("NOTIFY: cannot write " + path.string());
            return;
        }
        out << j.dump(2) << '\n';
    }
    // The block above has closed the stream, flushing its buffer before the new file takes the old
    // one's name.
    std::filesystem::rename(temp, path, ec);
}

// Drops channels and reminders and rewinds the check time; the file on disk stays as it is.
void NotificationScheduler::Reset() { *this = NotificationScheduler(); }

} // namespace scripts::util
