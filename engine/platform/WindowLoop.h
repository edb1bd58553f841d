#pragma once

#include "engine/platform/FrameStats.h"
#include "engine/platform/Window.h"

#include <chrono>
#include <memory>
#include <string>

namespace engine::render {
class Renderer;
}

namespace engine::platform {

/// The windowed frame loop around GameLoop::Step: a window, a renderer hooked into the render phase,
/// frame pacing to Application::targetFrameRate() (vsync where the display gives it) and the
/// `--screenshot FILE --at S` picture. Development runs (--dev) log their timings: when the first frame
/// was shown after the process started, how long after its load began each scene was first shown, and
/// every five seconds the frame rate and the work per frame ("FRAMES: ..." lines).
///
///     auto loop = WindowLoop::Open(options, error);
///     while (loop->BeginFrame()) { GameLoop::Step(loop->frameDelta()); loop->EndFrame(); }
class WindowLoop {
public:
    /// Exit code of a run that cannot get a window with OpenGL 3.3 core.
    static constexpr int kNoGlExitCode = 4;
    /// Longest frame the game is told about, seconds (a stall does not become one huge step).
    static constexpr float kMaxFrameDelta = 0.1f;

    struct Options {
        Window::Options window;
        /// Saves a PNG of the first frame whose game time reaches `screenshotAt` seconds; empty: none.
        std::string screenshot;
        double screenshotAt = 0.0;
        /// Steps of exactly 1/60 s with no waiting (headless runs that draw for a screenshot).
        bool fixedStep = false;
    };

    /// Opens the window and the renderer; nullptr and a one-line `error` when there is no suitable GL
    /// context.
    static std::unique_ptr<WindowLoop> Open(const Options& options, std::string& error);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    /// Handles window events; false once the window was closed.
    bool BeginFrame();
    /// Seconds the coming frame stands for: real time since the last frame (at most kMaxFrameDelta), or 1/60
    /// with fixed steps.
    float frameDelta() const { return frameDelta_; }
    /// Shows the frame and waits until the next one is due.
    void EndFrame();

    /// The screenshot was asked for and its frame has been saved (or failed: see screenshotFailed).
    bool screenshotDone() const { return screenshotDone_; }
    bool screenshotFailed() const { return screenshotFailed_; }

    Window& window() { return *window_; }
    engine::render::Renderer& renderer() { return *renderer_; }

private:
    WindowLoop() = default;
    void Render();
    void MeasureFrame();

    Options options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    int renderSystem_ = -1;
    float frameDelta_ = 1.0f / 60.0f;
    std::chrono::steady_clock::time_point lastFrame_{};
    std::chrono::steady_clock::time_point nextFrame_{};
    bool started_ = false;
    std::chrono::steady_clock::time_point frameBegan_{};
    std::chrono::steady_clock::time_point lastShown_{};
    bool timings_ = false;
    bool firstShown_ = false;
    int loadedListener_ = -1;
    int sceneToShow_ = -1;
    FrameStats stats_;
    bool screenshotDone_ = false;
    bool screenshotFailed_ = false;
};

} // namespace engine::platform
