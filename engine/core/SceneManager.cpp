/*
 * Drives scenes and component hooks from one process-wide state: an active scene that loads
 * replace, and a persistent one that outlives them. During a frame, destruction and scene loads
 * are only queued, which keeps the raw component pointers gathered for the update passes valid.
 * The end of the frame then runs waiting routines, destroys the queued objects and components, and
 * performs the last requested load, in that order.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <map>
#include <optional>

namespace engine::core {
namespace {

struct Registration {
    std::string name;
    SceneManager::Builder builder;
};

struct State {
    std::map<int, Registration> registry;
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    std::unique_ptr<Scene> active;
    std::optional<int> pendingLoad;
    std::chrono::steady_clock::time_point loadStarted{};
    // Held as Ref because an entry may already be gone when its turn comes, for example a child
    // freed along with its parent.
    std::vector<Ref<GameObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::map<int, std::function<void(int)>> loadedListeners;
    int nextListenerId = 1;
    std::vector<std::pair<Ref<Component>, std::function<void()>>> endOfFrame;
    std::vector<Component*> frameComponents; // reused every frame: the hot loop allocates nothing
    SceneManager::InstantiateHook instantiateHook;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void SceneManager::Register(int index, std::string name, Builder builder) {
    S().registry[index] = Registration{std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int index) { return S().registry.count(index) != 0; }

bool SceneManager::LoadScene(int index) {
    if (!IsRegistered(index)) {
        Log::Error("SCENE: no scene with index " + std::to_string(index));
        return false;
    }
    // A later request in the same frame replaces this one.
    S().pendingLoad = index;
    return true;
}

bool SceneManager::LoadSceneNow(int index) {
    State& s = S();
    auto it = s.registry.find(index);
    if (it == s.registry.end()) {
        Log::Error("SCENE: no scene with index " + std::to_string(index));
        return false;
    }
    s.loadStarted = std::chrono::steady_clock::now();
    auto fresh = std::make_unique<Scene>(index, it->second.name);
    fresh->loading_ = true;
    // The builder runs while the old scene is still active, so a failed build just drops the fresh
    // scene. Code in the builder that asks for activeScene() gets the old scene, not the one being
    // filled.
    const bool built = it->second.builder(*fresh);
    fresh->loading_ = false;
    if (!built) {
        Log::Error("SCENE: scene " + std::to_string(index) + " could not be built; staying in the current scene");
        return false;
    }
    // Leaving the old scene runs its OnDisable/OnDestroy hooks before the new one wakes.
    std::unique_ptr<Scene> old = std::move(s.active);
    // s.active is already null here, so hooks of the old scene see no active scene, and a
    // parentless object they create through the manager lands in the persistent scene.
    old.reset();
    s.active = std::move(fresh);
    // The roots are copied since waking objects may create new ones.
    const auto roots = s.active->roots();
    for (Transform* root : roots) Lifecycle::WakeTree(root->gameObject());
    // Iterating a copy lets a listener add or remove listeners. One removed during this loop is
    // still called this time, and one added waits for the next load.
    const auto listeners = s.loadedListeners;
    for (const auto& [id, listener] : listeners) listener(index);
    return true;
}

std::chrono::steady_clock::time_point SceneManager::lastLoadStarted() { return S().loadStarted; }

Scene* SceneManager::activeScene() { return S().active.get(); }
Scene& SceneManager::persistentScene() { return *S().persistent; }

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Climbs to the top first: passing a child moves its whole tree, parents included.
    GameObject& root = object.transform().root()->gameObject();
    Scene* from = root.scene();
    Scene& to = persistentScene();
    if (!from || from == &to) return;
    from->RemoveRoot(root.transform());
    from->MoveObjectTree(root, to);
    to.AddRoot(root.transform());
}

int SceneManager::AddLoadedListener(std::function<void(int)> listener) {
    // Ids keep counting up, even across Shutdown, so an old id cannot remove a newer listener.
    const int id = S().nextListenerId++;
    S().loadedListeners.emplace(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) { S().loadedListeners.erase(id); }

GameObject& SceneManager::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : activeScene();
    return (scene ? *scene : persistentScene()).CreateObject(std::move(name), parent);
}

// Marks the whole subtree at once, so a later Destroy on a descendant returns early and only the
// top object is queued.
void SceneManager::MarkTree(GameObject& go) {
    go.MarkDestroyRequested();
    for (const auto& c : go.components()) c->MarkDestroyRequested();
    for (Transform* child : go.transform().children()) MarkTree(child->gameObject());
}

void SceneManager::Destroy(GameObject& object) {
    if (object.IsDestroyRequested()) return;
    MarkTree(object);
    S().doomedObjects.emplace_back(&object);
}

void SceneManager::Destroy(Component& component) {
    if (component.IsDestroyRequested()) return;
    component.MarkDestroyRequested();
    S().doomedComponents.emplace_back(&component);
}

// Copies one object and recurses into its children, leaving out components and children already
// marked for destruction. Children keep their own active flag; only the top copy is forced
// inactive.
GameObject& SceneManager::CopyTree(const GameObject& original, Transform* parent, Scene& scene, bool asRoot) {
    GameObject& copy = scene.CreateObject(original.GetName(), parent);
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    // The copy's root stays asleep until the whole tree exists; then activation wakes it in one pass.
    copy.activeSelf_ = asRoot ? false : original.activeSelf();
    Transform& t = copy.transform();
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    for (const auto& c : original.components()) {
        if (c->IsDestroyRequested()) continue;
        std::unique_ptr<Component> clone = c->cloner_ ? c->cloner_(*c) : nullptr;
        if (!clone) {
            Log::Warning("SCENE: component " + c->ClassName() + " of " + original.GetName() +
                         " cannot be copied; the copy goes without it");
            continue;
        }
        // Passing the cloner on lets the copy itself be copied later.
        copy.AttachComponent(std::move(clone), c->cloner_);
    }
    for (const Transform* child : original.transform().children())
        if (!child->gameObject().IsDestroyRequested()) CopyTree(child->gameObject(), &t, scene, false);
    return copy;
}

// The order matters: the tree is built asleep, the hook adjusts it, the root is placed, and only
// then does SetActive wake it, so waking components see the finished copy. An inactive original
// gives a copy that stays asleep.
GameObject& SceneManager::Instantiate(const GameObject& original, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : activeScene();
    Scene& target = scene ? *scene : persistentScene();
    GameObject& copy = CopyTree(original, parent, target, true);
    if (S().instantiateHook) S().instantiateHook(original, copy);
    if (parent == nullptr) {
        // CopyTree copied local values, which mean something else without the original's parent.
        // With a plain parent at x = 10 and a local x of 1, the new root goes to 11; under a given
        // parent it would keep local 1.
        copy.transform().SetPosition(original.transform().position());
        copy.transform().SetRotation(original.transform().rotation());
    }
    copy.SetActive(original.activeSelf());
    return copy;
}

void SceneManager::SetInstantiateHook(InstantiateHook hook) { S().instantiateHook = std::move(hook); }

void SceneManager::CollectComponents(std::vector<Component*>& out, bool includeInactive) {
    persistentScene().CollectComponents(out, includeInactive);
    if (Scene* s = activeScene()) s->CollectComponents(out, includeInactive);
}

GameObject* SceneManager::FindObject(const std::string& name) {
    if (GameObject* go = persistentScene().FindObject(name)) return go;
    Scene* s = activeScene();
    return s ? s->FindObject(name) : nullptr;
}

// Runs in two passes over one snapshot, so all due Start calls come before the first Update.
// Components created during either pass are not in the list and wait for the next frame.
void SceneManager::RunUpdate() {
    State& s = S();
    auto& list = s.frameComponents;
    list.clear();
    CollectComponents(list, false);
    for (Component* c : list) {
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled() && !c->IsDestroyRequested()) {
            // Set before the call and kept when the component is disabled, so enabling it again
            // does not repeat Start.
            c->started_ = true;
            c->Start();
        }
    }
    // The conditions are tested again for each component because an earlier hook may have disabled
    // or destroyed it.
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled() && !c->IsDestroyRequested()) c->Update();
}

void SceneManager::RunLateUpdate() {
    State& s = S();
    auto& list = s.frameComponents;
    // Collected afresh to pick up changes made by Update. A component added there has not started
    // yet, so its first LateUpdate comes after its Start in the next frame.
    list.clear();
    CollectComponents(list, false);
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled() && !c->IsDestroyRequested()) c->LateUpdate();
}

void SceneManager::RunAtEndOfFrame(Component& host, std::function<void()> routine) {
    S().endOfFrame.emplace_back(Ref<Component>(&host), std::move(routine));
}

void SceneManager::EndFrame() {
    State& s = S();
    // These raw pointers would dangle once the destruction below begins.
    s.frameComponents.clear();
    // Taking the queue out first means a routine that queues another one defers it to the next
    // frame.
    auto routines = std::move(s.endOfFrame);
    s.endOfFrame.clear();
    for (auto& [host, routine] : routines)
        if (host.IsAlive() && host->isActiveAndEnabled()) routine();
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!s.doomedObjects.empty() || !s.doomedComponents.empty()) {
        // The same swap lets hooks append to the shared lists while the local ones are iterated;
        // the outer loop picks up the additions.
        auto components = std::move(s.doomedComponents);
        s.doomedComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            Lifecycle::Retire(*c);
            // Looked up after the hooks have run, since they may have changed the component list.
            auto& owned = c->gameObject().components_;
            for (auto it = owned.begin(); it != owned.end(); ++it)
                if (it->get() == c) {
                    owned.erase(it);
                    break;
                }
        }
        auto objects = std::move(s.doomedObjects);
        s.doomedObjects.clear();
        // All hooks run before anything in this batch is freed, so one doomed object's OnDestroy
        // can still reach another.
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) Lifecycle::RetireTree(*go);
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) go->scene()->Free(*go);
    }
    if (s.pendingLoad) {
        const int index = *s.pendingLoad;
        // Cleared before loading so that a LoadScene call made by a waking object or a listener is
        // kept for the next EndFrame.
        s.pendingLoad.reset();
        LoadSceneNow(index);
    }
}

void SceneManager::Shutdown() {
    State& s = S();
    s.pendingLoad.reset();
    s.doomedObjects.clear();
    s.doomedComponents.clear();
    s.frameComponents.clear();
    s.endOfFrame.clear();
    // The active scene goes first, while its hooks can still reach persistent objects.
    s.active.reset();
    // The replacement is in place before the old persistent scene is deleted, so persistentScene()
    // stays valid for the hooks that run then.
    s.persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    s.registry.clear();
    s.loadedListeners.clear();
}

} // namespace engine::core
