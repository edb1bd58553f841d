/*
 * Drives a windowed game one frame at a time. BeginFrame takes in events and settles the frame's
 * delta, the caller then steps GameLoop, whose render phase calls back into Render, and EndFrame
 * swaps, logs timings and sleeps when the swap has not already paced the loop. They must run in
 * that order: Render draws what EndFrame swaps, and the timings count from the moment BeginFrame
 * stored.
 */
#include "engine/platform/WindowLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace engine::platform {

using Clock = std::chrono::steady_clock;

// The window comes first because the renderer is created on the context that Window::Open makes
// current. An early return destroys the half-built loop, which works because both ids are still -1
// and the destructor skips them.
std::unique_ptr<WindowLoop> WindowLoop::Open(const Options& options, std::string& error) {
    std::unique_ptr<WindowLoop> loop(new WindowLoop());
    loop->options_ = options;
    loop->window_ = Window::Open(options.window, error);
    if (!loop->window_) return nullptr;
    loop->renderer_ = engine::render::Renderer::Create(error);
    if (!loop->renderer_) return nullptr;
    engine::core::Log::Info("RENDER: " + loop->renderer_->DescribeContext() + " on " +
                            loop->window_->videoDriver());
    // The callbacks hold a plain pointer to the loop, so they must be removed before it dies.
    WindowLoop* self = loop.get();
    loop->renderSystem_ = GameLoop::AddSystem(GameLoop::Phase::Render, [self] { self->Render(); });
    // Timings are real time, so they stay out of fixed-step runs, whose traces must repeat byte for byte.
    loop->timings_ = engine::core::Application::isDevelopment() && !options.fixedStep;
    if (loop->timings_)
        loop->loadedListener_ =
            engine::core::SceneManager::AddLoadedListener([self](int index) { self->sceneToShow_ = index; });
    return loop;
}

// Unhooks the callbacks before the objects they use go away, then frees the renderer while the
// window and its context still exist.
WindowLoop::~WindowLoop() {
    if (renderSystem_ >= 0) GameLoop::RemoveSystem(renderSystem_);
    if (loadedListener_ >= 0) engine::core::SceneManager::RemoveLoadedListener(loadedListener_);
    renderer_.reset();
    window_.reset();
}

bool WindowLoop::BeginFrame() {
    const Clock::time_point now = Clock::now();
    // Taken before polling, so event handling counts towards the frame's work time.
    frameBegan_ = now;
    if (!window_->PollEvents()) return false;
    if (options_.fixedStep) {
        frameDelta_ = 1.0f / 60.0f;
    } else if (!started_) {
        frameDelta_ = 1.0f / 60.0f;
        nextFrame_ = now;
    } else {
        // A 0.5 s stall is reported as 0.1 s, and two calls at the same instant still give 0.0001
        // s, so the delta is never zero.
        frameDelta_ =
            std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 1e-4f, kMaxFrameDelta);
    }
    started_ = true;
    lastFrame_ = now;
    return true;
}

void WindowLoop::Render() {
    // The first frame whose game time has reached the asked time (a tiny tolerance absorbs float sums).
    const bool shotDue = !options_.screenshot.empty() && !screenshotDone_ &&
                         engine::core::Time::time() + 1e-6 >= options_.screenshotAt;
    // Runs that draw only for their screenshot skip the frames before it (particles still advance).
    if (options_.fixedStep && !options_.screenshot.empty() && !shotDue) {
        renderer_->SkipFrame();
        return;
    }
    const glm::ivec2 size = window_->drawableSize();
    renderer_->RenderFrame(size.x, size.y);
    if (!shotDue) return;
    std::vector<std::uint8_t> pixels;
    int w = 0;
    int h = 0;
    // Marked done before the attempt, so a failure is not tried again on later frames. A failed
    // read also skips the save.
    screenshotDone_ = true;
    screenshotFailed_ = !renderer_->ReadScreen(pixels, w, h) ||
                        !engine::render::ImageFile::SavePng(options_.screenshot, w, h, pixels);
    if (!screenshotFailed_) engine::core::Log::Info("SCREENSHOT: saved " + options_.screenshot);
}

void WindowLoop::EndFrame() {
    window_->SwapBuffers();
    if (options_.fixedStep) return;
    if (timings_) MeasureFrame();
    // On a 60 Hz display with vsync, targets of 59, 60, 144 or 0 are left to the swap, while 30
    // goes on to the sleep below.
    const int fps = engine::core::Application::targetFrameRate();
    const int refresh = window_->refreshRate();
    // With vsync at (or below) the wanted rate the swap itself paces the loop (not while minimised: then
    // swaps return at once).
    if (!window_->minimized() && window_->vsyncActive() && refresh > 0 && (fps <= 0 || fps >= refresh - 1))
        return;
    if (fps <= 0) return;
    // Counts from the previous due time, not from now, so one late wake-up does not delay every
    // later frame. At 60 fps the step is 16666 microseconds.
    nextFrame_ += std::chrono::microseconds(1000000 / fps);
    const Clock::time_point now = Clock::now();
    // After a long stall, start counting again instead of rushing to catch up.
    if (nextFrame_ < now - std::chrono::milliseconds(100)) nextFrame_ = now;
    std::this_thread::sleep_until(nextFrame_);
}

// Runs after the swap and before the pacing sleep, so the work time includes the first but not the
// second.
void WindowLoop::MeasureFrame() {
    using Seconds = std::chrono::duration<double>;
    const Clock::time_point now = Clock::now();
    if (!firstShown_) {
        firstShown_ = true;
        char line[96];
        std::snprintf(line, sizeof line, "FRAMES: first frame shown %.3f s after the process started", ProcessAge());
        engine::core::Log::Info(line);
    } else {
        stats_.Add(Seconds(now - frameBegan_).count(), Seconds(now - lastShown_).count());
    }
    lastShown_ = now;
    // Reset after logging, so a load is reported once, at the next swap. If two scenes load before
    // that swap, only the later index is logged.
    if (sceneToShow_ >= 0) {
        char line[96];
        std::snprintf(line, sizeof line, "FRAMES: scene %d shown %.3f s after its load began", sceneToShow_,
                      Seconds(now - engine::core::SceneManager::lastLoadStarted()).count());
        engine::core::Log::Info(line);
        sceneToShow_ = -1;
    }
    if (stats_.elapsed() >= 5.0) {
        engine::core::Log::Info("FRAMES: " + stats_.Summary());
        stats_.Clear();
    }
}

} // namespace engine::platform
