/*
 * Lays string settings from a JSON file over built-in defaults, once per process. Get chooses the
 * path, lets Load parse it, applies the environment override last and keeps the result in a
 * static, so later edits to the file or the environment count only after a restart.
 */
#include "game/services/BuildSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scripts::util {
namespace {

std::string SettingsPath() {
    if (const char* content = std::getenv("TARVIX_CONTENT")) return std::string(content) + "/settings.json";
#ifdef TARVIX_SOURCE_DIR
    return std::string(TARVIX_SOURCE_DIR) + "/content/settings.json";
#else
    return "content/settings.json";
#endif
}

// An absent key or a non-string value leaves the default alone, so one bad entry does not cost the
// others.
void ReadString(const nlohmann::json& j, const char* key, std::string& into) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) into = it->get<std::string>();
}

} // namespace

BuildSettings BuildSettings::Load(const std::string& path) {
    BuildSettings settings;
    std::ifstream in(path);
    if (!in) {
        engine::core::Log::Warning("SETTINGS: " + path + " not found; using the built-in defaults");
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn exceptions off and allow comments; malformed text gives a
    // discarded value, which fails the object test below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!j.is_object()) {
        engine::core::Log::Warning("SETTINGS: " + path + " is not a JSON object; using the built-in defaults");
        return settings;
    }
    ReadString(j, "privacyPolicyUrl", settings.privacyPolicyUrl);
    ReadString(j, "adsGameIdAndroid", settings.adsGameIdAndroid);
    ReadString(j, "adsGameIdIos", settings.adsGameIdIos);
    ReadString(j, "adsFail", settings.adsFail);
    return settings;
}

const BuildSettings& BuildSettings::Get() {
    static const BuildSettings settings = [] {
        BuildSettings s = Load(SettingsPath());
        // A variable that is set but empty still overrides, clearing the file's value.
        if (const char* fail = std::getenv("TARVIX_ADS_FAIL")) s.adsFail = fail;
        return s;
    }();
    return settings;
}

} // namespace scripts::util
