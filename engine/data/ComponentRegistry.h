#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/ClassInfo.h"
#include "engine/data/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::data {

/// Attaches primitive geometry to an object (second pass of a "mesh" entry).
using GeometryBuild = std::function<void(engine::core::GameObject& object)>;
/// Checks a "mesh" entry (the whole object, "type" included) and returns what builds it; on a bad entry it
/// writes what is wrong into `error` and returns an empty function.
using GeometryFactory = std::function<GeometryBuild(const Json& mesh, std::string& error)>;

/// Finds assets of one C++ type by path for asset fields; the kind names it in messages ("texture").
struct AssetResolver {
    std::string kind;
    std::function<std::shared_ptr<void>(const std::string& path)> resolve;
};

/// What scene files may name: component classes with their fields and methods, enum names, asset
/// resolvers per asset type and geometry factories per primitive type. Main thread only.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// The registry scene files are loaded with. Made on first use: the engine's own classes are registered
    /// and SceneManager::Instantiate gets the pass that remaps references inside a copied tree.
    static ComponentRegistry& Shared();

    /// Registers component class T under its name without namespaces ("engine::ui::Text" → "Text") and
    /// returns a builder for its fields and methods. Registering a class again starts its lists afresh; a
    /// second class with a name already taken is refused with an error (its builder then writes nowhere).
    template <class T> ClassBuilder<T> Add(std::string_view qualifiedName);
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    /// Every registered class name, sorted.
    std::vector<std::string> classNames() const;

    /// Names of enum E as files write them: {{"Menu", GameState::Menu}, ...}.
    template <class E> void Enum(const std::vector<std::pair<std::string, E>>& names);
    const EnumInfo* FindEnum(std::type_index type) const;

    /// How fields of type std::shared_ptr<T> (or T*) find their asset by path; `resolve` returns null when
    /// there is none. `kind` names the assets in messages ("texture").
    template <class T>
    void SetAssetResolver(std::string kind,
                          std::function<std::shared_ptr<T>(const std::string& path)> resolve);
    const AssetResolver* FindAssetResolver(std::type_index type) const;

    /// The factory for "mesh": {"type": `type`, ...} entries (the renderer registers "box", "plane", ...).
    void SetGeometryFactory(std::string type, GeometryFactory factory);
    const GeometryFactory* FindGeometryFactory(std::string_view type) const;

    /// After Instantiate: points every reflected reference of the copy that leads inside `original` at the
    /// matching part of `copy` (references to anything outside are kept).
    void RemapReferences(const engine::core::GameObject& original, engine::core::GameObject& copy) const;

private:
    ClassInfo& AddClass(std::string_view qualifiedName, std::type_index type,
                        engine::core::Component& (*add)(engine::core::GameObject&),
                        std::unique_ptr<engine::core::Component> (*make)());

    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
    std::unique_ptr<ClassInfo> refused_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::unordered_map<std::type_index, AssetResolver> assets_;
    std::map<std::string, GeometryFactory, std::less<>> geometry_;
};

template <class T> ClassBuilder<T> ComponentRegistry::Add(std::string_view qualifiedName) {
    static_assert(std::is_base_of_v<engine::core::Component, T>, "TARVIX_COMPONENT needs a component class");
    static_assert(std::is_default_constructible_v<T>,
                  "scene files make components with their default constructor");
    ClassInfo& info = AddClass(
        qualifiedName, typeid(T),
        [](engine::core::GameObject& object) -> engine::core::Component& { return object.AddComponent<T>(); },
        []() -> std::unique_ptr<engine::core::Component> { return std::make_unique<T>(); });
    return ClassBuilder<T>(info);
}

template <class E> void ComponentRegistry::Enum(const std::vector<std::pair<std::string, E>>& names) {
    static_assert(std::is_enum_v<E>, "Enum<E> needs an enum type");
    EnumInfo info;
    info.typeName = detail::ShortTypeName(typeid(E));
    for (const auto& [name, value] : names)
        info.values.emplace_back(name, static_cast<long long>(value));
    enums_[typeid(E)] = std::move(info);
}

template <class T>
void ComponentRegistry::SetAssetResolver(std::string kind,
                                         std::function<std::shared_ptr<T>(const std::string& path)> resolve) {
    assets_[typeid(std::remove_const_t<T>)] = AssetResolver{
        std::move(kind), [resolve = std::move(resolve)](const std::string& path) -> std::shared_ptr<void> {
            return std::const_pointer_cast<std::remove_const_t<T>>(resolve(path));
        }};
}

} // namespace engine::data
