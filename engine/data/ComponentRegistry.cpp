/*
 * Holds lookup tables from class names and C++ types to class descriptions, enum names, asset
 * resolvers and geometry factories, and repoints references after an object tree is copied.
 * classes_ owns the accepted ClassInfo objects, and byType_ only borrows pointers to them.
 * Shared() registers the engine classes and installs the instantiate hook before it first returns;
 * the hook leads back to RemapReferences, which uses the same class descriptions to find the
 * fields to change.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/ReferenceMap.h"

#include <typeinfo>

namespace engine::data {

using engine::core::Component;
using engine::core::GameObject;

namespace {

// Keeps what follows the last "::" and drops leading spaces, so "engine::ui::Text" gives "Text"
// and " Slider" gives "Slider".
std::string WithoutNamespaces(std::string_view qualified) {
    const size_t cut = qualified.rfind("::");
    std::string_view name = cut == std::string_view::npos ? qualified : qualified.substr(cut + 2);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    return std::string(name);
}

void RemapTree(GameObject& copy, const ReferenceMap& map, const ComponentRegistry& registry) {
    for (const auto& component : copy.components()) {
        // typeid on a reference to a polymorphic object yields its derived class, which is the key
        // byType_ uses.
        const Component& c = *component;
        const ClassInfo* info = registry.Find(std::type_index(typeid(c)));
        // An unregistered class has no field list to walk, so its references stay as they were
        // copied.
        if (!info) continue;
        for (const FieldInfo& field : info->fields())
            if (field.remap) field.remap(*component, map);
    }
    for (engine::core::Transform* child : copy.transform().children())
        RemapTree(child->gameObject(), map, registry);
}

} // namespace

ComponentRegistry& ComponentRegistry::Shared() {
    // The outer static runs the lambda once. The inner registry has static storage, which lets the
    // hook below use it without a capture.
    static ComponentRegistry& shared = []() -> ComponentRegistry& {
        static ComponentRegistry registry;
        RegisterEngineComponents(registry);
        engine::core::SceneManager::SetInstantiateHook(
            [](const GameObject& original, GameObject& copy) { registry.RemapReferences(original, copy); });
        return registry;
    }();
    return shared;
}

// A new name gets a new entry, the same class under the same name gets its old entry emptied, and
// a different class under a taken name gets a detached entry.
ClassInfo& ComponentRegistry::AddClass(std::string_view qualifiedName, std::type_index type,
                                       Component& (*add)(GameObject&), std::unique_ptr<Component> (*make)()) {
    std::string name = WithoutNamespaces(qualifiedName);
    auto it = classes_.find(name);
    if (it != classes_.end()) {
        if (it->second->type() == type) {
            // Emptied in place rather than replaced, so the pointer in byType_ and those handed
            // out by Find stay valid.
            it->second->Clear();
            return *it->second;
        }
        engine::core::Log::Error("DATA: two component classes are named " + name + "; keeping the first");
        // The caller still needs a ClassInfo to write into. This one enters neither table, so Find
        // cannot return it, and it lives only until the next refusal replaces it.
        refused_ = std::make_unique<ClassInfo>(name, type, add, make);
        return *refused_;
    }
    auto info = std::make_unique<ClassInfo>(name, type, add, make);
    // Taken before the move below; the object itself stays put on the heap while its owner
    // changes.
    ClassInfo& ref = *info;
    classes_.emplace(std::move(name), std::move(info));
    // If one type is registered under two names, both names stay findable but lookup by type gives
    // the newest entry.
    byType_[type] = &ref;
    return ref;
}

const ClassInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

const ClassInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::classNames() const {
    std::vector<std::string> names;
    names.reserve(classes_.size());
    for (const auto& [name, info] : classes_)
        names.push_back(name);
    return names;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const AssetResolver* ComponentRegistry::FindAssetResolver(std::type_index type) const {
    auto it = assets_.find(type);
    return it == assets_.end() ? nullptr : &it->second;
}

// A second factory for the same type replaces the first.
void ComponentRegistry::SetGeometryFactory(std::string type, GeometryFactory factory) {
    geometry_[std::move(type)] = std::move(factory);
}

const GeometryFactory* ComponentRegistry::FindGeometryFactory(std::string_view type) const {
    auto it = geometry_.find(type);
    return it == geometry_.end() ? nullptr : &it->second;
}

void ComponentRegistry::RemapReferences(const GameObject& original, GameObject& copy) const {
    const ReferenceMap map = ReferenceMap::Between(original, copy);
    RemapTree(copy, map, *this);
}

} // namespace engine::data
