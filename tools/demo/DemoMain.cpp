// tarvix_demo: the renderer's sample room in a window (or offscreen), with the UI's sample panel over it.
//   tarvix_demo [--quality 0|1|2] [--size WxH] [--seconds S] [--screenshot FILE --at S] [--offscreen]

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/samples/DemoRoom.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/samples/DemoUiPanel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Returns the exit code 2 so that main can print the message and leave in a single return
// statement.
int Usage(const char* why) {
    std::fprintf(stderr,
                 "tarvix_demo: %s\nusage: tarvix_demo [--quality 0|1|2] [--size WxH] [--seconds S] "
                 "[--screenshot FILE --at S] [--offscreen]\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using engine::platform::WindowLoop;
    WindowLoop::Options options;
    options.window.title = "Tarvix renderer demo";
    // Zero means no time limit, since the frame loop tests the clock only when this is above zero.
    double seconds = 0.0;
    // Kept apart from the time itself because `--at 0` is a valid request that the number alone
    // could not show.
    bool atGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Null on the last argument, so a flag that lacks its value matches no branch below and
        // ends up reported as unknown.
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--offscreen") {
            options.window.offscreen = true;
        } else if (a == "--quality" && next) {
            const int q = std::atoi(argv[++i]);
            if (q < 0 || q > 2 || std::strlen(next) != 1) return Usage("--quality needs 0, 1 or 2");
            // Set while flags are still being read, so the level is in place before the window
            // opens and the scene is loaded.
            engine::core::Application::SetQualityLevel(q);
        } else if (a == "--size" && next) {
            // `800x600` fills both fields and gives 2; `800` alone gives 1 and is refused.
            if (std::sscanf(argv[++i], "%dx%d", &options.window.width, &options.window.height) != 2 ||
                options.window.width < 1 || options.window.height < 1)
                return Usage("--size needs WxH");
        } else if (a == "--seconds" && next) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--screenshot" && next) {
            options.screenshot = argv[++i];
        } else if (a == "--at" && next) {
            options.screenshotAt = std::atof(argv[++i]);
            atGiven = true;
        } else {
            return Usage(("unknown flag " + a).c_str());
        }
    }
    // Compares two booleans, so it fires when exactly one of the flags was given; both or neither
    // pass.
    if (!options.screenshot.empty() != atGiven) return Usage("--screenshot and --at only come together");
    // Runs for a picture step like a headless run (exact 1/60 s, no waiting), so the same flags give the same
    // picture, in a window or offscreen.
    options.fixedStep = options.window.offscreen || !options.screenshot.empty();

    engine::core::Application::SetTargetFrameRate(60);
    // Index 0 is the one LoadSceneNow is given below. The panel is added only once the room has
    // been built.
    engine::core::SceneManager::Register(0, "Demo", [](engine::core::Scene& scene) {
        if (!engine::render::DemoRoom::Build(scene)) return false;
        engine::ui::DemoUiPanel::AddTo(scene);
        return true;
    });
    std::string error;
    auto loop = WindowLoop::Open(options, error);
    if (!loop) {
        std::fprintf(stderr, "tarvix_demo: %s\n", error.c_str());
        return WindowLoop::kNoGlExitCode;
    }
    engine::platform::GameLoop::AddSystem(engine::platform::GameLoop::Phase::Input,
                                          [] { engine::input::Input::BeginFrame(); });
    engine::ui::EventSystem::Install();
    engine::ui::InstallCanvasLayer();
    engine::core::SceneManager::LoadSceneNow(0);
    // The exit checks follow EndFrame, so the frame that meets one is still completed. With the
    // fixed step, `--seconds 2` takes about 120 passes.
    while (loop->BeginFrame()) {
        engine::platform::GameLoop::Step(loop->frameDelta());
        loop->EndFrame();
        if (loop->screenshotDone()) break;
        if (seconds > 0.0 && engine::core::Time::time() >= seconds) break;
        if (engine::input::Input::GetKeyDown(engine::input::Key::Escape)) break;
    }
    // Read now, because the loop is gone after the reset below.
    const int code = loop->screenshotFailed() ? 1 : 0;
    // Scenes are shut down while the window loop still exists; keep this ahead of the reset.
    engine::core::SceneManager::Shutdown();
    loop.reset();
    return code;
}
