/*
 * Connects scene loading with the content folder, the scene manager and the game loop. A content
 * path is resolved to a file, the loader fills the scene from it, and the errors go to the log. A
 * builder wraps that call for the scene manager, so loading the active scene again by its index,
 * as the F5 system does, reads the file again.
 */
#include "engine/data/SceneFiles.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"

namespace engine::data {

using engine::core::Log;

bool SceneFiles::LoadSceneFile(const std::string& contentPath, engine::core::Scene& scene) {
    const auto file = ContentPaths::Resolve(contentPath);
    if (!file) {
        const auto& root = ContentPaths::contentRoot();
        Log::Error("DATA: no scene file " + contentPath +
                   (root.empty() ? std::string(" (no content folder)") : " in " + root.string()));
        return false;
    }
    const SceneLoad load = SceneLoader::Load(*file, scene);
    for (const std::string& error : load.errors)
        Log::Error("DATA: " + error);
    return load.ok();
}

engine::core::SceneManager::Builder SceneFiles::Builder(std::string contentPath) {
    // The lambda owns its copy of the path, so it can outlive the caller's string.
    return [contentPath = std::move(contentPath)](engine::core::Scene& scene) {
        return LoadSceneFile(contentPath, scene);
    };
}

int SceneFiles::EnableHotReload() {
    using engine::core::SceneManager;
    return engine::platform::GameLoop::AddSystem(engine::platform::GameLoop::Phase::Input, [] {
        if (!engine::core::Application::isDevelopment()) return;
        if (!engine::input::Input::GetKeyDown(engine::input::Key::F5)) return;
        engine::core::Scene* active = SceneManager::activeScene();
        // Without an active scene there is no build index to load again.
        if (!active) return;
        Log::Info("DATA: reloading scene " + std::to_string(active->buildIndex()) + " from its files");
        SceneManager::LoadScene(active->buildIndex());
    });
}

} // namespace engine::data
