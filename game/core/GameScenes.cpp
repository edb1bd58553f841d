/*
 * Binds each scene number to its build function; GameApp loads by these numbers, so this must run
 * before the first load.
 */
#include "game/core/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/core/HouseScene.h"
#include "game/ui/MenuScene.h"

namespace scripts::general {

void RegisterGameScenes() {
    using engine::core::Scene;
    using engine::core::SceneManager;
    SceneManager::Register(0, "Menu", ui::menu::BuildMenuScene);
    SceneManager::Register(1, "House", BuildHouseScene);
}

} // namespace scripts::general
