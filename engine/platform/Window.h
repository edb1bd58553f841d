#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

class InputRouter;

/// The game's window with its OpenGL 3.3 core context. Events go to engine::input::Input; F11 toggles full
/// screen; a resize updates the screen and canvas sizes; focus changes reach the focus listeners.
class Window {
public:
    struct Options {
        std::string title = "Tarvix";
        /// Size in screen pixels, each side 1..16384.
        int width = 1280;
        int height = 720;
        bool resizable = true;
        bool fullScreen = false;
        /// Wait for the display's refresh when swapping, where the driver allows it.
        bool vsync = true;
        /// No visible window: SDL's offscreen video driver over EGL (tests, headless screenshots). The first
        /// window of a process chooses the video driver for the whole run.
        bool offscreen = false;
    };

    /// Opens the window and makes its context current; nullptr and a one-line `error` when SDL, the window
    /// or an OpenGL 3.3 core context cannot be had.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event. False once the window was asked to close.
    bool PollEvents();
    void SwapBuffers();
    /// Size in screen pixels (input coordinates) and in framebuffer pixels (0 while minimised).
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    bool minimized() const;
    bool fullScreen() const;
    void SetFullScreen(bool fullScreen);
    /// Whether swaps wait for the display (vsync is on) and the display's refresh rate in Hz (0 unknown).
    bool vsyncActive() const;
    int refreshRate() const;
    /// Name of SDL's video driver ("x11", "offscreen", ...).
    std::string videoDriver() const;

    /// Whether the game's window has the keyboard focus (true when there is no window).
    static bool hasFocus();
    /// Calls `listener(focused)` whenever the window gains or loses focus (the game pauses on loss).
    /// Returns an id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);

private:
    struct Impl;
    Window();
    void ApplyCursorState();
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::platform
