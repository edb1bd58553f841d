#pragma once

#include <functional>
#include <memory>
#include <string>

namespace scripts::util {

/// Told how the ads service's initialisation went.
class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(int error, const std::string& message) = 0;
};

/// Told how loading one interstitial went.
class IAdsLoadListener {
public:
    virtual ~IAdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, int error, const std::string& message) = 0;
};

/// Told how showing an interstitial goes.
class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnShowFailure(const std::string& placement, int error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, bool completed) = 0;
};

/// The game's local interstitial service: one ad loads about half a second of real time after a load
/// request; a shown ad is a full-screen poster that completes by itself after 5 real seconds, or earlier
/// through its close button once 2 seconds have passed. It runs on unscaled time, so it goes on while
/// the game's time scale is 0. Steps can be told to fail (BuildSettings::adsFail) for tests.
class AdsService {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kShowSeconds = 5.0;
    static constexpr double kCloseAfterSeconds = 2.0;

    static AdsService& Shared();

    void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<IAdsInitializationListener> listener);
    void Load(const std::string& placement, std::shared_ptr<IAdsLoadListener> listener);
    void Show(const std::string& placement, std::shared_ptr<IAdsShowListener> listener);

    /// Advances the service's timers; the game loop calls it once a frame with the unscaled time.
    void Tick(double realSeconds);
    /// The close button of the poster: ends the ad once 2 seconds have passed. Answers whether it closed.
    bool Close();
    bool isShowing() const { return showing_ != nullptr; }
    bool isLoaded() const { return loaded_; }
    /// Seconds the poster has been up, or 0.
    double showingFor() const;

    /// Told when the poster appears (true) and goes (false); the UI shows the panel.
    void SetPresenter(std::function<void(bool visible)> presenter) { presenter_ = std::move(presenter); }
    /// Back to a fresh service (nothing initialised or loaded); for tests.
    void Reset();

private:
    bool Fails(const char* step) const;
    void Finish();

    double now_ = 0.0;
    std::shared_ptr<IAdsInitializationListener> pendingInit_;
    std::shared_ptr<IAdsLoadListener> pendingLoad_;
    std::string pendingLoadPlacement_;
    double loadReadyAt_ = 0.0;
    bool loaded_ = false;
    std::shared_ptr<IAdsShowListener> showing_;
    std::string showingPlacement_;
    double shownAt_ = 0.0;
    std::function<void(bool)> presenter_;
};

} // namespace scripts::util
