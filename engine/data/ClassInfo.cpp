/*
 * Stores one component class's fields and methods in the order they were added and finds them by
 * name with a linear search. A name appears at most once in each list, as the setters replace an
 * existing entry.
 */
#include "engine/data/ClassInfo.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine::data {

ClassInfo::ClassInfo(std::string name, std::type_index type,
                     engine::core::Component& (*add)(engine::core::GameObject&),
                     std::unique_ptr<engine::core::Component> (*make)())
    : name_(std::move(name)), type_(type), add_(add), make_(make) {}

// Defined here because destroying prototype_ needs the full Component type, which the header only
// declares.
ClassInfo::~ClassInfo() = default;

const engine::core::Component& ClassInfo::prototype() const {
    if (!prototype_) prototype_ = make_();
    return *prototype_;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    auto it =
        std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& f) { return f.name == name; });
    // Points into the vector, so a later SetField or Clear can leave it dangling.
    return it == fields_.end() ? nullptr : &*it;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    auto it =
        std::find_if(methods_.begin(), methods_.end(), [&](const MethodInfo& m) { return m.name == name; });
    return it == methods_.end() ? nullptr : &*it;
}

void ClassInfo::SetField(FieldInfo field) {
    for (FieldInfo& f : fields_)
        if (f.name == field.name) {
            // Replaced in place, so the field keeps its position.
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

void ClassInfo::SetMethod(MethodInfo method) {
    for (MethodInfo& m : methods_)
        if (m.name == method.name) {
            m = std::move(method);
            return;
        }
    methods_.push_back(std::move(method));
}

void ClassInfo::Clear() {
    // The name, factories and prototype stay.
    fields_.clear();
    methods_.clear();
}

} // namespace engine::data
