#pragma once

#include <glm/glm.hpp>

namespace engine::render {

/// The game's screen: the window's size (or the headless viewport's), in the pixels input events use.
class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size();
    /// Set by the window loop on resize and by the program at start; each side at least 1.
    static void SetSize(int width, int height);
    /// Whether the window covers the whole display.
    static bool fullScreen();
    /// Asks the window to enter or leave full screen (applied between frames).
    static void SetFullScreen(bool fullScreen);
    /// Records the window's actual full-screen state (the window loop calls this).
    static void ReportFullScreen(bool fullScreen);
    /// A change asked for with SetFullScreen that the window has not applied yet, or -1.
    static int TakeFullScreenRequest();
};

} // namespace engine::render
