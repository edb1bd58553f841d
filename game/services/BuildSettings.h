#pragma once

#include <string>

namespace scripts::util {

/// Values fixed per build, read from content/settings.json (the privacy-policy address, the ads service's
/// game identifiers). A missing or bad file leaves the built-in defaults with one warning.
struct BuildSettings {
    std::string privacyPolicyUrl = "https://tarvix.example/privacy";
    std::string adsGameIdAndroid = "0000000";
    std::string adsGameIdIos = "0000001";
    /// Ads lifecycle steps to fail on purpose, for tests: any of "init", "load", "show", comma separated.
    /// The environment variable TARVIX_ADS_FAIL overrides it.
    std::string adsFail;

    /// The settings of this run, read on first use.
    static const BuildSettings& Get();
    /// Reads `path`; answers the defaults (with one warning) when it is missing or malformed.
    static BuildSettings Load(const std::string& path);
};

} // namespace scripts::util
