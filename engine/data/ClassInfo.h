#pragma once

#include "engine/data/Event.h"
#include "engine/data/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine::core {
class Component;
class GameObject;
} // namespace engine::core

namespace engine::data {

class LinkContext;
class ReadContext;
class ReferenceMap;

/// Second pass of a field: writes the checked value into a new component once every object exists.
using FieldApply = std::function<void(engine::core::Component& component, const LinkContext& link)>;

/// One reflected data member of a component class.
struct FieldInfo {
    std::string name;
    /// The value's type in messages ("number", "list of vec3", "reference to Animator").
    std::string typeName;
    /// First pass: checks `value` (reporting through `context`) and returns in `apply` how to write it.
    std::function<bool(const Json& value, ReadContext& context, FieldApply& apply)> read;
    /// Points references that lead inside an Instantiate'd original at the copy; empty when the field
    /// holds no reference to scene objects.
    std::function<void(engine::core::Component& copy, const ReferenceMap& map)> remap;
};

/// One method of a component class that UI events may call by name.
struct MethodInfo {
    /// Makes the call once the target exists (the argument, if any, already checked).
    using MakeInvoker = std::function<Event::Invoker(const LinkContext& link)>;

    std::string name;
    /// The argument's type in messages; empty for a method without one.
    std::string argumentType;
    /// Checks the binding's argument (`argument` null when the binding gives none; `binding` is the entry,
    /// for messages) and returns how to make the call.
    std::function<bool(const Json& binding, const Json* argument, ReadContext& context, MakeInvoker& make)>
        bind;
    /// For a method with one parameter: the parameter's type, and a call that takes the value an event
    /// passes (a slider's new value) through `value`, which points at a value of that type.
    const std::type_info* parameter = nullptr;
    std::function<void(engine::core::Component& target, const void* value)> callWithValue;
};

/// Names of one enum type, as scene files write its values.
struct EnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, long long>> values;
};

/// A component class the loader can create by name: how to add it to an object, its fields and methods.
class ClassInfo {
public:
    ClassInfo(std::string name, std::type_index type,
              engine::core::Component& (*add)(engine::core::GameObject&),
              std::unique_ptr<engine::core::Component> (*make)());
    ~ClassInfo();
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    /// Name without namespaces, as files write it ("RectTransform").
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    /// Adds a new component of this class to `object`.
    engine::core::Component& AddTo(engine::core::GameObject& object) const { return add_(object); }
    /// A free-standing instance, made once, for type questions ("is this class an Animator?").
    const engine::core::Component& prototype() const;

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    /// Adds a field or method, replacing one of the same name.
    void SetField(FieldInfo field);
    void SetMethod(MethodInfo method);
    /// Forgets fields and methods (the class is being registered again).
    void Clear();

private:
    std::string name_;
    std::type_index type_;
    engine::core::Component& (*add_)(engine::core::GameObject&);
    std::unique_ptr<engine::core::Component> (*make_)();
    mutable std::unique_ptr<engine::core::Component> prototype_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

} // namespace engine::data
