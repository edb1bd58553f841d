#include "game/core/HouseScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameStateListener.h"
#include "game/core/HouseBuild.h"
#include "game/core/house/HouseStructure.h"
#include "game/inventory/InventoryHudBuilder.h"
#include "game/monster/MonsterBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "game/story/CutSceneBuilder.h"
#include "game/puzzles/PuzzlesBuilder.h"
#include "game/story/StoryHudBuilder.h"
#include "game/ui/UiKit.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace scripts::general {

std::string HouseLayoutPath() {
    if (const char* content = std::getenv("TARVIX_CONTENT")) return std::string(content) + "/house/layout.json";
    return std::string(TARVIX_SOURCE_DIR) + "/content/house/layout.json";
}

bool BuildHouseScene(engine::core::Scene& scene) {
    const std::string path = HouseLayoutPath();
    std::ifstream in(path);
    if (!in) {
        engine::core::Log::Error("HOUSE: cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json layout = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!layout.is_object()) {
        engine::core::Log::Error("HOUSE: " + path + " is not a JSON object");
        return false;
    }
    auto& world = scene.CreateObject("House");
    auto& canvas = ui::UiKit::Canvas(scene.CreateObject("Canvas"));
    HouseBuild build{scene, layout, world, canvas};
    // Each subsystem adds its part here, in this order; the intro layout must stay the last game-state
    // listener (the story layers come last).
    BuildStructure(build);
    player::BuildPlayer(build);
    objects::BuildPuzzles(build);
    vesk::BuildMonster(build);
    objects::BuildInventoryHud(build);
    history::BuildCutScenes(build);
    history::BuildStoryHud(build);
    objects::WirePuzzles(build);
    // The bootstrap starts last, once the player has taken his lives and pose: its first state change may
    // run straight on to waking up (the intro already shown).
    scene.CreateObject("GameStateListener").AddComponent<GameStateListener>();
    return true;
}

} // namespace scripts::general
