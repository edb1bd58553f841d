/*
 * Checks how asset names turn into file paths and how the assets root is chosen. Each test gets a
 * fresh temporary folder as root, creates the small files it needs, and compares what Resolve
 * returns. The root and the environment variable are process-wide, so teardown puts both back
 * before the folder is deleted.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine::core {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("tarvix_resources_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "sounds");
        Resources::SetAssetsRoot(root_);
    }
    void TearDown() override {
        // Cleared before the root is reset, so that a later search cannot pick up the folder
        // deleted below.
        unsetenv("TARVIX_ASSETS");
        Resources::SetAssetsRoot({});
        fs::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // The parent folder must already exist.
    void Touch(const std::string& relative) { std::ofstream(root_ / relative) << "x"; }

    fs::path root_;
};

TEST_F(ResourcesTest, ExtensionsAreTriedInTheOrderGiven) {
    Touch("sounds/door.ogg");
    EXPECT_EQ(Resources::Resolve("sounds/door", {".wav", ".ogg"}), root_ / "sounds/door.ogg");
    // With both files present, only the order of the list decides which one wins.
    Touch("sounds/door.wav");
    EXPECT_EQ(Resources::Resolve("sounds/door", {".wav", ".ogg"}), root_ / "sounds/door.wav");
    EXPECT_EQ(Resources::Resolve("sounds/door", {".ogg", ".wav"}), root_ / "sounds/door.ogg");
}

TEST_F(ResourcesTest, PathsThatNameAFileDirectlyAreTakenAsTheyAre) {
    Touch("sounds/door.ogg");
    EXPECT_EQ(Resources::Resolve("sounds/door.ogg", {".wav"}), root_ / "sounds/door.ogg");
    const fs::path absolute = root_ / "sounds/door.ogg";
    EXPECT_EQ(Resources::Resolve(absolute.string(), {}), absolute);
    // A dotted name that is not a file still gets the extensions.
    Touch("sounds/door.old.wav");
    EXPECT_EQ(Resources::Resolve("sounds/door.old", {".wav"}), root_ / "sounds/door.old.wav");
}

TEST_F(ResourcesTest, NothingFoundIsNullopt) {
    fs::create_directories(root_ / "sounds/folder.wav");
    EXPECT_FALSE(Resources::Resolve("sounds/missing", {".wav"}));
    EXPECT_FALSE(Resources::Resolve("sounds/folder", {".wav"})) << "a folder is no file";
    EXPECT_FALSE(Resources::Resolve("", {".wav"}));
    EXPECT_FALSE(Resources::Resolve((root_ / "nope.wav").string(), {}));
}

TEST_F(ResourcesTest, SearchPrefersTheEnvironmentThenFallsBackToTheSourceTree) {
    setenv("TARVIX_ASSETS", root_.c_str(), 1);
    Resources::SetAssetsRoot({});
    EXPECT_EQ(Resources::assetsRoot(), root_);

    // Test binaries live in a build folder without assets, so the search ends in the source tree.
    Log::SetStderrEnabled(false);
    // This folder is never created, so the variable is set but leads nowhere.
    setenv("TARVIX_ASSETS", (root_ / "not_there").c_str(), 1);
    Resources::SetAssetsRoot({});
    EXPECT_EQ(Resources::assetsRoot(), fs::path(TARVIX_SOURCE_DIR) / "assets");
    Log::SetStderrEnabled(true);
}

} // namespace
} // namespace engine::core
