#pragma once

#include <string>

namespace engine::core {

/// Platform queries and settings of the running program.
class Application {
public:
    /// Running as on a phone (--mobile): touch sticks, pause button.
    static bool isMobilePlatform();
    /// Running as on an Android phone (--mobile on this build: reminders are scheduled).
    static bool isAndroid();
    /// Development run (--dev): shortened intro and waking, analytics only logged.
    static bool isDevelopment();
    /// No window, no GL, no audio device.
    static bool isHeadless();
    /// Frames per second the loop paces to; -1 means as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Quality level: 0 low, 1 medium, 2 ultra. Values outside are clamped.
    static int qualityLevel();
    static void SetQualityLevel(int level);
    static int qualityLevelCount() { return 3; }
    /// Opens a web address with the desktop's opener, never through a shell; in headless runs only logs.
    /// Returns false when the address is not an http(s) address or no opener could be started.
    static bool OpenURL(const std::string& url);
    /// Asks the main loop to stop after this frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    /// Where preferences, analytics and notifications live.
    static const std::string& dataPath();

    struct Config {
        bool mobile = false;
        bool android = false;
        bool development = false;
        bool headless = false;
        std::string dataPath;
    };
    /// Set once by the program at start-up (and by tests).
    static void Configure(const Config& config);
    /// Clears the quit request and settings back to their defaults; for tests.
    static void Reset();
};

} // namespace engine::core
