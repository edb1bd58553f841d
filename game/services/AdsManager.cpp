/*
 * Connects the game to the ads service and turns its callbacks into analytics events and
 * time-scale changes. Init starts a chain: a successful initialisation loads an ad, which ShowAd
 * can later put up under the same unit id. Each request passes a new listener that carries no
 * state of its own.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/services/Analytics.h"
#include "game/services/BuildSettings.h"

namespace scripts::util {
namespace {

struct Identifiers {
    std::string appId;
    std::string adUnitId;
};

// The static lives until the program ends, so the references handed out by appId and adUnitId stay
// valid.
const Identifiers& Ids() {
    // Fixed at first use, from the platform the game runs on.
    static const Identifiers ids = [] {
        const BuildSettings& s = BuildSettings::Get();
        if (engine::core::Application::isAndroid()) return Identifiers{s.adsGameIdAndroid, "Interstitial_Android"};
        return Identifiers{s.adsGameIdIos, "Interstitial_iOS"};
    }();
    return ids;
}

AdsService& Service() { return AdsService::Shared(); }

AnalyticsParameters Error(const std::string& message) { return {{"Ошибка", message}}; }

} // namespace

const std::string& AdsManager::appId() { return Ids().appId; }
const std::string& AdsManager::adUnitId() { return Ids().adUnitId; }

// The result reaches the listener on a later service tick, so no ad is loaded yet when this
// returns.
void AdsManager::Init() {
    Service().Initialize(appId(), engine::core::Application::isDevelopment(),
                         std::make_shared<AdsInitializationListener>());
}

// Showing uses up the loaded ad, so each further show needs another load first.
void AdsManager::LoadAd() { Service().Load(adUnitId(), std::make_shared<AdsLoadListener>()); }

void AdsManager::ShowAd() {
    Analytics::Log("Реклама/Запрос показа");
    // With no ad loaded, or one already up, the listener gets its failure before this call
    // returns.
    Service().Show(adUnitId(), std::make_shared<AdsShowListener>());
}

void AdsManager::SetCanShowAds() { engine::core::Prefs::Shared().SetInt(prefCanShowAds, 1); }

void AdsManager::AdsInitializationListener::OnInitializationComplete() {
    Analytics::Log("Реклама/Успешная инициализация");
    LoadAd();
}

void AdsManager::AdsInitializationListener::OnInitializationFailed(int, const std::string& message) {
    Analytics::Log("Реклама/Ошибка инициализации", Error(message));
}

void AdsManager::AdsLoadListener::OnAdLoaded(const std::string&) { Analytics::Log("Реклама/Загружена"); }

void AdsManager::AdsLoadListener::OnAdFailedToLoad(const std::string&, int, const std::string& message) {
    engine::core::Log::Info(message);
    Analytics::Log("Реклама/Ошибка загрузки", Error(message));
}

// Leaves the time scale alone: the service reports a failure instead of a start, so game time was
// not stopped by this request.
void AdsManager::AdsShowListener::OnShowFailure(const std::string&, int, const std::string& message) {
    Analytics::Log("Реклама/Ошибка показа", Error(message));
}

void AdsManager::AdsShowListener::OnShowStart(const std::string&) {
    // Game time stands still from here, so the service has to be ticked with real seconds or the
    // ad would not run out.
    engine::core::Time::SetTimeScale(0.0f);
    Analytics::Log("Реклама/Показ");
}

void AdsManager::AdsShowListener::OnShowClick(const std::string&) {}

// Reached both when the ad runs out and when the player closes it. The scale becomes 1 whatever it
// was before the ad.
void AdsManager::AdsShowListener::OnShowComplete(const std::string&, bool) { engine::core::Time::SetTimeScale(1.0f); }

} // namespace scripts::util
