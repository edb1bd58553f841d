/*
 * Plays ads locally as a small state machine driven by Tick. Initialisation and load requests are
 * only stored and answered on a tick; Show answers at once. An ad ends through Finish, either when
 * its time runs out in Tick or earlier through Close. Times are measured against now_, the real
 * seconds given to the last Tick, and the presenter shows or hides the panel.
 */
#include "game/services/AdsService.h"

#include "engine/core/Trace.h"
#include "game/services/BuildSettings.h"

namespace scripts::util {
namespace {
void TracePhase(const char* phase) { engine::core::Trace::Shared().Write("ad", {{"phase", phase}}); }
} // namespace

AdsService& AdsService::Shared() {
    static AdsService service;
    return service;
}

// Tells whether the comma-separated list of steps that are to fail names this one. With
// "load,show", the first pass takes "load", the comma at 4 moves start to 5, and the second takes
// "show". Items must match whole, and spaces are not trimmed.
bool AdsService::Fails(const char* step) const {
    const std::string& list = BuildSettings::Get().adsFail;
    size_t start = 0;
    // A trailing comma leaves start equal to the size, which substr accepts and returns as an
    // empty item.
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item == step) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

void AdsService::Initialize(const std::string&, bool, std::shared_ptr<IAdsInitializationListener> listener) {
    TracePhase("init");
    // The answer comes on the next tick, as a real service would call back later.
    pendingInit_ = std::move(listener);
}

// A request made before the previous one is answered replaces it and restarts the wait; the
// earlier listener hears nothing.
void AdsService::Load(const std::string& placement, std::shared_ptr<IAdsLoadListener> listener) {
    pendingLoad_ = std::move(listener);
    pendingLoadPlacement_ = placement;
    loadReadyAt_ = now_ + kLoadSeconds;
}

void AdsService::Show(const std::string& placement, std::shared_ptr<IAdsShowListener> listener) {
    if (showing_) {
        listener->OnShowFailure(placement, 3, "An ad is already showing");
        return;
    }
    if (!loaded_) {
        TracePhase("failed");
        listener->OnShowFailure(placement, 1, "No ad is loaded");
        return;
    }
    if (Fails("show")) {
        TracePhase("failed");
        listener->OnShowFailure(placement, 2, "Showing failed on purpose");
        return;
    }
    loaded_ = false;
    // Set before the callbacks below, so a Show called from inside them is refused as already
    // showing.
    showing_ = std::move(listener);
    showingPlacement_ = placement;
    shownAt_ = now_;
    TracePhase("show");
    if (presenter_) presenter_(true);
    showing_->OnShowStart(placement);
}

void AdsService::Tick(double realSeconds) {
    now_ = realSeconds;
    // Taken out of the member before the call, so a callback that files a new request doesn't have
    // it cleared afterwards. A load filed by the init callback gets its ready time from the now_
    // set above.
    if (auto init = std::move(pendingInit_)) {
        pendingInit_.reset();
        if (Fails("init")) {
            TracePhase("failed");
            init->OnInitializationFailed(1, "Initialisation failed on purpose");
        } else {
            init->OnInitializationComplete();
        }
    }
    if (pendingLoad_ && now_ >= loadReadyAt_) {
        auto load = std::move(pendingLoad_);
        pendingLoad_.reset();
        if (Fails("load")) {
            TracePhase("failed");
            load->OnAdFailedToLoad(pendingLoadPlacement_, 1, "Loading failed on purpose");
        } else {
            loaded_ = true;
            TracePhase("loaded");
            load->OnAdLoaded(pendingLoadPlacement_);
        }
    }
    if (showing_ && now_ - shownAt_ >= kShowSeconds) Finish();
}

bool AdsService::Close() {
    // Too early a close, or one with no ad up, changes nothing and returns false.
    if (!showing_ || now_ - shownAt_ < kCloseAfterSeconds) return false;
    Finish();
    return true;
}

double AdsService::showingFor() const { return showing_ ? now_ - shownAt_ : 0.0; }

// Clears showing_ before calling out, so the callbacks see no ad up and may ask for the next one.
// The local pointer keeps the listener alive until it has been told.
void AdsService::Finish() {
    auto listener = std::move(showing_);
    showing_.reset();
    TracePhase("complete");
    if (presenter_) presenter_(false);
    listener->OnShowComplete(showingPlacement_, true);
}

// Drops pending requests, the loaded ad and the presenter without calling the listeners. The clock
// is carried over, so a load requested before the next Tick is still timed from the present.
void AdsService::Reset() {
    const double now = now_;
    *this = AdsService();
    now_ = now;
}

} // namespace scripts::util
