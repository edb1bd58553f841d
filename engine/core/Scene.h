#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {

/// One loaded scene: owns its game objects and keeps the ordered list of root transforms.
/// Enumeration order everywhere is the order of the roots, depth first, components in their order.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Index in the build (0 menu, 1 house); -1 for the scene of objects that survive loads.
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    /// Creates an object under `parent` (nullptr: a new root at the end). Objects created while the scene
    /// is loading wake when the load completes; later ones wake as their components are added.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Number of objects owned (destroyed ones count until the end of their frame).
    size_t objectCount() const { return objects_.size(); }
    const std::vector<Transform*>& roots() const { return roots_; }
    bool isLoading() const { return loading_; }

    /// Calls `visit` on every object in scene order (depth first). Return false from it to skip the
    /// object's subtree.
    void ForEachObject(const std::function<bool(GameObject&)>& visit) const;
    /// First object with this name in scene order, inactive ones included.
    GameObject* FindObject(const std::string& name) const;

    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const;
    /// Every component in scene order; the hot loops of the frame use this with a reused vector.
    void CollectComponents(std::vector<Component*>& out, bool includeInactive) const;

private:
    friend class Transform;
    friend class GameObject;
    friend class SceneManager;

    void AddRoot(Transform& t) { roots_.push_back(&t); }
    void RemoveRoot(Transform& t);
    std::vector<Transform*>& mutableRoots() { return roots_; }
    /// Moves ownership of `root` and its descendants into `other` (a parent from another scene, or the
    /// scene of objects that survive loads).
    void MoveObjectTree(GameObject& root, Scene& other);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    /// Frees an object and its descendants (their hooks must have run already).
    void Free(GameObject& object);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    bool loading_ = false;
};

namespace detail {
template <class T>
void CollectFromTree(const Transform& t, std::vector<T*>& out, bool includeInactive) {
    const GameObject& go = t.gameObject();
    if (!includeInactive && !go.activeSelf()) return;
    go.GetComponents<T>(out);
    for (const Transform* child : t.children()) CollectFromTree(*child, out, includeInactive);
}
} // namespace detail

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const Transform* root : roots_) detail::CollectFromTree(*root, out, includeInactive);
}

} // namespace engine::core
