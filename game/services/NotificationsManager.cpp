/*
 * Queues a fixed set of reminders with the scheduler, guarded by a flag in the preferences. Once
 * past the flag, SendNotification registers the channel and walks a table pairing delays with
 * texts; each pair goes through CreateNotification to the scheduler, which works out the fire time
 * and saves.
 */
#include "game/services/NotificationsManager.h"

#include "engine/core/Prefs.h"
#include "game/services/NotificationScheduler.h"

namespace scripts::util {

const std::array<NotificationsManager::Notification, 5>& NotificationsManager::notifications() {
    static const std::array<Notification, 5> list = {
        Notification("Try training mode \U0001F393", "There is no Grimmock. Here you can prepare for real escaping."),
        Notification("Try yourself! \U0001FA78", "Can you escape from Grimmock's house?"),
        Notification("Use hints if it's too hard \U0001F4A1", "(Bulb in the top right corner will help you)"),
        Notification("Vesk is waiting \U0001FAA4", "Try to beat Grimmock"),
        Notification("Try yourself! \U0001FA78", "Can you escape from Grimmock's house in Hardcore mode?"),
    };
    return list;
}

void NotificationsManager::SendNotification() {
    engine::core::Prefs& prefs = engine::core::Prefs::Shared();
    if (prefs.HasKey(prefWasSet)) return;
    // Stored first: a failing scheduler is not retried on a later start.
    prefs.SetInt(prefWasSet, 1);
    NotificationScheduler::Shared().RegisterChannel({"channel_id", "Default Channel", "Tarvix notifications", 3});
    struct Entry {
        int hours;
        int index;
    };
    // Each entry is a delay in hours and an index into the five texts, so indexes must stay within
    // 0 to 4. Six slots share five texts: text 1 comes at 48 hours and again at 720, which is 30
    // days.
    static constexpr Entry schedule[] = {{24, 0}, {48, 1}, {96, 2}, {168, 3}, {336, 4}, {720, 1}};
    for (const Entry& e : schedule) CreateNotification(notifications()[static_cast<size_t>(e.index)], e.hours);
}

void NotificationsManager::CreateNotification(const Notification& notifData, int hoursDelay) {
    // This id must match the one registered in SendNotification.
    NotificationScheduler::Shared().Send(notifData.title, notifData.text, hoursDelay, "channel_id");
}

} // namespace scripts::util
