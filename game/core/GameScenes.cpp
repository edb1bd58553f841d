#include "game/core/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/GameStateListener.h"
#include "game/ui/MenuScene.h"

namespace scripts::general {

void RegisterGameScenes() {
    using engine::core::Scene;
    using engine::core::SceneManager;
    SceneManager::Register(0, "Menu", ui::menu::BuildMenuScene);
    SceneManager::Register(1, "House", [](Scene& scene) {
        scene.CreateObject("GameStateListener").AddComponent<GameStateListener>();
        return true;
    });
}

} // namespace scripts::general
