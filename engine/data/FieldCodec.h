#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/ClassInfo.h"
#include "engine/data/Event.h"
#include "engine/data/Json.h"
#include "engine/data/LinkContext.h"
#include "engine/data/ReadContext.h"
#include "engine/data/ReferenceMap.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiMethodRegistry.h"

#include <glm/glm.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine::data {

/// Second pass of one value: writes what the first pass checked into `value`.
template <class V> using ValueApply = std::function<void(V& value, const LinkContext& link)>;

namespace detail {

/// A C++ type's name without namespaces, for messages ("Animator").
std::string ShortTypeName(const std::type_info& type);
/// What a JSON value is, for messages ("a string", "a list", "null").
std::string Describe(const Json& value);
bool ReadBool(const Json& value, ReadContext& context, bool& out);
/// An integer in [min, max]; a number with a fraction or out of range is refused.
bool ReadInteger(const Json& value, ReadContext& context, long long min, long long max, long long& out);
/// A finite number no larger in magnitude than `largest`.
bool ReadNumber(const Json& value, ReadContext& context, double largest, double& out);
bool ReadString(const Json& value, ReadContext& context, std::string& out);
/// A list of `count` (2..4) numbers; for 3 and 4 also a colour "#rrggbb" or "#rrggbbaa" (alpha 1 when left
/// out).
bool ReadFloats(const Json& value, ReadContext& context, int count, float* out);
/// One of the names registered for the enum `type`.
bool ReadEnum(const Json& value, ReadContext& context, std::type_index type, const std::string& typeName,
              long long& out);
/// The text of a reference or asset path; `isNull` for JSON null (an empty reference).
bool ReadReferenceText(const Json& value, ReadContext& context, std::string& out, bool& isNull);
/// One checked binding of an event's list.
struct EventBinding {
    ObjectSlot target;
    /// "Class.Method".
    std::string label;
    /// Makes the call when it ignores the value the event passes (the file gave the argument, or the
    /// method takes none).
    MethodInfo::MakeInvoker make;
    /// Set, with `make` empty, when the method takes the event's own value.
    const MethodInfo* passValue = nullptr;
};
/// Reads a list of bindings {"target": path, "component": Class, "method": Name, "argument": value}.
/// `eventValue` is the type of the value the event passes (null: none); `hasFallback` tells whether a
/// "Class.Method" the class does not reflect can be called another way (then `make` and `passValue` stay
/// empty).
bool ReadBindings(const Json& value, ReadContext& context, const std::type_info* eventValue,
                  const std::function<bool(const std::string& binding)>& hasFallback,
                  std::vector<EventBinding>& out);
/// A list of bindings for an Event (no value passed).
bool ReadEvent(const Json& value, ReadContext& context, ValueApply<Event>& out);
void RemapEvent(Event& event, const ReferenceMap& map);

template <class V> ValueApply<V> Assign(V value) {
    return [value = std::move(value)](V& field, const LinkContext&) { field = value; };
}

} // namespace detail

/// How a field of C++ type V is read from a file and kept pointing at the right objects when its component
/// is copied. Supported: bool, integers, float and double, std::string, glm::vec2/3/4, registered enums
/// (by name), std::vector of any of these, Ref<GameObject>, Ref<T> of a component class, assets
/// (std::shared_ptr<T> or T* through the resolver of T) and Event. Other types do not compile.
template <class V> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "bool"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<bool>& out) {
        bool v = false;
        if (!detail::ReadBool(value, context, v)) return false;
        out = detail::Assign(v);
        return true;
    }
    static void Remap(bool&, const ReferenceMap&) {}
};

template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct FieldCodec<V> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "integer"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<V>& out) {
        using Limits = std::numeric_limits<V>;
        constexpr long long kMin = Limits::is_signed ? static_cast<long long>(Limits::min()) : 0LL;
        constexpr long long kMax =
            static_cast<unsigned long long>(Limits::max()) >
                    static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                ? std::numeric_limits<long long>::max()
                : static_cast<long long>(Limits::max());
        long long v = 0;
        if (!detail::ReadInteger(value, context, kMin, kMax, v)) return false;
        out = detail::Assign(static_cast<V>(v));
        return true;
    }
    static void Remap(V&, const ReferenceMap&) {}
};

template <class V>
requires std::is_floating_point_v<V>
struct FieldCodec<V> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "number"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<V>& out) {
        double v = 0.0;
        if (!detail::ReadNumber(value, context, static_cast<double>(std::numeric_limits<V>::max()), v))
            return false;
        out = detail::Assign(static_cast<V>(v));
        return true;
    }
    static void Remap(V&, const ReferenceMap&) {}
};

template <> struct FieldCodec<std::string> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "string"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<std::string>& out) {
        std::string v;
        if (!detail::ReadString(value, context, v)) return false;
        out = detail::Assign(std::move(v));
        return true;
    }
    static void Remap(std::string&, const ReferenceMap&) {}
};

template <glm::length_t N, glm::qualifier Q>
requires(N >= 2 && N <= 4) struct FieldCodec<glm::vec<N, float, Q>> {
    using Vec = glm::vec<N, float, Q>;
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return N == 4 ? "vec4 (colour)" : "vec" + std::to_string(N); }
    static bool Read(const Json& value, ReadContext& context, ValueApply<Vec>& out) {
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (!detail::ReadFloats(value, context, N, v)) return false;
        Vec result(0.0f);
        for (glm::length_t i = 0; i < N; ++i)
            result[i] = v[i];
        out = detail::Assign(result);
        return true;
    }
    static void Remap(Vec&, const ReferenceMap&) {}
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return detail::ShortTypeName(typeid(E)); }
    static bool Read(const Json& value, ReadContext& context, ValueApply<E>& out) {
        long long v = 0;
        if (!detail::ReadEnum(value, context, typeid(E), TypeName(), v)) return false;
        out = detail::Assign(static_cast<E>(v));
        return true;
    }
    static void Remap(E&, const ReferenceMap&) {}
};

template <class E, class A> struct FieldCodec<std::vector<E, A>> {
    using List = std::vector<E, A>;
    static constexpr bool kHasReferences = FieldCodec<E>::kHasReferences;
    static std::string TypeName() { return "list of " + FieldCodec<E>::TypeName(); }
    static bool Read(const Json& value, ReadContext& context, ValueApply<List>& out) {
        if (!value.is_array()) {
            context.Error(value, "expected a list of " + FieldCodec<E>::TypeName() + ", got " +
                                     detail::Describe(value));
            return false;
        }
        std::vector<ValueApply<E>> items;
        items.reserve(value.size());
        bool ok = true;
        for (const Json& element : value) {
            ValueApply<E> item;
            if (FieldCodec<E>::Read(element, context, item))
                items.push_back(std::move(item));
            else
                ok = false;
        }
        if (!ok) return false;
        out = [items = std::move(items)](List& field, const LinkContext& link) {
            List fresh;
            fresh.reserve(items.size());
            for (const ValueApply<E>& item : items) {
                E element{};
                item(element, link);
                fresh.push_back(std::move(element));
            }
            field = std::move(fresh);
        };
        return true;
    }
    static void Remap(List& list, const ReferenceMap& map) {
        if constexpr (kHasReferences)
            for (E& element : list)
                FieldCodec<E>::Remap(element, map);
    }
};

template <> struct FieldCodec<engine::core::Ref<engine::core::GameObject>> {
    using Reference = engine::core::Ref<engine::core::GameObject>;
    static constexpr bool kHasReferences = true;
    static std::string TypeName() { return "reference to an object"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<Reference>& out) {
        std::string path;
        bool isNull = false;
        if (!detail::ReadReferenceText(value, context, path, isNull)) return false;
        if (isNull) {
            out = detail::Assign(Reference());
            return true;
        }
        const int index = context.FindObject(value, path);
        if (index < 0) return false;
        out = [index](Reference& field, const LinkContext& link) { field = Reference(link.Object(index)); };
        return true;
    }
    static void Remap(Reference& field, const ReferenceMap& map) {
        if (engine::core::GameObject* copy = map.Find(field.Get())) field = Reference(copy);
    }
};

template <class T>
requires std::is_base_of_v<engine::core::Component, T>
struct FieldCodec<engine::core::Ref<T>> {
    using Reference = engine::core::Ref<T>;
    static constexpr bool kHasReferences = true;
    static std::string TypeName() { return "reference to " + detail::ShortTypeName(typeid(T)); }
    static bool Accepts(const engine::core::Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    static bool Read(const Json& value, ReadContext& context, ValueApply<Reference>& out) {
        std::string reference;
        bool isNull = false;
        if (!detail::ReadReferenceText(value, context, reference, isNull)) return false;
        if (isNull) {
            out = detail::Assign(Reference());
            return true;
        }
        const auto slot = context.FindComponent(value, reference, &Accepts, detail::ShortTypeName(typeid(T)));
        if (!slot) return false;
        out = [slot = *slot](Reference& field, const LinkContext& link) {
            field = Reference(dynamic_cast<T*>(link.ComponentAt(slot)));
        };
        return true;
    }
    static void Remap(Reference& field, const ReferenceMap& map) {
        if (T* target = field.Get())
            if (engine::core::Component* copy = map.Find(static_cast<const engine::core::Component*>(target)))
                field = Reference(dynamic_cast<T*>(copy));
    }
};

namespace detail {
template <class T>
concept SceneObject = std::is_base_of_v<engine::core::Component, std::remove_const_t<T>> ||
    std::is_same_v<std::remove_const_t<T>, engine::core::GameObject>;

/// First pass of an asset path: the typed asset, or null after reporting.
template <class T> bool ReadAsset(const Json& value, ReadContext& context, std::shared_ptr<T>& out) {
    std::string path;
    bool isNull = false;
    if (!ReadReferenceText(value, context, path, isNull)) return false;
    if (isNull) {
        out.reset();
        return true;
    }
    std::shared_ptr<void> found = context.FindAsset(value, typeid(std::remove_const_t<T>), path);
    if (!found) return false;
    out = std::static_pointer_cast<T>(found);
    return true;
}
} // namespace detail

template <class T>
requires(!detail::SceneObject<T>) struct FieldCodec<std::shared_ptr<T>> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return detail::ShortTypeName(typeid(std::remove_const_t<T>)) + " path"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<std::shared_ptr<T>>& out) {
        std::shared_ptr<T> asset;
        if (!detail::ReadAsset(value, context, asset)) return false;
        out = detail::Assign(std::move(asset));
        return true;
    }
    static void Remap(std::shared_ptr<T>&, const ReferenceMap&) {}
};

/// A plain pointer to an asset: the resolver of T must keep the asset alive (a cache or a database).
template <class T>
requires(!detail::SceneObject<T>) struct FieldCodec<T*> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return detail::ShortTypeName(typeid(std::remove_const_t<T>)) + " path"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<T*>& out) {
        std::shared_ptr<T> asset;
        if (!detail::ReadAsset(value, context, asset)) return false;
        out = detail::Assign(asset.get());
        return true;
    }
    static void Remap(T*&, const ReferenceMap&) {}
};

/// A plain pointer to a component or an object of the file (widgets that keep their parts so); Ref<T>
/// is the checked form.
template <class T>
requires detail::SceneObject<T>
struct FieldCodec<T*> {
    static constexpr bool kHasReferences = true;
    using Target = std::remove_const_t<T>;
    static std::string TypeName() { return FieldCodec<engine::core::Ref<Target>>::TypeName(); }
    static bool Read(const Json& value, ReadContext& context, ValueApply<T*>& out) {
        ValueApply<engine::core::Ref<Target>> read;
        if (!FieldCodec<engine::core::Ref<Target>>::Read(value, context, read)) return false;
        out = [read = std::move(read)](T*& field, const LinkContext& link) {
            engine::core::Ref<Target> reference;
            read(reference, link);
            field = reference.Get();
        };
        return true;
    }
    static void Remap(T*& field, const ReferenceMap& map) {
        engine::core::Ref<Target> reference(const_cast<Target*>(field));
        FieldCodec<engine::core::Ref<Target>>::Remap(reference, map);
        field = reference.Get();
    }
};

template <> struct FieldCodec<Event> {
    static constexpr bool kHasReferences = true;
    static std::string TypeName() { return "event"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<Event>& out) {
        return detail::ReadEvent(value, context, out);
    }
    static void Remap(Event& event, const ReferenceMap& map) { detail::RemapEvent(event, map); }
};

/// The UI's widget events (a button's onClick, a slider's onValueChanged): methods reflected with
/// TARVIX_METHOD, or registered in UiMethodRegistry with the event's signature. Callbacks added in code stay.
template <class... Args> struct FieldCodec<engine::ui::UiEvent<Args...>> {
    using UiEvent = engine::ui::UiEvent<Args...>;
    static constexpr bool kHasReferences = true;
    static std::string TypeName() { return "UI event"; }
    static bool Read(const Json& value, ReadContext& context, ValueApply<UiEvent>& out) {
        const std::type_info* passed = nullptr;
        if constexpr (sizeof...(Args) == 1)
            passed = &typeid(std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>);
        std::vector<detail::EventBinding> bindings;
        const auto registered = [](const std::string& binding) {
            return engine::ui::UiMethodRegistry::Find<Args...>(binding) != nullptr;
        };
        if (!detail::ReadBindings(value, context, passed, registered, bindings)) return false;
        out = [bindings = std::move(bindings)](UiEvent& event, const LinkContext& link) {
            event.mutableBoundCalls().clear();
            for (const detail::EventBinding& binding : bindings)
                event.AddCall(*link.ComponentAt(binding.target), binding.label, Invoker(binding, link));
        };
        return true;
    }
    static void Remap(UiEvent& event, const ReferenceMap& map) {
        for (auto& call : event.mutableBoundCalls())
            if (engine::core::Component* target = call.target.Get())
                if (engine::core::Component* copy =
                        map.Find(static_cast<const engine::core::Component*>(target)))
                    call.target = engine::core::Ref<engine::core::Component>(copy);
    }

private:
    static typename UiEvent::Invoker Invoker(const detail::EventBinding& binding, const LinkContext& link) {
        if (binding.make) {
            Event::Invoker call = binding.make(link);
            return [call](engine::core::Component& target, Args...) { call(target); };
        }
        if constexpr (sizeof...(Args) == 1) {
            if (binding.passValue) {
                auto call = binding.passValue->callWithValue;
                return
                    [call](engine::core::Component& target, Args... value) { (call(target, &value), ...); };
            }
        }
        return *engine::ui::UiMethodRegistry::Find<Args...>(binding.label);
    }
};

} // namespace engine::data
