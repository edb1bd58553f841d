#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::data {

/// Finds content files (scenes, prefabs, item descriptions, UI layouts) by content path:
/// "prefabs/door.json" names content/prefabs/door.json under the content root.
///
/// The content root is looked for once, in this order, and the first folder that exists wins:
///   1. the folder given to SetContentRoot (tests, tools);
///   2. $TARVIX_CONTENT;
///   3. `content/` next to the executable, then `content/` in the executable's parent folder (a build folder
///      inside the source tree, or an unpacked release);
///   4. `content/` in the source tree the engine was built from (TARVIX_SOURCE_DIR).
class ContentPaths {
public:
    /// The content root; empty when none of the places above exists.
    static const std::filesystem::path& contentRoot();
    /// Uses `root` from now on (an empty path goes back to searching).
    static void SetContentRoot(const std::filesystem::path& root);
    /// The file a content path names: an absolute path as it is, otherwise root/path; nullopt when that is no
    /// regular file.
    static std::optional<std::filesystem::path> Resolve(std::string_view contentPath);
};

} // namespace engine::data
