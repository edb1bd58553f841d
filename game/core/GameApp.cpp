/*
 * Takes the program from its command line to its exit code. Run checks the options, script and
 * trace first, then configures the engine, registers components and scenes, loads the first scene
 * and repeats frames until some condition ends the loop. Trace hooks go in before the first scene,
 * so its load and state changes are recorded. Unusable input returns before the loop, while a
 * finished run writes its end event from the live scene and only then takes the systems down.
 */
#include "game/core/GameApp.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/data/SceneFiles.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameComponents.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/BotOptions.h"
#include "game/core/GameScenes.h"
#include "game/core/GameScriptHost.h"
#include "game/core/GameStateManager.h"
#include "game/core/MenuStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryManager.h"
#include "game/monster/Vesk.h"
#include "game/player/Player.h"
#include "game/services/AdsService.h"
#include "game/story/HintsManager.h"
#include "game/services/NotificationScheduler.h"

#include <cstdio>
#include <memory>

namespace scripts::general {

using engine::core::Application;
using engine::core::Log;
using engine::core::Time;
using engine::core::Trace;
using engine::platform::GameLoop;

namespace {

// Frame time given to the loop when there is no window: at normal time scale 60 frames make about
// one second of game time, however fast the machine runs.
constexpr float kFixedStep = 1.0f / 60.0f;
/// A headless run with nothing to end it (no --frames, --seconds or --script) stops after this much game time.
constexpr double kDefaultHeadlessSeconds = 60.0;

// The clock, listener and observers capture nothing, so they stay valid after this function
// returns.
void InstallTraceEvents() {
    Trace& trace = Trace::Shared();
    trace.SetClock([] {
        return engine::core::TraceTime{Time::time(), Time::unscaledTime(), Time::frameCount()};
    });
    trace.InstallLogSink();
    engine::core::SceneManager::AddLoadedListener(
        [](int index) { Trace::Shared().Write("scene", {{"index", index}}); });
    // GameStateManager calls its observer before its listeners, so a change made inside a listener
    // is written after the change that caused it.
    GameStateManager::SetObserver(
        [](GameState s) { Trace::Shared().Write("state", {{"value", std::string(ToString(s))}}); });
    MenuStateManager::SetObserver(
        [](MenuState s) { Trace::Shared().Write("menu", {{"value", std::string(ToString(s))}}); });
}

// Reads live scene objects, so it must run before the scene is shut down. A missing player or
// monster is written as null, a missing inventory as an empty list.
void WriteEndEvent() {
    Trace::Fields fields;
    fields["state"] = std::string(ToString(GameStateManager::Current()));
    auto position = [](const glm::vec3& p) { return Trace::Fields::array({p.x, p.y, p.z}); };
    const auto* player = player::Player::get();
    fields["lives"] = player ? Trace::Fields(player->lives) : Trace::Fields(nullptr);
    Trace::Fields items = Trace::Fields::array();
    if (const auto* inventory = objects::InventoryManager::get())
        for (const auto* item : inventory->carried()) items.push_back(item->analyticName);
    fields["items"] = items;
    Trace::Fields milestones = Trace::Fields::array();
    history::hints::HintsManager::ForEachReached(
        [&](history::hints::HintsManager::Hint h) { milestones.push_back(std::string(history::hints::HintsManager::Name(h))); });
    fields["milestones"] = milestones;
    fields["player"] = player ? position(player->transform().position()) : Trace::Fields(nullptr);
    const auto* monster = engine::core::SceneManager::FindObjectOfType<vesk::Vesk>();
    // A monster still in the scene but already marked for destruction is reported as null too.
    fields["monster"] = monster && !monster->IsDestroyRequested() ? position(monster->transform().position())
                                                                  : Trace::Fields(nullptr);
    fields["frames"] = Time::frameCount();
    Trace::Shared().Write("end", fields);
}

} // namespace

int GameApp::Run(int argc, const char* const* argv) {
    const auto parsed = engine::platform::CommandLine::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return engine::platform::CommandLine::kUsageExitCode;
    }
    const engine::platform::Options& opt = parsed.options;
    if (opt.help) {
        std::printf("%s", engine::platform::CommandLine::HelpText().c_str());
        return 0;
    }
    if (opt.version) {
        std::printf("%s\n", engine::platform::CommandLine::VersionText().c_str());
        return 0;
    }

    // The script is read before the trace is opened, so a script with errors ends the run without
    // opening the trace.
    std::unique_ptr<engine::input::ScriptPlayer> script;
    if (!opt.script.empty()) {
        auto loaded = engine::input::Script::Load(opt.script);
        if (!loaded.ok()) {
            // The first bad line is the one to mend; the rest usually follow from it.
            std::fprintf(stderr, "%s\n", loaded.errors.front().c_str());
            return engine::platform::CommandLine::kUsageExitCode;
        }
        script = std::make_unique<engine::input::ScriptPlayer>(std::move(loaded.script));
    }

    if (!opt.trace.empty() && !Trace::Shared().Open(opt.trace)) {
        std::fprintf(stderr, "tarvix: cannot write the trace to %s\n", opt.trace.c_str());
        return engine::platform::CommandLine::kUsageExitCode;
    }
    // With the trace on standard output, log lines stay on stderr and reach the trace as events.
    InstallTraceEvents();

    Application::Configure({opt.mobile, opt.mobile, opt.dev, opt.headless, opt.dataDir.string()});
    // Seeded before the first scene is built, so that random choices made while building it
    // already follow the seed.
    engine::core::Random::InitState(opt.seed);
    engine::ui::RectTransform::SetCanvasSize({static_cast<float>(opt.width), static_cast<float>(opt.height)});
    engine::render::Screen::SetSize(opt.width, opt.height);
    engine::core::Prefs::Shared().Load(opt.dataDir);
    // Comes after the stored preferences are loaded, so that loading them can't replace the mode
    // given on the command line.
    if (opt.mode) SettingsManager::SetDifficulty(*opt.mode);
    // The stored graphics level holds from the first frame, whichever scene the run starts in.
    Application::SetQualityLevel(SettingsManager::GetGraphics());

    util::NotificationScheduler::Shared().Load();
    // The ads service and the reminders run on real time, also while the game's time stands still.
    GameLoop::AddSystem(GameLoop::Phase::AfterFrame, [] {
        util::AdsService::Shared().Tick(Time::unscaledTime());
        util::NotificationScheduler::Shared().Tick(Time::unscaledTime());
    });

    // Engine modules hook their frame steps in: UI events, physics sync and triggers, the navmesh bake
    // after each scene load. Audio starts with the first emitter or listener.
    engine::ui::EventSystem::Install();
    engine::physics::Physics::Install();
    engine::nav::NavMesh::Install();

    RegisterGameComponents();
    RegisterGameScenes();
    GameScriptHost host;
    engine::input::ScriptPlayer* player = script.get();
    // The order inside this step matters: the host lets go of the last frame's presses, the script
    // feeds its new events, and only then does Input begin its frame with both in place. The
    // lambda refers to host and script, which are locals of Run, so the loop must not step after
    // Run returns.
    GameLoop::AddSystem(GameLoop::Phase::Input, [&host, player] {
        host.BeginFrame();
        // Unscaled time keeps the script going when it has itself slowed or stopped the game's
        // time.
        if (player) player->Step(Time::unscaledTime(), host);
        engine::input::Input::BeginFrame();
    });
    // F5 in development runs rebuilds the current scene from its content files.
    engine::data::SceneFiles::EnableHotReload();

    // A window with its renderer; headless runs get one (offscreen, over EGL) only to draw a screenshot.
    std::unique_ptr<engine::platform::WindowLoop> window;
    if (!opt.headless || !opt.screenshot.empty()) {
        engine::platform::WindowLoop::Options windowOptions;
        windowOptions.window.width = opt.width;
        windowOptions.window.height = opt.height;
        windowOptions.window.offscreen = opt.headless;
        windowOptions.fixedStep = opt.headless;
        windowOptions.screenshot = opt.screenshot;
        windowOptions.screenshotAt = opt.screenshotAt;
        std::string error;
        window = engine::platform::WindowLoop::Open(windowOptions, error);
        if (!window) {
            std::fprintf(stderr, opt.headless ? "tarvix: --screenshot in a headless run draws through EGL, which failed: %s\n"
                                              : "tarvix: %s\n",
                         error.c_str());
            // An early return skips the teardown at the end of Run, so from here on each one
            // closes the trace itself.
            Trace::Shared().Close();
            return engine::platform::WindowLoop::kNoGlExitCode;
        }
        // The on-screen canvases draw over the 3D picture.
        engine::ui::InstallCanvasLayer();
    }

    // The scenes and the engine hooks must be in place by now, because the navmesh bake follows a
    // scene load. With no scene chosen this loads 0, the menu.
    if (!engine::core::SceneManager::LoadSceneNow(opt.scene.value_or(0))) {
        Trace::Shared().Close();
        return 1;
    }

    // The built-in player feeds its input before each frame, as the window's events would be.
    std::unique_ptr<bot::AutoplayBot> autoplay;
    if (opt.autoplay) {
        std::string botError;
        const auto botOptions = bot::BotOptions::FromEnvironment(botError);
        if (!botOptions) {
            std::fprintf(stderr, "%s\n", botError.c_str());
            Trace::Shared().Close();
            return engine::platform::CommandLine::kUsageExitCode;
        }
        autoplay = std::make_unique<bot::AutoplayBot>(*botOptions);
    }

    // Autoplay counts as a limit too, so a headless bot run isn't cut off at the default 60
    // seconds. A run with a window never gets that default.
    const bool limited = opt.frames || opt.seconds || script || opt.autoplay;
    while (!Application::quitRequested()) {
        // Tested before the step: with a limit of 3, the pass that sees a frame count of 3 leaves
        // without running another frame.
        if (opt.frames && Time::frameCount() >= *opt.frames) break;
        // This is game time, which the time scale stretches: at scale 0.5 a limit of 10 takes 20
        // unscaled seconds.
        if (opt.seconds && Time::time() >= *opt.seconds) break;
        if (opt.headless && !limited && Time::time() >= kDefaultHeadlessSeconds) break;
        if (script && script->failed()) break;
        // A finished script ends only a headless run, and only when nothing else sets its length:
        // a frame or time limit lets the game run on past the script, and the bot keeps playing.
        if (opt.headless && script && script->done() && !opt.frames && !opt.seconds && !autoplay) break;
        // The window goes first, so that its events and the bot's input are both in before the
        // step uses them.
        if (window && !window->BeginFrame()) break;
        if (autoplay) autoplay->Tick();
        GameLoop::Step(window ? window->frameDelta() : kFixedStep);
        engine::core::Prefs::Shared().Tick(Time::unscaledTime());
        if (window) {
            window->EndFrame();
            if (window->screenshotDone()) break;
        }
    }

    // Later checks win: a failed screenshot replaces the game's own code with 1, and a failed
    // script replaces either with its own code.
    int exitCode = Application::exitCode();
    if (window && window->screenshotFailed()) {
        std::fprintf(stderr, "tarvix: could not save the screenshot %s\n", opt.screenshot.c_str());
        exitCode = 1;
    }
    if (script && script->failed()) {
        std::fprintf(stderr, "%s\n", script->message().c_str());
        Log::Error(script->message());
        exitCode = script->exitCode();
    }
    WriteEndEvent();
    // The scene goes first, while the window, audio and tweens still exist, because components may
    // use them as they are destroyed; GameStateListener, for one, kills the tweens then. The trace
    // closes last, so events from the teardown can still reach it.
    engine::core::SceneManager::Shutdown();
    window.reset();
    engine::audio::AudioSystem::Shutdown();
    engine::tween::Tweens().KillAll(false);
    // Flushing after the scene is gone includes preferences changed while its objects were being
    // destroyed.
    engine::core::Prefs::Shared().Flush();
    Trace::Shared().Close();
    return exitCode;
}

} // namespace scripts::general
