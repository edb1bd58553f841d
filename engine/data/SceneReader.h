#pragma once

// Private to the scene loader: reads a scene document into a SceneSpec, expanding prefabs, and checks every
// value before anything is created.

#include "engine/data/ReadContext.h"
#include "engine/data/SceneSpec.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::data {

class ComponentRegistry;
class JsonDocument;

class SceneReader final : public ReadContext {
public:
    /// Most objects one file may make, prefabs included.
    static constexpr int kMaxObjects = 100000;
    /// Deepest nesting of objects (children of children ...).
    static constexpr int kMaxObjectDepth = 100;
    /// Deepest chain of prefabs inside prefabs.
    static constexpr int kMaxPrefabDepth = 32;
    /// Errors reported before the reader gives up.
    static constexpr size_t kMaxErrors = 100;

    SceneReader(const ComponentRegistry& registry, std::vector<std::string>& errors);
    ~SceneReader() override;

    /// Reads the objects of `scene` (a list), expands prefabs and checks every field value. Returns false
    /// when anything was wrong (every problem is in the error list).
    bool Read(const JsonDocument& scene, SceneSpec& out);

    void Error(const Json& at, std::string_view message) override;
    int FindObject(const Json& at, std::string_view path) override;
    std::optional<ObjectSlot> FindComponent(const Json& at, std::string_view reference, ComponentTest accepts,
                                            std::string_view wanted) override;
    std::shared_ptr<void> FindAsset(const Json& at, const std::type_info& type,
                                    std::string_view path) override;
    const EnumInfo* FindEnum(std::type_index type) override;
    const ClassInfo* FindClass(std::string_view name) override;

private:
    struct PrefabUse {
        std::string key;
        std::string contentPath;
    };

    void Report(const JsonDocument& doc, const Json& at, std::string_view message);
    int NewObject(int parent, const JsonDocument& doc, const Json& at);
    int ReadObject(const Json& object, const JsonDocument& doc, int parent, int scope, int depth);
    int ExpandPrefab(const Json& reference, const JsonDocument& doc, int parent, int depth);
    const JsonDocument* LoadPrefab(const std::filesystem::path& file, const std::string& key);
    void ReadProperties(int index, const Json& object, const JsonDocument& doc);
    void ReadTransform(int index, const Json& transform, const JsonDocument& doc);
    void ReadMesh(int index, const Json& mesh, const JsonDocument& doc);
    void ReadComponent(int index, const Json& component, const JsonDocument& doc, int scope);
    void ApplyOverrides(int index, const Json& overrides, const JsonDocument& doc, int scope);
    void SetFieldValue(ComponentSpec& component, const std::string& key, const Json& value,
                       const JsonDocument& doc, int scope);
    void CheckFields();
    /// The object `path` names from `holder`, with "/" naming `scope`; -1 and the reason in `why`.
    int Walk(std::string_view path, int holder, int scope, std::string& why) const;
    std::string Describe(int object) const;

    const ComponentRegistry& registry_;
    std::vector<std::string>& errors_;
    SceneSpec* spec_ = nullptr;
    std::map<std::string, std::unique_ptr<JsonDocument>> prefabs_;
    std::vector<PrefabUse> prefabStack_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    // Where the value being checked sits, for messages and relative paths.
    const JsonDocument* doc_ = nullptr;
    std::string label_;
    int holder_ = -1;
    int scope_ = kSceneScope;
    bool full_ = false;
};

} // namespace engine::data
