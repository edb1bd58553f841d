/*
 * Loads the house and the menu from their JSON files and checks that each comes up with its
 * listener and its first state. The content root and the component registration are in place
 * before any load.
 */
#include "game/core/GameComponents.h"

#include "engine/core/SceneManager.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/SceneFiles.h"
#include "game/core/GameStateListener.h"
#include "game/core/GameStateManager.h"
#include "game/core/MenuStateManager.h"
#include "game/ui/MenuStateListener.h"
#include "tests/game/GameFixture.h"

#include <filesystem>

using engine::core::SceneManager;
using engine::data::ContentPaths;
using engine::data::SceneFiles;
using namespace scripts::general;

namespace {

class GameComponentsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The root is built from a path compiled in as TARVIX_SOURCE_DIR, so the test reads the
        // scene files of the source tree.
        ContentPaths::SetContentRoot(std::filesystem::path(TARVIX_SOURCE_DIR) / "content");
        RegisterGameComponents();
        SceneManager::Register(0, "Menu", SceneFiles::Builder("menu.scene.json"));
        SceneManager::Register(1, "House", SceneFiles::Builder("house.scene.json"));
    }
    void TearDown() override {
        // The root is shared by the process and would otherwise carry over into later tests.
        ContentPaths::SetContentRoot({});
        GameFixture::TearDown();
    }
};

TEST_F(GameComponentsTest, SceneFilesStartTheMenuAndTheHouseLikeTheCodeDoes) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    const auto* house = SceneManager::FindObject("GameStateListener");
    ASSERT_NE(house, nullptr);
    EXPECT_NE(house->GetComponent<GameStateListener>(), nullptr);
    // The listener is on its object right after the load, but the state is read only after a frame
    // has run.
    Frames(1);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::FirstTalking));

    // Moving off Main first means that finding Main below shows the load has set it.
    MenuStateManager::UpdateState(MenuState::Loading);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    const auto* menu = SceneManager::FindObject("MenuStateListener");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->GetComponent<scripts::ui::menu::MenuStateListener>(), nullptr);
    Frames(1);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Menu));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Main));
}

} // namespace
