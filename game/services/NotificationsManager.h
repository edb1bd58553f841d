#pragma once

#include <array>
#include <string>

namespace scripts::util {

/// Schedules the six reminders once per installation, the first time the menu opens.
class NotificationsManager {
public:
    struct Notification {
        Notification(std::string title, std::string text) : title(std::move(title)), text(std::move(text)) {}
        std::string title;
        std::string text;
    };

    static constexpr const char* prefWasSet = "pref_notifications_was_set";

    static const std::array<Notification, 5>& notifications();
    /// Does nothing when the preferences hold "pref_notifications_was_set"; else stores it, registers the
    /// channel and schedules the reminders at +24, +48, +96, +168, +336 and +720 hours.
    static void SendNotification();
    static void CreateNotification(const Notification& notifData, int hoursDelay);
};

} // namespace scripts::util
