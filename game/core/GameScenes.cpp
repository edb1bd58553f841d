#include "game/core/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/GameStateListener.h"
#include "game/ui/MenuStateListener.h"

namespace scripts::general {

void RegisterGameScenes() {
    using engine::core::Scene;
    using engine::core::SceneManager;
    SceneManager::Register(0, "Menu", [](Scene& scene) {
        scene.CreateObject("MenuStateListener").AddComponent<ui::menu::MenuStateListener>();
        return true;
    });
    SceneManager::Register(1, "House", [](Scene& scene) {
        scene.CreateObject("GameStateListener").AddComponent<GameStateListener>();
        return true;
    });
}

} // namespace scripts::general
