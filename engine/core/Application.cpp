/*
 * Keeps the application's settings and quit request in one process-wide state and opens web
 * addresses in the user's browser. Configure supplies the platform facts that the getters report,
 * while Quit only records the wish to end and its exit code for the caller of quitRequested to act
 * on.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine::core {
namespace {
struct AppState {
    Application::Config config;
    int targetFrameRate = -1;
    int qualityLevel = 2;
    bool quit = false;
    int exitCode = 0;
};
AppState& A() {
    static AppState state;
    return state;
}

bool IsWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // The cast matters where char is signed: bytes of 0x80 and above would otherwise be negative
    // and be refused as control characters. Spaces, control characters and DEL are refused.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x21 || u == 0x7f;
    });
    return scheme && clean && url.size() < 2048;
}
} // namespace

bool Application::isMobilePlatform() { return A().config.mobile; }
bool Application::isAndroid() { return A().config.android; }
bool Application::isDevelopment() { return A().config.development; }
bool Application::isHeadless() { return A().config.headless; }
int Application::targetFrameRate() { return A().targetFrameRate; }
// Zero and negative rates all become -1, and 5000 becomes 1000.
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps <= 0 ? -1 : std::min(fps, 1000); }
int Application::qualityLevel() { return A().qualityLevel; }
void Application::SetQualityLevel(int level) { A().qualityLevel = std::clamp(level, 0, qualityLevelCount() - 1); }
void Application::Quit(int exitCode) {
    A().quit = true;
    A().exitCode = exitCode;
}
bool Application::quitRequested() { return A().quit; }
int Application::exitCode() { return A().exitCode; }
const std::string& Application::dataPath() { return A().config.dataPath; }
// Replaces the whole configuration, so fields the caller leaves unset return to their defaults;
// frame rate, quality and a pending quit are untouched.
void Application::Configure(const Config& config) { A().config = config; }
void Application::Reset() { A() = AppState{}; }

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("APP: refusing to open an address that is not a plain web address");
        return false;
    }
    // Headless runs only log the address and report success, so callers behave as they would with
    // a browser.
    if (isHeadless()) {
        Log::Info("APP: open " + url);
        return true;
    }
    // The address goes to the opener as one argument; no shell ever sees it.
    std::string opener = "xdg-open";
    std::string arg = url;
    char* argv[] = {opener.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno. Zero means that the opener was
    // started, not that a page was shown.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("APP: could not start xdg-open to show " + url);
        return false;
    }
    // Reap it when it ends without blocking the game now.
    waitpid(pid, nullptr, WNOHANG);
    return true;
}

} // namespace engine::core
