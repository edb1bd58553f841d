/*
 * Turns a scene file into live objects in two stages. The document is first read into a SceneSpec
 * without touching the scene, and an error there ends the load. Build then creates the objects,
 * their geometry and components, applies the field writes and switches the roots on, in that
 * order. Objects and components are known by their index in the spec throughout, and a Linker
 * turns those indexes into pointers.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Scene.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LinkContext.h"
#include "engine/data/SceneReader.h"
#include "engine/data/SceneSpec.h"

#include <exception>
#include <memory>

namespace engine::data {

using engine::core::Component;
using engine::core::GameObject;
using engine::core::Scene;

namespace {

/// The objects and components made for one file, by their index in it.
class Linker final : public LinkContext {
public:
    // One slot per object of the spec. Object pointers start null and are filled in as Build
    // creates them, and the component lists start empty.
    explicit Linker(size_t count) : objects_(count, nullptr), components_(count) {}
    GameObject* Object(int index) const override { return objects_.at(static_cast<size_t>(index)); }
    Component* ComponentAt(ObjectSlot slot) const override {
        return components_.at(static_cast<size_t>(slot.object)).at(static_cast<size_t>(slot.component));
    }
    std::vector<GameObject*>& objects() { return objects_; }
    std::vector<std::vector<Component*>>& components() { return components_; }

private:
    std::vector<GameObject*> objects_;
    std::vector<std::vector<Component*>> components_;
};

// Expects a spec that SceneReader accepted: its parent, root and write indexes are used as they
// stand, with no check or error report here.
void Build(const SceneSpec& spec, Scene& scene) {
    const size_t count = spec.objects.size();
    Linker link(count);
    auto& objects = link.objects();
    // Parents come before their children in the list, and siblings in their order.
    for (size_t i = 0; i < count; ++i) {
        const ObjectSpec& o = spec.objects[i];
        // The parent's pointer is already filled in because its index is smaller than the child's.
        engine::core::Transform* parent =
            o.parent >= 0 ? &objects[static_cast<size_t>(o.parent)]->transform() : nullptr;
        GameObject& go = scene.CreateObject(o.name, parent);
        // Roots stay asleep until every field is set; then switching them on wakes each tree in one pass.
        go.SetActive(parent ? o.active : false);
        go.SetTag(o.tag);
        go.SetLayer(o.layer);
        go.transform().SetLocalPosition(o.position);
        go.transform().SetLocalEulerAngles(o.rotation);
        go.transform().SetLocalScale(o.scale);
        objects[i] = &go;
    }
    for (size_t i = 0; i < count; ++i)
        if (spec.objects[i].geometry) spec.objects[i].geometry(*objects[i]);
    // Disabled components are added too, so a component's position in the link equals its position
    // in the spec. A write for object 3, component 1 relies on that.
    for (size_t i = 0; i < count; ++i)
        for (const ComponentSpec& c : spec.objects[i].components) {
            Component& component = c.info->AddTo(*objects[i]);
            if (!c.enabled) component.SetEnabled(false);
            link.components()[i].push_back(&component);
        }
    // Writes wait until every component exists, so a field of the first object can refer to a
    // component of the last.
    for (const FieldWrite& write : spec.writes)
        write.apply(*link.ComponentAt(ObjectSlot{write.object, write.component}), link);
    for (int root : spec.roots)
        objects[static_cast<size_t>(root)]->SetActive(spec.objects[static_cast<size_t>(root)].active);
}

// Owns the document until Build is done, and the local reader keeps the prefab documents it loaded
// for as long.
SceneLoad LoadDocument(std::unique_ptr<JsonDocument> doc, SceneLoad result, Scene& scene,
                       const ComponentRegistry& registry) {
    // A null document is not reported here; the call that made it was given the same error list.
    if (!doc) return result;
    SceneSpec spec;
    SceneReader reader(registry, result.errors);
    if (!reader.Read(*doc, spec)) return result;
    Build(spec, scene);
    return result;
}

} // namespace

SceneLoad SceneLoader::Load(const std::filesystem::path& path, Scene& scene,
                            const ComponentRegistry& registry) {
    SceneLoad result;
    const std::string fileName = path.string();
    // A standard exception becomes an error line, which makes ok() false for the caller.
    try {
        auto doc = JsonDocument::Load(path, fileName, result.errors);
        return LoadDocument(std::move(doc), std::move(result), scene, registry);
    } catch (const std::exception& e) {
        result.errors.push_back(fileName + ": cannot be loaded: " + e.what());
        return result;
    }
}

SceneLoad SceneLoader::LoadText(std::string_view text, const std::string& fileName, Scene& scene,
                                const ComponentRegistry& registry) {
    SceneLoad result;
    try {
        auto doc = JsonDocument::Parse(text, fileName, result.errors);
        return LoadDocument(std::move(doc), std::move(result), scene, registry);
    } catch (const std::exception& e) {
        result.errors.push_back(fileName + ": cannot be loaded: " + e.what());
        return result;
    }
}

} // namespace engine::data
