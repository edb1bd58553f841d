#pragma once

#include "engine/core/Scene.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {

/// Loads scenes by index, owns the loaded scene and the scene of objects that survive loads, runs the
/// component lifecycle of each frame and the end-of-frame destruction. Process-wide, main thread only.
class SceneManager {
public:
    /// Fills a fresh scene with its objects. Returns false (after logging why) when the scene cannot be
    /// built; the load is then refused and the old scene stays.
    using Builder = std::function<bool(Scene& scene)>;

    /// Registers how scene `index` is built (0 menu, 1 house).
    static void Register(int index, std::string name, Builder builder);
    static bool IsRegistered(int index);
    /// Asks for scene `index` to load at the end of this frame (after destruction). Returns false for an
    /// unknown index.
    static bool LoadScene(int index);
    /// Loads at once; for start-up and tests (never from inside a component hook).
    static bool LoadSceneNow(int index);
    /// The loaded scene, or nullptr before the first load.
    static Scene* activeScene();
    /// The scene of objects that survive loads (always exists).
    static Scene& persistentScene();
    /// Moves a root object (with its subtree) into the scene of objects that survive loads.
    static void DontDestroyOnLoad(GameObject& object);
    /// Called after every completed load with the new scene's index.
    static int AddLoadedListener(std::function<void(int index)> listener);
    static void RemoveLoadedListener(int id);
    /// Real time at which the latest load began (to time loads; the epoch before any).
    static std::chrono::steady_clock::time_point lastLoadStarted();

    /// Creates an object in the active scene (or the persistent scene before any load).
    static GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Requests destruction at the end of the frame (object with its subtree, or one component).
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    /// A copy of `original` (with its descendants and components) under `parent` (nullptr: a root of the
    /// active scene), woken if active. Components whose class cannot be copied are left out with a warning.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Runs inside Instantiate once the copy's tree exists and before it wakes, with the original and the copy;
    /// the scene-file module sets it to point references inside the original at the copy. One hook, kept
    /// across Shutdown.
    using InstantiateHook = std::function<void(const GameObject& original, GameObject& copy)>;
    static void SetInstantiateHook(InstantiateHook hook);

    /// Every component of the loaded scenes in enumeration order: the surviving objects first, then the
    /// active scene, depth first.
    static void CollectComponents(std::vector<Component*>& out, bool includeInactive);
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    /// First object with this name (inactive included), surviving objects first.
    static GameObject* FindObject(const std::string& name);

    /// Runs `routine` once at the end of this frame (before destruction), if `host` is then still alive and
    /// active, like a routine that waits for the end of the frame.
    static void RunAtEndOfFrame(Component& host, std::function<void()> routine);

    // Frame steps, called by the main loop in this order.
    /// Start for every enabled component that has not started, then Update.
    static void RunUpdate();
    static void RunLateUpdate();
    /// Destroys what was destroyed this frame, then performs a requested scene load.
    static void EndFrame();

    /// Destroys every scene and object (OnDestroy runs) and forgets the registrations; for shutdown and tests.
    static void Shutdown();

private:
    static void MarkTree(GameObject& object);
    static GameObject& CopyTree(const GameObject& original, Transform* parent, Scene& scene, bool asRoot);
};

template <class T>
void SceneManager::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    persistentScene().FindObjectsOfType(out, includeInactive);
    if (Scene* s = activeScene()) s->FindObjectsOfType(out, includeInactive);
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found.empty() ? nullptr : found.front();
}

} // namespace engine::core
