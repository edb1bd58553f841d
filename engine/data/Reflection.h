#pragma once

/// Registration of component classes for scene files. In a registration function (or a class's own
/// `static void Reflect(engine::data::ComponentRegistry& registry)`, which may reach private members):
///
///     TARVIX_COMPONENT(registry, engine::ui::Text)
///         TARVIX_FIELD(text)
///         TARVIX_FIELD(color)
///         TARVIX_METHOD(OnModeClick);
///
/// The class is named in files without its namespaces ("Text"), fields and methods by their C++ names.
/// Enum fields need their names first: registry.Enum<State>({{"Open", State::Open}, ...}).
/// In a template whose registry type depends on a template parameter, write registry.template Add<Class>().
/// The registry may make one free-standing instance of a class to answer type questions
/// ("is it an Animator?"), so constructors must not need a scene.

#include "engine/data/ComponentRegistry.h"

/// Registers component class `Class` in `registry`; the field and method macros follow it in one statement.
#define TARVIX_COMPONENT(registry, Class) (registry).Add<Class>(#Class)
/// Reflects data member `name` of the class being registered (inherited members too).
#define TARVIX_FIELD(name) .Field(#name, []<class TarvixClass>(TarvixClass*) { return &TarvixClass::name; })
/// Makes method `name` of the class being registered callable by UI event bindings.
#define TARVIX_METHOD(name) .Method(#name, []<class TarvixClass>(TarvixClass*) { return &TarvixClass::name; })
