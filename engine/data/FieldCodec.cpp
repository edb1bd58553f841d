/*
 * Checks JSON values and converts them into C++ values, and builds and repoints event calls.
 * Readers report a problem through the ReadContext at the JSON value concerned and return false.
 * Events take two stages: ReadEvent validates the bindings and packs them into a function, and
 * that function later receives a LinkContext that turns component slots into real components.
 * After a tree is copied, RemapEvent moves the call targets over to the copies.
 */
#include "engine/data/FieldCodec.h"

#include "engine/data/ClassInfo.h"
#include "engine/data/MessageText.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>

namespace engine::data::detail {

// Demangles the name and removes the enclosing scopes, so engine::ui::Text::Alignment becomes
// "Alignment". If demangling fails, the raw type name is used.
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc and leaves it to the caller; free accepts
    // the null of a failed call.
    std::free(demangled);
    const size_t angle = full.find('<');
    // Looks for "::" only up to the first '<', so scopes inside template arguments do not cut the
    // name: "a::Box<b::C>" gives "Box<b::C>". Without a '<' the whole name is searched.
    const size_t cut = full.rfind("::", angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

// Supplies the words after "got" in messages. Lists and objects are named without their contents,
// which keeps a message short however large the value is.
std::string Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "the string " + Quote(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

bool ReadBool(const Json& value, ReadContext& context, bool& out) {
    // No conversion is tried: 0, 1 and "true" are all errors.
    if (!value.is_boolean()) {
        context.Error(value, "expected true or false, got " + Describe(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

// Accepts the three ways the JSON library can store a number: unsigned, signed and floating point.
// out is written only on success.
bool ReadInteger(const Json& value, ReadContext& context, long long min, long long max, long long& out) {
    const auto range = [&] { return " (" + std::to_string(min) + ".." + std::to_string(max) + ")"; };
    // Has to come before is_number_integer, which is true for unsigned values as well; reading one
    // above the long long range as signed would change its value.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        // Compared as unsigned so that huge values are not wrapped first. Only the upper bound is
        // tested, which relies on min being at most 0 and max not being negative.
        if (v > static_cast<unsigned long long>(max)) {
            context.Error(value, "the integer " + value.dump() + " is out of range" + range());
            return false;
        }
        out = static_cast<long long>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < min || v > max) {
            context.Error(value, "the integer " + value.dump() + " is out of range" + range());
            return false;
        }
        out = v;
        return true;
    }
    if (value.is_number_float()) {
        // Writers that only know doubles emit "3.0"; anything with a fraction is a mistake.
        const double v = value.get<double>();
        // Infinity equals its own floor, so the fraction test alone would let it through.
        if (!std::isfinite(v) || v != std::floor(v)) {
            context.Error(value, "expected an integer, got " + Describe(value));
            return false;
        }
        if (v < static_cast<double>(min) || v > static_cast<double>(max)) {
            context.Error(value, "the integer " + value.dump() + " is out of range" + range());
            return false;
        }
        out = static_cast<long long>(v);
        return true;
    }
    context.Error(value, "expected an integer, got " + Describe(value));
    return false;
}

bool ReadNumber(const Json& value, ReadContext& context, double largest, double& out) {
    if (!value.is_number()) {
        context.Error(value, "expected a number, got " + Describe(value));
        return false;
    }
    const double v = value.get<double>();
    // The limit applies to both signs. With the largest float as limit, 1e39 is refused here,
    // before a caller narrows it.
    if (!std::isfinite(v) || std::fabs(v) > largest) {
        context.Error(value, "the number " + value.dump() + " is out of range");
        return false;
    }
    out = v;
    return true;
}

bool ReadString(const Json& value, ReadContext& context, std::string& out) {
    if (!value.is_string()) {
        context.Error(value, "expected a string, got " + Describe(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

namespace {

// Returns 0 to 15, for example 11 for 'b' or 'B', and -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "#rrggbb" or "#rrggbbaa" into count floats from 0 to 1. With count 4, "#ff8000" has three
// channels, 255, 128 and 0, and gives 1, about 0.502, 0 and the preset alpha 1. count must not
// exceed 4, the size of rgba.
bool ReadHexColour(const std::string& text, int count, float* out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    const int channels = static_cast<int>(text.size() - 1) / 2;
    // An alpha pair given for a three-float value is refused rather than dropped.
    if (channels > count) return false;
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < channels; ++i) {
        const int hi = HexDigit(text[static_cast<size_t>(1 + 2 * i)]);
        const int lo = HexDigit(text[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) return false;
        rgba[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Copied only once all digits have passed, so a bad colour leaves out untouched.
    for (int i = 0; i < count; ++i)
        out[i] = rgba[i];
    return true;
}

} // namespace

// Takes a list of exactly count numbers or, from three floats up, a colour string. After a false
// result from a list, out may hold a mix of new and old values, as elements that passed are
// already written.
bool ReadFloats(const Json& value, ReadContext& context, int count, float* out) {
    const auto wanted = [count] {
        return "a list of " + std::to_string(count) + " numbers" +
               (count >= 3 ? std::string(" or a colour \"#rrggbb\"") : std::string());
    };
    if (value.is_string() && count >= 3) {
        if (ReadHexColour(value.get_ref<const std::string&>(), count, out)) return true;
        context.Error(value, "expected " + wanted() + ", got " + Describe(value));
        return false;
    }
    if (!value.is_array() || static_cast<int>(value.size()) != count) {
        context.Error(value,
                      "expected " + wanted() + ", got " +
                          (value.is_array() ? "a list of " + std::to_string(value.size()) : Describe(value)));
        return false;
    }
    // Goes on after a bad element so that one read reports each of them.
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        double v = 0.0;
        if (ReadNumber(value[static_cast<size_t>(i)], context,
                       static_cast<double>(std::numeric_limits<float>::max()), v))
            out[i] = static_cast<float>(v);
        else
            ok = false;
    }
    return ok;
}

// Finds the names by the enum's C++ type and compares them in registration order; typeName serves
// messages only.
bool ReadEnum(const Json& value, ReadContext& context, std::type_index type, const std::string& typeName,
              long long& out) {
    const EnumInfo* names = context.FindEnum(type);
    if (!names) {
        context.Error(value, "the enum " + typeName + " has no names registered");
        return false;
    }
    // Collects the names passed over, so when nothing matches it holds the full list for the
    // error, such as "LeftToRight, RightToLeft, BottomToTop, TopToBottom".
    std::string known;
    for (const auto& [name, number] : names->values) {
        if (value.is_string() && value.get_ref<const std::string&>() == name) {
            out = number;
            return true;
        }
        known += (known.empty() ? "" : ", ") + name;
    }
    context.Error(value, "expected one of " + typeName + " (" + known + "), got " + Describe(value));
    return false;
}

// A null value succeeds with isNull set and out unchanged, so callers must look at isNull before
// using out. An empty string is an error; a cleared reference is written as null.
bool ReadReferenceText(const Json& value, ReadContext& context, std::string& out, bool& isNull) {
    isNull = value.is_null();
    if (isNull) return true;
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        context.Error(value, "expected a path, got " + Describe(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

namespace {

// Accepts whatever component it is given; ReadBinding states the wanted class in the path text and
// by name instead.
bool AnyComponent(const engine::core::Component&) {
    return true;
}

// The result points into object, so it is valid only while that JSON stays alive and unchanged.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Checks the entry's shape first, then class, method and target, because each later step needs the
// names from the earlier ones.
bool ReadBinding(const Json& entry, ReadContext& context, const std::type_info* eventValue,
                 const std::function<bool(const std::string&)>& hasFallback, EventBinding& out) {
    if (!entry.is_object()) {
        context.Error(entry,
                      "expected a binding {\"target\", \"component\", \"method\"}, got " + Describe(entry));
        return false;
    }
    // Key problems are collected before giving up, so a misspelt "metod" is reported both as an
    // unknown key and as a missing "method".
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
            it.key() != "argument") {
            context.Error(it.value(), "unknown key " + Quote(it.key()) +
                                          " in a binding (target, component, method, argument)");
            ok = false;
        }
    std::string parts[3];
    const char* keys[3] = {"target", "component", "method"};
    for (int i = 0; i < 3; ++i) {
        const Json* part = Member(entry, keys[i]);
        if (!part) {
            context.Error(entry, std::string("the binding has no \"") + keys[i] + "\"");
            ok = false;
        } else if (!part->is_string() || part->get_ref<const std::string&>().empty()) {
            context.Error(*part, std::string("the binding's \"") + keys[i] + "\" must be a name, got " +
                                     Describe(*part));
            ok = false;
        } else {
            parts[i] = part->get<std::string>();
        }
    }
    // Past this point all three names are present, which is what allows the Member results below
    // to be dereferenced without a test.
    if (!ok) return false;
    const std::string& component = parts[1];
    const std::string& methodName = parts[2];
    const std::string label = component + "." + methodName;
    const Json* argument = Member(entry, "argument");
    const ClassInfo* info = context.FindClass(component);
    if (!info) {
        context.Error(*Member(entry, "component"), "unknown class " + Quote(component));
        return false;
    }
    const MethodInfo* method = info->FindMethod(methodName);
    // A caller may accept a "Class.Method" label the class does not register, but not together
    // with an argument. hasFallback is tested first because calling an empty std::function throws.
    const bool fallback = !method && !argument && hasFallback && hasFallback(label);
    if (!method && !fallback) {
        std::string known;
        for (const MethodInfo& m : info->methods())
            known += (known.empty() ? "" : ", ") + m.name;
        context.Error(*Member(entry, "method"),
                      component + " has no method " + Quote(methodName) +
                          (known.empty() ? " (it has none)" : " (it has " + known + ")"));
        return false;
    }
    const auto slot =
        context.FindComponent(*Member(entry, "target"), parts[0] + ":" + component, &AnyComponent, component);
    if (!slot) return false;
    // A fallback binding leaves with only its target and label set, so whoever passes hasFallback
    // has to make the call itself.
    out = EventBinding{*slot, label, {}, nullptr};
    if (fallback) return true;
    // A method that takes the very value the event passes gets it, unless the file binds its own argument.
    if (!argument && eventValue && method->parameter && *method->parameter == *eventValue) {
        // make stays empty in this case; the user of the binding has to check passValue and hand
        // over the event's value.
        out.passValue = method;
        return true;
    }
    // argument is null here when the entry has none.
    return method->bind(entry, argument, context, out.make);
}

} // namespace

// Valid entries are appended to out even when others fail, so false means that at least one was
// rejected, not that out is empty.
bool ReadBindings(const Json& value, ReadContext& context, const std::type_info* eventValue,
                  const std::function<bool(const std::string& binding)>& hasFallback,
                  std::vector<EventBinding>& out) {
    if (!value.is_array()) {
        context.Error(value, "expected a list of bindings, got " + Describe(value));
        return false;
    }
    bool ok = true;
    for (const Json& entry : value) {
        EventBinding binding;
        if (ReadBinding(entry, context, eventValue, hasFallback, binding))
            out.push_back(std::move(binding));
        else
            ok = false;
    }
    return ok;
}

bool ReadEvent(const Json& value, ReadContext& context, ValueApply<Event>& out) {
    std::vector<EventBinding> bindings;
    // Passing no event value and no fallback leaves method->bind as the only way for a binding to
    // succeed, which is why make can be called below without checking passValue.
    if (!ReadBindings(value, context, nullptr, {}, bindings)) return false;
    // The function owns the bindings, so it does not need the JSON afterwards, and it leaves them
    // unchanged when it runs.
    out = [bindings = std::move(bindings)](Event& event, const LinkContext& link) {
        // The file's bindings replace bound calls; callbacks a constructor added stay.
        std::erase_if(event.mutableCalls(), [](const Event::Call& call) { return !call.listener; });
        // Bound calls are appended after the listeners that were kept, so those listeners run
        // first on Invoke.
        for (const EventBinding& binding : bindings)
            event.AddCall(*link.ComponentAt(binding.target), binding.label, binding.make(link));
    };
    return true;
}

// Replacing the target is enough to redirect a call, since invoke receives the component as a
// parameter. Calls without a live target, and those whose target has no counterpart in the map,
// are left alone.
void RemapEvent(Event& event, const ReferenceMap& map) {
    for (Event::Call& call : event.mutableCalls())
        if (engine::core::Component* target = call.target.Get())
            if (engine::core::Component* copy = map.Find(static_cast<const engine::core::Component*>(target)))
                call.target = engine::core::Ref<engine::core::Component>(copy);
}

} // namespace engine::data::detail
