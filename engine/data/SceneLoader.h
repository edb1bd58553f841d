#pragma once

#include "engine/data/ComponentRegistry.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {
class Scene;
}

namespace engine::data {

/// The outcome of loading a scene file.
struct SceneLoad {
    /// Every problem found, "file:line: what is wrong", in the order found; empty when the objects were made.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Creates the objects a scene file describes. A file is checked whole before anything is created: with
/// any error it is refused and the scene is left as it was. Bad input of any kind (malformed JSON, invalid
/// UTF-8, unknown classes or fields, wrong types, missing references, prefab cycles, deep nesting, huge
/// numbers) is reported, never crashes.
///
/// The file is a JSON list of objects (comments allowed); content/README.md describes the format.
/// References resolve after every object of the file exists, so they may point forwards.
class SceneLoader {
public:
    /// Reads the file at `path` (as given; messages name it so) and adds its objects to `scene` as new roots
    /// after the ones it has. Objects wake as the scene does: at the end of the load for a scene that is
    /// loading (a SceneManager builder), at once, with every field set, for a running one.
    static SceneLoad Load(const std::filesystem::path& path, engine::core::Scene& scene,
                          const ComponentRegistry& registry = ComponentRegistry::Shared());
    /// Same for a file's text; `fileName` names it in messages.
    static SceneLoad LoadText(std::string_view text, const std::string& fileName, engine::core::Scene& scene,
                              const ComponentRegistry& registry = ComponentRegistry::Shared());
};

} // namespace engine::data
