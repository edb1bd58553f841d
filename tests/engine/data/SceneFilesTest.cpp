/*
 * Checks the reload of a scene file with F5 and the choice of the content folder. The fixture
 * writes a scene file to a temporary folder, builds scene 3 from it and steps the game loop by
 * hand; the test then rewrites the file, presses F5 and looks up objects by name to see which
 * version is running. Scene manager, loop, input and application hold shared state, so the fixture
 * resets them before and after each test.
 */
#include "engine/data/SceneFiles.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentPaths.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine::core;
using engine::data::ContentPaths;
using engine::data::SceneFiles;
using engine::input::Input;
using engine::input::Key;
using engine::platform::GameLoop;
namespace fs = std::filesystem;

namespace {

/// A content folder of its own with one scene file, scene 3 built from it, and a game loop with F5 reload.
class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        GameLoop::Reset();
        Input::Reset();
        Application::Reset();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("tarvix-scenefiles-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        ContentPaths::SetContentRoot(folder_);
        // The file and the content root must be in place before LoadSceneNow below, which builds
        // the scene from them.
        Write("[{\"name\": \"Before\"}]");
        GameLoop::AddSystem(GameLoop::Phase::Input, [] { Input::BeginFrame(); });
        SceneFiles::EnableHotReload();
        SceneManager::Register(3, "level", SceneFiles::Builder("level.scene.json"));
        ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    }
    void TearDown() override {
        SceneManager::Shutdown();
        GameLoop::Reset();
        Input::Reset();
        Application::Reset();
        ContentPaths::SetContentRoot({});
        fs::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next step reads the file.
    void Write(const std::string& text) { std::ofstream(folder_ / "level.scene.json") << text; }
    // Two steps make a whole key stroke, one frame with the key down and one with it up, so the
    // next call counts as a new press.
    static void PressF5() {
        Input::FeedKey(Key::F5, true);
        GameLoop::Step(1.0f / 60.0f);
        Input::FeedKey(Key::F5, false);
        GameLoop::Step(1.0f / 60.0f);
    }
    fs::path folder_;
};

TEST_F(SceneFilesTest, F5ReloadsTheSceneFromDiskInDevelopmentRunsOnly) {
    // The release pass must come first: it expects Before to survive, and the development pass
    // replaces it with After.
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        Application::Config config;
        config.development = development;
        Application::Configure(config);
        Write("[{\"name\": \"After\"}]");
        PressF5();
        EXPECT_EQ(SceneManager::FindObject("After") != nullptr, development);
        EXPECT_EQ(SceneManager::FindObject("Before") != nullptr, !development);
    }
    // A file broken while the game runs is refused; the running scene stays.
    Log::SetStderrEnabled(false);
    // The development setting of the last pass is still on, so this F5 does try to load the file.
    Write("[{\"name\": \"Broken\", \"components\": [{\"class\": \"NoSuchClass\"}]}]");
    PressF5();
    Log::SetStderrEnabled(true);
    EXPECT_NE(SceneManager::FindObject("After"), nullptr);
    EXPECT_EQ(SceneManager::FindObject("Broken"), nullptr);
}

TEST(ContentPathsTest, RootIsChosenInItsDocumentedOrder) {
    const fs::path folder = fs::temp_directory_path() / ("tarvix-content-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "a.json") << "[]";
    const char* oldEnv = std::getenv("TARVIX_CONTENT");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv; later on oldEnv
    // only tells whether the variable was set.
    const std::string saved = oldEnv ? oldEnv : "";

    ContentPaths::SetContentRoot({});
    ::setenv("TARVIX_CONTENT", folder.c_str(), 1);
    EXPECT_EQ(ContentPaths::contentRoot(), folder);
    EXPECT_EQ(ContentPaths::Resolve("a.json"), folder / "a.json");
    EXPECT_EQ(ContentPaths::Resolve("b.json"), std::nullopt);
    // An absolute path to an existing file comes back unchanged.
    EXPECT_EQ(ContentPaths::Resolve((folder / "a.json").string()), folder / "a.json");

    // A folder set in code wins over the environment.
    const fs::path source = fs::path(TARVIX_SOURCE_DIR) / "content";
    ContentPaths::SetContentRoot(source);
    EXPECT_EQ(ContentPaths::contentRoot(), source);

    // Without either, the tests' build folder has no content next to it: the source tree's is used.
    ContentPaths::SetContentRoot({});
    ::unsetenv("TARVIX_CONTENT");
    EXPECT_EQ(ContentPaths::contentRoot(), source);

    if (oldEnv) ::setenv("TARVIX_CONTENT", saved.c_str(), 1);
    ContentPaths::SetContentRoot({});
    fs::remove_all(folder);
}

} // namespace
