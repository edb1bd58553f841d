/*
 * Turns member pointers into the type-erased records a ClassInfo stores. Field and Method unwrap
 * what the caller passes, and the private overloads deduce the value or argument type from it,
 * which picks the FieldCodec. The stored lambdas work in two passes: the first checks the JSON and
 * keeps a write action, the second runs that action with a LinkContext. They do not capture the
 * builder, so it may be a temporary.
 */
#pragma once

#include "engine/data/ClassInfo.h"
#include "engine/data/FieldCodec.h"

#include <string>
#include <type_traits>
#include <utility>

namespace engine::data {

/// Adds fields and methods to a registered component class T. Made by ComponentRegistry::Add; the
/// TARVIX_FIELD and TARVIX_METHOD macros (Reflection.h) call it with the member's name.
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// Reflects a data member: `member` is `&T::name` (possibly of a base class of T), or a callable that
    /// returns it when given a T* (what TARVIX_FIELD passes, so that no class name is spelt twice).
    template <class MemberRef> ClassBuilder& Field(std::string name, MemberRef member) {
        // The null T* only tells the callable its type; it must not be dereferenced.
        if constexpr (std::is_member_object_pointer_v<MemberRef>)
            AddField(std::move(name), member);
        else
            AddField(std::move(name), member(static_cast<T*>(nullptr)));
        return *this;
    }

    /// Reflects a method UI events may call: `&T::name` or a callable returning it (see Field). It takes no
    /// argument or one of a field type (bool, int, float, string, enum, ...); its result is ignored.
    template <class MethodRef> ClassBuilder& Method(std::string name, MethodRef method) {
        if constexpr (std::is_member_function_pointer_v<MethodRef>)
            AddMethod(std::move(name), method);
        else
            AddMethod(std::move(name), method(static_cast<T*>(nullptr)));
        return *this;
    }

private:
    template <class V, class C> void AddField(std::string name, V C::*member) {
        // C is the class that declares the member, which for an inherited one is a base of T.
        static_assert(std::is_base_of_v<C, T>, "TARVIX_FIELD: the member belongs to another class");
        using Codec = FieldCodec<V>;
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = Codec::TypeName();
        field.read = [member](const Json& value, ReadContext& context, FieldApply& apply) {
            ValueApply<V> write;
            if (!Codec::Read(value, context, write)) return false;
            apply = [member, write = std::move(write)](engine::core::Component& component,
                                                       const LinkContext& link) {
                // The cast is unchecked: the component must be a T.
                write(static_cast<T&>(component).*member, link);
            };
            return true;
        };
        // Codecs without references need no Remap, and `remap` stays empty for them.
        if constexpr (Codec::kHasReferences)
            field.remap = [member](engine::core::Component& copy, const ReferenceMap& map) {
                Codec::Remap(static_cast<T&>(copy).*member, map);
            };
        info_.SetField(std::move(field));
    }

    // These four overloads take const and non-const methods with no or one parameter; a method
    // with two matches none and does not compile.
    template <class R, class C> void AddMethod(std::string name, R (C::*method)()) {
        AddNoArgument<C>(std::move(name), method);
    }
    template <class R, class C> void AddMethod(std::string name, R (C::*method)() const) {
        AddNoArgument<C>(std::move(name), method);
    }
    // A parameter of const std::string& becomes std::string, so the value can be stored and the
    // codec looked up by plain type.
    template <class R, class C, class P> void AddMethod(std::string name, R (C::*method)(P)) {
        AddOneArgument<C, std::remove_cvref_t<P>>(std::move(name), method);
    }
    template <class R, class C, class P> void AddMethod(std::string name, R (C::*method)(P) const) {
        AddOneArgument<C, std::remove_cvref_t<P>>(std::move(name), method);
    }

    template <class C, class Pointer> void AddNoArgument(std::string name, Pointer method) {
        static_assert(std::is_base_of_v<C, T>, "TARVIX_METHOD: the method belongs to another class");
        MethodInfo info;
        info.name = std::move(name);
        // The name is copied into the lambda because `info` is moved away below.
        info.bind = [method, label = info.name](const Json&, const Json* argument, ReadContext& context,
                                                MethodInfo::MakeInvoker& make) {
            if (argument) {
                context.Error(*argument, label + " takes no argument");
                return false;
            }
            make = [method](const LinkContext&) {
                return Event::Invoker(
                    [method](engine::core::Component& target) { (static_cast<T&>(target).*method)(); });
            };
            return true;
        };
        info_.SetMethod(std::move(info));
    }

    template <class C, class A, class Pointer> void AddOneArgument(std::string name, Pointer method) {
        static_assert(std::is_base_of_v<C, T>, "TARVIX_METHOD: the method belongs to another class");
        using Codec = FieldCodec<A>;
        MethodInfo info;
        info.name = std::move(name);
        info.argumentType = Codec::TypeName();
        info.bind = [method, label = info.name](const Json& binding, const Json* argument,
                                                ReadContext& context, MethodInfo::MakeInvoker& make) {
            if (!argument) {
                context.Error(binding, label + " needs an \"argument\" (" + Codec::TypeName() + ")");
                return false;
            }
            ValueApply<A> write;
            if (!Codec::Read(*argument, context, write)) return false;
            make = [method, write = std::move(write)](const LinkContext& link) {
                // Filled at link time, when references can be resolved, then copied into the
                // invoker: an argument of 0.5 is read once and each call passes 0.5. The stored
                // copy is const, so a method taking a non-const reference does not compile.
                A value{};
                write(value, link);
                return Event::Invoker([method, value](engine::core::Component& target) {
                    (static_cast<T&>(target).*method)(value);
                });
            };
            return true;
        };
        info.parameter = &typeid(A);
        // `value` is cast without a check, so callers must first match their type against
        // `parameter`: an int handed to a float method would be read as the wrong type.
        info.callWithValue = [method](engine::core::Component& target, const void* value) {
            (static_cast<T&>(target).*method)(*static_cast<const A*>(value));
        };
        info_.SetMethod(std::move(info));
    }

    ClassInfo& info_;
};

} // namespace engine::data
