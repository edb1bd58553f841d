#pragma once

#include "engine/data/Json.h"

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine::core {
class Component;
}

namespace engine::data {

class ClassInfo;
struct EnumInfo;

/// A component of the file being loaded: the object's index in the file and the component's index on it.
struct ObjectSlot {
    int object = -1;
    int component = -1;
};

/// Answers whether a component is of the type a reference field wants.
using ComponentTest = bool (*)(const engine::core::Component& component);

/// What field readers ask the loader while they check a value, before any object of the file exists.
/// Every failing call has already reported its error (at the line of `at`, with the field's name in front).
class ReadContext {
public:
    virtual ~ReadContext() = default;

    /// Reports `message` at the line of `at`.
    virtual void Error(const Json& at, std::string_view message) = 0;
    /// The object `path` names, seen from the object that holds the field: "/House/Kitchen" from the top of
    /// the file (a prefab's own root in a prefab), "Kitchen/Door", "../Door" or "." from the holder.
    /// -1 when there is none.
    virtual int FindObject(const Json& at, std::string_view path) = 0;
    /// The component `reference` names: "path:Class" (the first Class on that object, which must pass
    /// `accepts`) or "path" (the object's first component that passes `accepts`). `wanted` names the
    /// wanted type in messages.
    virtual std::optional<ObjectSlot> FindComponent(const Json& at, std::string_view reference,
                                                    ComponentTest accepts, std::string_view wanted) = 0;
    /// The asset of C++ type `type` at `path`, through the resolver registered for that type; null when
    /// there is no resolver or it finds nothing.
    virtual std::shared_ptr<void> FindAsset(const Json& at, const std::type_info& type,
                                            std::string_view path) = 0;
    /// Names of an enum type; null when none were registered.
    virtual const EnumInfo* FindEnum(std::type_index type) = 0;
    /// A registered component class by name; null when unknown.
    virtual const ClassInfo* FindClass(std::string_view name) = 0;
};

} // namespace engine::data
