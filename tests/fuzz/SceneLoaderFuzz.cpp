// libFuzzer target of the scene loader: any bytes are a scene file. Built with -DTARVIX_FUZZ=ON under clang
// (tools/fuzz.sh). The loader must never crash, and a file it refuses must leave the scene empty.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/SceneLoader.h"
#include "tests/engine/data/DataFixtures.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::core::Log::SetStderrEnabled(false);
    data_fixtures::RegisterFixtures(engine::data::ComponentRegistry::Shared());
    // Prefab paths in inputs reach the test prefabs (good ones here, broken and cyclic ones under ../bad).
    engine::data::ContentPaths::SetContentRoot(TARVIX_SOURCE_DIR "/tests/engine/data/good");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::core::Scene scene(0, "fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::data::SceneLoad load = engine::data::SceneLoader::LoadText(text, "fuzz.scene.json", scene);
    if (!load.ok() && scene.objectCount() != 0) __builtin_trap();
    return 0;
}
