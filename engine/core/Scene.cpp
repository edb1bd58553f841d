/*
 * Stores a scene's objects in two structures that must agree: objects_ owns every object in a flat
 * list, while roots_ and the transforms' child lists give the order in which walks visit them.
 * Creating, moving and freeing an object therefore touch ownership and hierarchy in separate
 * steps.
 */
#include "engine/core/Scene.h"

#include "engine/core/Lifecycle.h"

#include <algorithm>

namespace engine::core {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    // Hooks first (roots in order, depth first), then free, so OnDestroy may still look at siblings.
    const auto roots = roots_;
    // Loops over a copy because a hook that creates an object appends to roots_, which could
    // invalidate the iteration.
    for (Transform* root : roots) Lifecycle::RetireTree(root->gameObject());
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& go = *object;
    go.scene_ = this;
    objects_.push_back(std::move(object));
    // Every object starts as a root, and SetParent then places it under its parent. The returned
    // reference survives growth of objects_, which holds pointers.
    roots_.push_back(&go.transform());
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void Scene::RemoveRoot(Transform& t) {
    auto it = std::find(roots_.begin(), roots_.end(), &t);
    if (it != roots_.end()) roots_.erase(it);
}

// Walks the live lists, so visit must not add, remove or reparent objects.
void Scene::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    const std::function<void(Transform&)> walk = [&](Transform& t) {
        if (!visit(t.gameObject())) return;
        for (Transform* child : t.children()) walk(*child);
    };
    for (Transform* root : roots_) walk(*root);
}

GameObject* Scene::FindObject(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& go) {
        if (!found && go.GetName() == name) found = &go;
        // Returning false only skips a subtree; later siblings and roots are still visited, so the
        // test on found keeps the first match.
        return found == nullptr;
    });
    return found;
}

namespace {
void CollectTree(const Transform& t, std::vector<Component*>& out, bool includeInactive) {
    const GameObject& go = t.gameObject();
    // An inactive object hides its whole subtree, even children that are active themselves.
    if (!includeInactive && !go.activeSelf()) return;
    for (const auto& c : go.components()) out.push_back(c.get());
    for (const Transform* child : t.children()) CollectTree(*child, out, includeInactive);
}
} // namespace

void Scene::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    for (const Transform* root : roots_) CollectTree(*root, out, includeInactive);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

// Transfers ownership only; the root lists of both scenes are left to the caller.
void Scene::MoveObjectTree(GameObject& root, Scene& other) {
    if (&other == this) return;
    if (auto owned = Release(root)) other.Adopt(std::move(owned));
    for (Transform* child : root.transform().children()) MoveObjectTree(child->gameObject(), other);
}

// Each recursive call removes the child from t.children_, which is what ends the loop. The object
// is unlinked from its parent or the roots before its memory goes, so no list keeps a dangling
// pointer.
void Scene::Free(GameObject& object) {
    Transform& t = object.transform();
    // Children first, from the last, so sibling lists shrink from the end.
    while (!t.children_.empty()) Free(t.children_.back()->gameObject());
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent_ = nullptr;
    } else {
        RemoveRoot(t);
    }
    Release(object).reset();
}

} // namespace engine::core
