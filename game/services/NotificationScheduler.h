#pragma once

#include <string>
#include <vector>

namespace scripts::util {

/// The local reminder scheduler: records each reminder with its fire time in notifications.json in the data
/// dir and, while the game runs in a window, hands the due ones to the desktop's notification service
/// (notify-send, started without a shell); where there is none they are only recorded.
class NotificationScheduler {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;
    };
    struct Scheduled {
        std::string title;
        std::string text;
        std::string channel;
        int hours = 0;
        long long fireTime = 0; ///< Seconds since the epoch.
        bool delivered = false;
    };

    static NotificationScheduler& Shared();

    void RegisterChannel(const Channel& channel);
    /// Schedules one reminder `hours` from now; writes the file and the trace's notification event.
    void Send(const std::string& title, const std::string& text, int hours, const std::string& channel);
    /// Delivers the reminders that are due (checked at most once a minute of real time).
    void Tick(double realSeconds);

    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const std::vector<Channel>& channels() const { return channels_; }
    /// Reads notifications.json of the data dir (the reminders of earlier runs); a bad file is ignored.
    void Load();
    void Reset();

private:
    void Save() const;

    std::vector<Channel> channels_;
    std::vector<Scheduled> scheduled_;
    double lastCheck_ = -1e9;
};

} // namespace scripts::util
