#pragma once

#include "engine/core/SceneManager.h"

#include <string>

namespace engine::data {

/// Scenes built from content files, and their reload while the game runs.
class SceneFiles {
public:
    /// Loads the content file `contentPath` ("house.scene.json") into `scene`, logging each error as
    /// "DATA: file:line: what is wrong"; false (and the scene untouched) when the file is refused.
    static bool LoadSceneFile(const std::string& contentPath, engine::core::Scene& scene);
    /// A SceneManager builder that reads `contentPath` afresh every time the scene loads.
    static engine::core::SceneManager::Builder Builder(std::string contentPath);
    /// In development runs (--dev), F5 reloads the active scene from disk at the end of the frame; a file
    /// that is refused leaves the running scene as it is. Adds a system to the game loop's input phase
    /// (after what the input phase already runs) and returns its id for GameLoop::RemoveSystem.
    static int EnableHotReload();
};

} // namespace engine::data
