#pragma once

// Private to the scene loader: what a scene file describes, checked and ready to build.

#include "engine/data/ClassInfo.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::data {

class JsonDocument;

/// The scope for absolute paths written in the scene file itself: its list of root objects.
inline constexpr int kSceneScope = -1;

/// One field value as written (in the scene file or a prefab), kept until every object of the file is known.
struct FieldValue {
    const FieldInfo* field = nullptr;
    const Json* value = nullptr;
    const JsonDocument* doc = nullptr;
    /// Object that "/" names for this value: a prefab's root, or kSceneScope.
    int scope = kSceneScope;
};

struct ComponentSpec {
    const ClassInfo* info = nullptr; ///< null for an unknown class (already reported)
    bool enabled = true;
    std::vector<FieldValue> fields;
};

/// A checked field value: which component it goes to and how to write it.
struct FieldWrite {
    int object = 0;
    int component = 0;
    FieldApply apply;
};

struct ObjectSpec {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; ///< Euler degrees, z-x-y
    glm::vec3 scale{1.0f};
    int parent = -1;
    std::vector<int> children;
    std::vector<ComponentSpec> components;
    GeometryBuild geometry;
};

/// Everything a file describes, in creation order (parents before their children).
struct SceneSpec {
    std::vector<ObjectSpec> objects;
    std::vector<int> roots;
    std::vector<FieldWrite> writes;
};

} // namespace engine::data
