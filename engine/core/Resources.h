#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine::core {

/// Finds asset files by resource path: "sounds/door_open" names assets/sounds/door_open.* under the assets
/// root.
///
/// The assets root is looked for once, in this order, and the first folder that exists wins:
///   1. the folder given to SetAssetsRoot (tests, tools);
///   2. $TARVIX_ASSETS;
///   3. `assets/` next to the executable, then `assets/` in the executable's parent folder (a build folder
///      inside the source tree, or an unpacked release);
///   4. `assets/` in the source tree the engine was built from (TARVIX_SOURCE_DIR).
class Resources {
public:
    /// The assets root; empty when none of the places above exists.
    static const std::filesystem::path& assetsRoot();
    /// Uses `root` from now on (an empty path goes back to searching).
    static void SetAssetsRoot(const std::filesystem::path& root);

    /// The file a resource path names: an absolute path or one with an existing extension is taken as it is;
    /// otherwise root/path plus each of `extensions` (with their dots, ".wav") in order, the first regular
    /// file found. nullopt when there is none.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                        std::initializer_list<std::string_view> extensions);
};

} // namespace engine::core
