/*
 * Runs the scene loader over the JSON files of two folders, so a new case needs only a new file. A
 * file in bad/ must carry its expected message on its first line, be refused with it and leave the
 * scene empty; a file in good/ must load without errors and create at least one object. Each test
 * points the shared content root at the folder it reads, and TearDown resets it.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/SceneLoader.h"
#include "tests/engine/data/DataFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::data::ComponentRegistry;
using engine::data::ContentPaths;
using engine::data::SceneLoad;
using engine::data::SceneLoader;
namespace fs = std::filesystem;

namespace {

const fs::path kDataDir = fs::path(TARVIX_SOURCE_DIR) / "tests/engine/data";

// Sorted because directory_iterator gives the entries in no fixed order; subfolders are not
// entered.
std::vector<fs::path> SceneFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

/// The file's first line: "// expect: file:line: message".
std::string Expectation(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    const std::string marker = "// expect: ";
    // With position 0, rfind matches only at the start: "// expect: a.json:3: text" gives
    // "a.json:3: text". A line without the marker gives an empty string, which the test treats as
    // a failure.
    return first.rfind(marker, 0) == 0 ? first.substr(marker.size()) : std::string();
}

class SceneFileCorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::core::SceneManager::Shutdown();
        data_fixtures::RegisterFixtures(ComponentRegistry::Shared());
    }
    void TearDown() override { ContentPaths::SetContentRoot({}); }
};

TEST_F(SceneFileCorpusTest, EveryBadFileIsRefusedWithItsMessage) {
    ContentPaths::SetContentRoot(kDataDir / "bad");
    const auto files = SceneFiles(kDataDir / "bad");
    // With an empty folder the loop below would pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string expected = Expectation(file);
        ASSERT_FALSE(expected.empty()) << "the first line must be \"// expect: file:line: message\"";
        // Each file gets a new scene, so the count below sees only that file's objects.
        engine::core::Scene scene(7, "corpus");
        const SceneLoad load = SceneLoader::Load(file, scene);
        ASSERT_FALSE(load.ok());
        std::string all;
        for (const std::string& e : load.errors)
            all += e + "\n";
        EXPECT_THAT(all, ::testing::HasSubstr(expected));
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

TEST_F(SceneFileCorpusTest, EveryGoodFileLoads) {
    ContentPaths::SetContentRoot(kDataDir / "good");
    const auto files = SceneFiles(kDataDir / "good");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        engine::core::Scene scene(7, "corpus");
        const SceneLoad load = SceneLoader::Load(file, scene);
        std::string all;
        for (const std::string& e : load.errors)
            all += e + "\n";
        EXPECT_TRUE(load.ok()) << all;
        EXPECT_GT(scene.objectCount(), 0u);
    }
}

} // namespace
