/*
 * Checks analytics events, interstitial ads and reminder notifications. These run on shared
 * services, so the fixture resets them before each test and routes events into the reported list,
 * where a test can compare names and parameters. Ads run on a clock the test moves by hand: Init,
 * a first Advance, then more time until an ad is loaded, after which ShowAd stops game time until
 * the ad is closed or completes. Reminders depend on a preference that outlives the scheduler's
 * own Reset.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsService.h"
#include "game/services/Analytics.h"
#include "game/services/NotificationScheduler.h"
#include "game/services/NotificationsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace scripts::util;
using engine::core::Application;
using engine::core::Time;

namespace {

// hasParameters records whether a pointer came with the event, since a null pointer and an empty
// list would both leave parameters empty here.
struct Reported {
    std::string name;
    bool hasParameters;
    AnalyticsParameters parameters;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        engine::core::Prefs::Shared().DeleteAll();
        AdsService::Shared().Reset();
        NotificationScheduler::Shared().Reset();
        Time::Reset();
        Time::SetTimeScale(1.0f);
        reported.clear();
        // The callback holds the fixture's this pointer, so it must be cleared in TearDown before
        // the fixture is destroyed.
        Analytics::SetReporter([this](const std::string& name, const AnalyticsParameters* p) {
            reported.push_back({name, p != nullptr, p ? *p : AnalyticsParameters{}});
        });
    }
    void TearDown() override {
        Analytics::SetReporter(nullptr);
        AdsService::Shared().Reset();
        // A test that ends while an ad is showing would otherwise leave time stopped for the tests
        // after it.
        Time::SetTimeScale(1.0f);
    }
    /// Real time passing for the ads service.
    void Advance(double seconds) {
        // Tick takes the absolute clock, not the step: Advance(0.25) after Advance(0.0) ticks at
        // 100.0 and then at 100.25.
        clock += seconds;
        AdsService::Shared().Tick(clock);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& r : reported) names.push_back(r.name);
        return names;
    }
    std::vector<Reported> reported;
    double clock = 100.0;
};

TEST_F(ServicesTest, AbsentAndEmptyParametersStayDistinct) {
    Analytics::Log("Меню/Нажата кнопка старт");
    Analytics::Log("Игра/Подсказка", AnalyticsParameters{});
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FALSE(reported[0].hasParameters);
    EXPECT_TRUE(reported[1].hasParameters);
    EXPECT_TRUE(reported[1].parameters.empty());
}

TEST_F(ServicesTest, DevelopmentRunsOnlyLogTheName) {
    // The third flag marks a development run; in one, Log writes the bare name as a log line and
    // the reporter is not called.
    Application::Configure({false, false, true, true, ""});
    std::vector<std::string> lines;
    const int sink = engine::core::Log::AddSink([&](engine::core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    Analytics::Log("Игра/Подсказка", AnalyticsParameters{{"hint", std::string("KitchenKey")}});
    engine::core::Log::RemoveSink(sink);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(lines, std::vector<std::string>{"EVENT: Игра/Подсказка"});
}

TEST_F(ServicesTest, AnEventReachesTheFileWithItsParametersInOrder) {
    // With no reporter set, the event goes to analytics.jsonl in the directory passed to
    // Configure.
    Analytics::SetReporter(nullptr);
    const auto dir = std::filesystem::path(testing::TempDir()) / "tarvix-analytics";
    std::filesystem::remove_all(dir);
    Application::Configure({false, false, false, true, dir.string()});
    Analytics::Log("Меню/Старт игры", AnalyticsParameters{{"Режим", 2}, {"Звук", true}, {"Чувствительность", 0.5f}});
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, R"({"name":"Меню/Старт игры","params":{"Режим":2,"Звук":true,"Чувствительность":0.5}})");
}

TEST_F(ServicesTest, InitialisationLoadsOneAdAndAShowStopsTimeUntilItCompletes) {
    AdsManager::Init();
    Advance(0.0);
    EXPECT_EQ(Names(), std::vector<std::string>{"Реклама/Успешная инициализация"});
    // Counted from the first tick, the ad is not loaded at 0.25 s but is at 0.55 s.
    Advance(0.25);
    EXPECT_FALSE(AdsService::Shared().isLoaded());
    Advance(0.3);
    EXPECT_TRUE(AdsService::Shared().isLoaded());

    AdsManager::ShowAd();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(AdsService::Shared().Close()); // not before two seconds
    // The ad runs on the hand-moved clock, so its two seconds pass although game time is stopped.
    Advance(2.1);
    EXPECT_TRUE(AdsService::Shared().Close());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Реклама/Успешная инициализация", "Реклама/Загружена",
                                                 "Реклама/Запрос показа", "Реклама/Показ"}));

    // The one loaded ad is gone: the next request fails and leaves time running.
    reported.clear();
    AdsManager::ShowAd();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Реклама/Запрос показа", "Реклама/Ошибка показа"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ServicesTest, AnAdCompletesByItselfAfterFiveSeconds) {
    AdsManager::Init();
    Advance(0.0);
    Advance(0.6);
    AdsManager::ShowAd();
    // 4.9 s after the show the ad is still up; the next step makes 5.1 s and ends it without a
    // Close.
    Advance(4.9);
    EXPECT_TRUE(AdsService::Shared().isShowing());
    Advance(0.2);
    EXPECT_FALSE(AdsService::Shared().isShowing());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ServicesTest, ShowBeforeAnythingLoadedIsAnsweredWithAFailure) {
    AdsManager::ShowAd();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].name, "Реклама/Ошибка показа");
    ASSERT_EQ(reported[1].parameters.size(), 1u);
    EXPECT_EQ(reported[1].parameters[0].first, "Ошибка");
}

TEST_F(ServicesTest, PlacementAndAppIdFollowThePlatform) {
    EXPECT_EQ(AdsManager::adUnitId(), "Interstitial_iOS");
    // SetUp deleted the preferences, so a missing entry counts as permission to show ads.
    EXPECT_TRUE(AdsManager::CanShowAds());
    AdsManager::SetCanShowAds();
    EXPECT_EQ(engine::core::Prefs::Shared().GetInt(AdsManager::prefCanShowAds), 1);
}

TEST_F(ServicesTest, RemindersAreScheduledOncePerInstallation) {
    NotificationsManager::SendNotification();
    const auto& s = NotificationScheduler::Shared().scheduled();
    ASSERT_EQ(s.size(), 6u);
    const int hours[] = {24, 48, 96, 168, 336, 720};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s[i].hours, hours[i]);
    EXPECT_EQ(s[5].title, s[1].title);
    EXPECT_EQ(s[5].text, "Can you escape from Grimmock's house?");
    // Fire times are in seconds: 696 hours lie between the first and the last, which is 2,505,600.
    EXPECT_EQ(s[5].fireTime - s[0].fireTime, (720 - 24) * 3600);
    ASSERT_EQ(NotificationScheduler::Shared().channels().size(), 1u);
    EXPECT_EQ(NotificationScheduler::Shared().channels()[0].id, "channel_id");

    NotificationsManager::SendNotification();
    EXPECT_EQ(NotificationScheduler::Shared().scheduled().size(), 6u);

    // Reset empties the schedule, so the list stays empty only if the next call adds nothing.
    NotificationScheduler::Shared().Reset();
    engine::core::Prefs::Shared().SetInt(NotificationsManager::prefWasSet, 0); // presence is what counts
    NotificationsManager::SendNotification();
    EXPECT_TRUE(NotificationScheduler::Shared().scheduled().empty());
}

} // namespace
