#pragma once

#include "game/services/AdsService.h"

#include <string>

namespace scripts::util {

/// Drives the interstitial ads: initialise, load one, show on request; game time stops while one is up.
class AdsManager {
public:
    static constexpr const char* prefCanShowAds = "pref_can_show_ads";

    /// The ads service's game identifier for this platform (a build setting).
    static const std::string& appId();
    /// "Interstitial_Android" on Android, else "Interstitial_iOS".
    static const std::string& adUnitId();

    static void Init();
    static void LoadAd();
    static void ShowAd();
    static bool CanShowAds() { return true; }
    static void SetCanShowAds();

    class AdsInitializationListener : public IAdsInitializationListener {
    public:
        void OnInitializationComplete() override;
        void OnInitializationFailed(int error, const std::string& message) override;
    };
    class AdsLoadListener : public IAdsLoadListener {
    public:
        void OnAdLoaded(const std::string& placement) override;
        void OnAdFailedToLoad(const std::string& placement, int error, const std::string& message) override;
    };
    class AdsShowListener : public IAdsShowListener {
    public:
        void OnShowFailure(const std::string& placement, int error, const std::string& message) override;
        void OnShowStart(const std::string& placement) override;
        void OnShowClick(const std::string& placement) override;
        void OnShowComplete(const std::string& placement, bool completed) override;
    };
};

} // namespace scripts::util
