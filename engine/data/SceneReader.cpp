/*
 * Reads a scene document and its prefabs into a flat SceneSpec, without creating any object. The
 * first pass walks the JSON, adds objects with their parent and child indexes, expands prefabs in
 * place, applies overrides and keeps field values as pointers into the documents. The second pass,
 * CheckFields, reads those values once all objects are known, so references may point forwards.
 * Messages go through Error, which relies on the current document and label being set beforehand.
 * Once the error list is full, a flag ends the reading early.
 */
#include "engine/data/SceneReader.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/MessageText.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace engine::data {
namespace {

namespace fs = std::filesystem;

/// The scope value that stands for "this object, once it exists" (the root of a prefab being expanded).
constexpr int kPrefabRoot = -2;

// The result points into `object`, so the document must stay alive. A key whose value is JSON null
// still gives a non-null pointer, unlike a key that is absent.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool OneOf(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

std::string Joined(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys)
        out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

} // namespace

SceneReader::SceneReader(const ComponentRegistry& registry, std::vector<std::string>& errors)
    : registry_(registry), errors_(errors) {}

SceneReader::~SceneReader() = default;

// Success means that this call added no error; lines already in the caller's list do not count
// against it. On failure `out` may be partly filled and must not be built.
bool SceneReader::Read(const JsonDocument& scene, SceneSpec& out) {
    spec_ = &out;
    const size_t before = errors_.size();
    if (!scene.root().is_array()) {
        Report(scene, scene.root(),
               "a scene file is a list of objects [...], not " + detail::Describe(scene.root()));
        return false;
    }
    for (const Json& object : scene.root()) {
        if (full_) break;
        ReadObject(object, scene, -1, kSceneScope, 1);
    }
    // Fields are checked even when the first pass found errors, so one load reports both kinds.
    // Only a full error list or too many objects skips this.
    if (!full_) CheckFields();
    return errors_.size() == before;
}

// Builds "place: label: message" from the current document and label, such as
// "house.scene.json:12: Text.color: ...". Callers set both first, or use Report, which sets the
// document and drops the label.
void SceneReader::Error(const Json& at, std::string_view message) {
    if (full_) return;
    // Tested with >= because JsonDocument::Load also writes to this list directly. One closing
    // line is added, then full_ silences later calls.
    if (errors_.size() >= kMaxErrors) {
        errors_.push_back((doc_ ? doc_->fileName() : std::string("scene")) +
                          ": too many errors; the rest are not reported");
        full_ = true;
        return;
    }
    std::string line = doc_ ? doc_->Where(at) : std::string("scene");
    line += ": ";
    if (!label_.empty()) line += label_ + ": ";
    line += message;
    errors_.push_back(std::move(line));
}

// Clears the label for good, so a caller that goes on to use Error must set its label again, as
// ReadTransform does for each key.
void SceneReader::Report(const JsonDocument& doc, const Json& at, std::string_view message) {
    doc_ = &doc;
    label_.clear();
    Error(at, message);
}

// Appends an object and links it both ways: it stores its parent, and the parent or the root list
// stores its index. Since it is called for a parent before that parent's children, a parent's
// index is always the smaller one.
int SceneReader::NewObject(int parent, const JsonDocument& doc, const Json& at) {
    if (static_cast<int>(spec_->objects.size()) >= kMaxObjects) {
        Report(doc, at, "more than " + std::to_string(kMaxObjects) + " objects in one file");
        // Set after Report, because Error says nothing once the flag is up.
        full_ = true;
        return -1;
    }
    const int index = static_cast<int>(spec_->objects.size());
    // Growing the list can move its elements, so references to earlier objects must not be kept
    // across this call. Indexes stay valid.
    spec_->objects.emplace_back();
    spec_->objects.back().parent = parent;
    if (parent >= 0)
        spec_->objects[static_cast<size_t>(parent)].children.push_back(index);
    else
        spec_->roots.push_back(index);
    return index;
}

// Returns the new object's index, or -1 when none was made. Mistakes inside an object are reported
// and reading continues, so a file can show several at once. `scope` is the object that a leading
// "/" in its references starts from.
int SceneReader::ReadObject(const Json& object, const JsonDocument& doc, int parent, int scope, int depth) {
    if (full_) return -1;
    if (!object.is_object()) {
        Report(doc, object, "expected an object {\"name\": ...}, got " + detail::Describe(object));
        return -1;
    }
    if (depth > kMaxObjectDepth) {
        Report(doc, object, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return -1;
    }
    const Json* prefab = Member(object, "prefab");
    static const std::initializer_list<const char*> kObjectKeys = {
        "name", "active", "layer", "tag", "transform", "mesh", "components", "children"};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (OneOf(key, kObjectKeys) || (prefab && OneOf(key, {"prefab", "overrides"}))) continue;
        if (key == "overrides")
            Report(doc, it.value(), "\"overrides\" only go with a \"prefab\"");
        else
            Report(doc, it.value(),
                   "unknown key " + Quote(key) + " in an object (" + Joined(kObjectKeys) +
                       ", prefab, overrides)");
    }
    int index = -1;
    if (prefab) {
        // The prefab's root becomes this object itself, at the same parent and depth. A prefab
        // placed at depth 3 has its root at depth 3 and its children at depth 4.
        index = ExpandPrefab(*prefab, doc, parent, depth);
    } else {
        if (!Member(object, "name")) Report(doc, object, "the object has no \"name\"");
        index = NewObject(parent, doc, object);
    }
    if (index < 0) return -1;
    // The root's index is known only now. If it is 7, "/Door" in this prefab's fields is looked up
    // under object 7, for the root's components and for its descendants.
    if (scope == kPrefabRoot) scope = index;
    // Runs after the prefab was expanded, so a name, tag or transform given here replaces the
    // prefab's, and keys left out keep it.
    ReadProperties(index, object, doc);
    // Applied before this object's own components and children are added, so override paths find
    // only what the prefab brought. The scope handed over belongs to the file that holds the
    // overrides.
    if (const Json* overrides = Member(object, "overrides")) ApplyOverrides(index, *overrides, doc, scope);
    // A mesh given here replaces the prefab's, while the components and children below are added
    // after those of the prefab.
    if (const Json* mesh = Member(object, "mesh")) ReadMesh(index, *mesh, doc);
    if (const Json* components = Member(object, "components")) {
        if (!components->is_array())
            Report(doc, *components, "\"components\" must be a list, got " + detail::Describe(*components));
        else
            for (const Json& component : *components)
                ReadComponent(index, component, doc, scope);
    }
    if (const Json* children = Member(object, "children")) {
        if (!children->is_array())
            Report(doc, *children, "\"children\" must be a list, got " + detail::Describe(*children));
        else
            for (const Json& child : *children)
                ReadObject(child, doc, index, scope, depth + 1);
    }
    return index;
}

// Adds the prefab's objects under `parent` and returns the index of its root, or -1 after
// reporting at the reference that the prefab cannot be used.
int SceneReader::ExpandPrefab(const Json& reference, const JsonDocument& doc, int parent, int depth) {
    if (!reference.is_string() || reference.get_ref<const std::string&>().empty()) {
        Report(doc, reference, "\"prefab\" must be a content path, got " + detail::Describe(reference));
        return -1;
    }
    const std::string& path = reference.get_ref<const std::string&>();
    if (path.find('\0') != std::string::npos) {
        Report(doc, reference, "the prefab path " + Quote(path) + " holds a NUL character");
        return -1;
    }
    const auto file = ContentPaths::Resolve(path);
    if (!file) {
        const fs::path& root = ContentPaths::contentRoot();
        Report(doc, reference,
               "no prefab file " + Quote(path) +
                   (root.empty() ? " (no content folder)" : " in " + root.string()));
        return -1;
    }
    std::error_code ec;
    // Different spellings of one path should share a key, for both the cycle check and the cache.
    // If the path cannot be made canonical, the resolved path serves as the key.
    fs::path canonical = fs::weakly_canonical(*file, ec);
    const std::string key = ec ? file->string() : canonical.string();
    // Only files still being expanded are on the stack, so using a prefab twice side by side is no
    // cycle. When a.json uses b.json, which uses a.json again, the message reads "a.json -> b.json
    // -> a.json".
    for (size_t i = 0; i < prefabStack_.size(); ++i)
        if (prefabStack_[i].key == key) {
            std::string chain;
            for (size_t j = i; j < prefabStack_.size(); ++j)
                chain += prefabStack_[j].contentPath + " -> ";
            Report(doc, reference, "prefab cycle: " + chain + path);
            return -1;
        }
    if (static_cast<int>(prefabStack_.size()) >= kMaxPrefabDepth) {
        Report(doc, reference, "prefabs nested deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
        return -1;
    }
    const JsonDocument* prefabDoc = LoadPrefab(*file, key);
    // Any problems within the prefab were listed by the loader; this line adds the place that
    // asked for it.
    if (!prefabDoc) {
        Report(doc, reference, "the prefab " + Quote(path) + " cannot be used");
        return -1;
    }
    if (!prefabDoc->root().is_object()) {
        Report(*prefabDoc, prefabDoc->root(),
               "a prefab file holds one object {...}, not " + detail::Describe(prefabDoc->root()));
        return -1;
    }
    // Pushed before the root is read and popped after, so every prefab nested inside sees this
    // file as an ancestor.
    prefabStack_.push_back({key, path});
    const int index = ReadObject(prefabDoc->root(), *prefabDoc, parent, kPrefabRoot, depth);
    prefabStack_.pop_back();
    return index;
}

// Loads each file at most once per reader. A failure is kept as null, so its own errors are not
// listed again for a second use. The kept documents also keep alive the JSON that stored field
// values point to.
const JsonDocument* SceneReader::LoadPrefab(const fs::path& file, const std::string& key) {
    auto it = prefabs_.find(key);
    if (it != prefabs_.end()) return it->second.get();
    std::unique_ptr<JsonDocument> doc;
    if (errors_.size() < kMaxErrors) doc = JsonDocument::Load(file, file.string(), errors_);
    return prefabs_.emplace(key, std::move(doc)).first->second.get();
}

// Changes only what `object` mentions, which lets plain objects, prefab instances and object
// overrides share it. A refused name, layer or tag leaves the earlier value, because each is read
// into a local first.
void SceneReader::ReadProperties(int index, const Json& object, const JsonDocument& doc) {
    // The detail readers report through Error, which takes its file and line from here and its
    // field name from label_.
    doc_ = &doc;
    auto& spec = spec_->objects[static_cast<size_t>(index)];
    if (const Json* name = Member(object, "name")) {
        label_ = "name";
        std::string text;
        if (detail::ReadString(*name, *this, text)) {
            if (text.empty())
                Error(*name, "an object's name cannot be empty");
            else if (text.find('/') != std::string::npos)
                Error(*name, "an object's name cannot hold '/' (paths could not name it)");
            else
                spec.name = std::move(text);
        }
    }
    if (const Json* active = Member(object, "active")) {
        label_ = "active";
        detail::ReadBool(*active, *this, spec.active);
    }
    if (const Json* layer = Member(object, "layer")) {
        label_ = "layer";
        long long value = 0;
        if (detail::ReadInteger(*layer, *this, 0, 31, value)) spec.layer = static_cast<int>(value);
    }
    if (const Json* tag = Member(object, "tag")) {
        label_ = "tag";
        std::string text;
        if (detail::ReadString(*tag, *this, text)) {
            if (text.empty())
                Error(*tag, "a tag cannot be empty (leave it out for \"Untagged\")");
            else
                spec.tag = std::move(text);
        }
    }
    // Without this, later errors would carry the label of the last property read.
    label_.clear();
    if (const Json* transform = Member(object, "transform")) ReadTransform(index, *transform, doc);
}

void SceneReader::ReadTransform(int index, const Json& transform, const JsonDocument& doc) {
    if (!transform.is_object()) {
        Report(doc, transform,
               "\"transform\" must be an object {\"position\", \"rotation\", \"scale\"}, got " +
                   detail::Describe(transform));
        return;
    }
    doc_ = &doc;
    auto& spec = spec_->objects[static_cast<size_t>(index)];
    for (auto it = transform.begin(); it != transform.end(); ++it) {
        const std::string& key = it.key();
        glm::vec3* target = key == "position"   ? &spec.position
                            : key == "rotation" ? &spec.rotation
                            : key == "scale"    ? &spec.scale
                                                : nullptr;
        if (!target) {
            Report(doc, it.value(),
                   "unknown key " + Quote(key) + " in a transform (position, rotation, scale)");
            continue;
        }
        label_ = "transform." + key;
        float v[3];
        // The target is written only when all three numbers were read, so a bad list leaves the
        // default or the prefab's value whole.
        if (detail::ReadFloats(it.value(), *this, 3, v)) *target = glm::vec3(v[0], v[1], v[2]);
        label_.clear();
    }
}

// Asks the factory to check the mesh now and stores the function it returns; that function runs
// later, when the loader has made the object.
void SceneReader::ReadMesh(int index, const Json& mesh, const JsonDocument& doc) {
    const Json* type = mesh.is_object() ? Member(mesh, "type") : nullptr;
    if (!type || !type->is_string()) {
        Report(doc, mesh, "\"mesh\" must be an object with a \"type\" name, got " + detail::Describe(mesh));
        return;
    }
    const std::string& name = type->get_ref<const std::string&>();
    const GeometryFactory* factory = registry_.FindGeometryFactory(name);
    if (!factory) {
        Report(doc, *type, "no geometry factory for mesh type " + Quote(name));
        return;
    }
    std::string error;
    GeometryBuild build;
    try {
        build = (*factory)(mesh, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // An empty build means refusal, whether the factory returned it or threw. The message is the
    // factory's own text, or "refused" when it gave none.
    if (!build) {
        Report(doc, mesh, "mesh " + Quote(name) + ": " + (error.empty() ? std::string("refused") : error));
        return;
    }
    spec_->objects[static_cast<size_t>(index)].geometry = std::move(build);
}

// Adds a component even when some of its fields are wrong, so that references to it do not cause
// further errors. An unknown class adds nothing.
void SceneReader::ReadComponent(int index, const Json& component, const JsonDocument& doc, int scope) {
    if (!component.is_object()) {
        Report(doc, component, "expected a component {\"class\": ...}, got " + detail::Describe(component));
        return;
    }
    const Json* className = Member(component, "class");
    if (!className || !className->is_string()) {
        Report(doc, component, "the component has no \"class\" name");
        return;
    }
    const std::string& name = className->get_ref<const std::string&>();
    const ClassInfo* info = registry_.Find(name);
    if (!info) {
        Report(doc, *className, "unknown class " + Quote(name));
        return;
    }
    ComponentSpec spec;
    spec.info = info;
    for (auto it = component.begin(); it != component.end(); ++it)
        if (it.key() != "class") SetFieldValue(spec, it.key(), it.value(), doc, scope);
    spec_->objects[static_cast<size_t>(index)].components.push_back(std::move(spec));
}

// Only stores where the value is, with the document for messages and the scope for paths. Nothing
// but "enabled" is converted here, since a reference may name an object not read yet.
void SceneReader::SetFieldValue(ComponentSpec& component, const std::string& key, const Json& value,
                                const JsonDocument& doc, int scope) {
    // Handled before the class's own fields, so a reflected field named "enabled" could not be set
    // from a file.
    if (key == "enabled") {
        doc_ = &doc;
        label_ = component.info->name() + ".enabled";
        detail::ReadBool(value, *this, component.enabled);
        label_.clear();
        return;
    }
    const FieldInfo* field = component.info->FindField(key);
    if (!field) {
        std::string known;
        for (const FieldInfo& f : component.info->fields())
            known += (known.empty() ? "" : ", ") + f.name;
        Report(doc, value,
               component.info->name() + " has no field " + Quote(key) +
                   (known.empty() ? " (it has none)" : " (it has " + known + ")"));
        return;
    }
    // A later value replaces the earlier one together with its document and scope. If a prefab
    // gives text "A" and an override gives "B", only "B" is checked, and a path in it follows the
    // overriding file.
    for (FieldValue& existing : component.fields)
        if (existing.field == field) {
            existing = FieldValue{field, &value, &doc, scope};
            return;
        }
    component.fields.push_back(FieldValue{field, &value, &doc, scope});
}

// Changes objects and components under `index`, the root of a prefab just expanded. A key without
// a colon changes an object's properties; a key with one sets fields of a component. A bad entry
// is reported and the rest are still applied.
void SceneReader::ApplyOverrides(int index, const Json& overrides, const JsonDocument& doc, int scope) {
    if (!overrides.is_object()) {
        Report(doc, overrides,
               "\"overrides\" must be an object {\"path:Class\": {fields}}, got " +
                   detail::Describe(overrides));
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end() && !full_; ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        // Splitting at the last colon turns "Kitchen/Door:Text" into path "Kitchen/Door" and class
        // "Text". ":Text" leaves the path empty, which means the root itself.
        const size_t colon = key.rfind(':');
        const std::string path = colon == std::string::npos ? key : key.substr(0, colon);
        std::string why;
        // The root is both start and scope, so "Door" and "/Door" mean the same here and ".."
        // cannot climb out of the prefab.
        const int target = path.empty() || path == "." ? index : Walk(path, index, index, why);
        if (target < 0) {
            Report(doc, value, "override " + Quote(key) + ": " + why);
            continue;
        }
        if (!value.is_object()) {
            Report(doc, value,
                   "override " + Quote(key) + " must be an object, got " + detail::Describe(value));
            continue;
        }
        if (colon == std::string::npos) {
            for (auto p = value.begin(); p != value.end(); ++p)
                if (!OneOf(p.key(), {"name", "active", "layer", "tag", "transform"}))
                    Report(doc, p.value(),
                           "unknown key " + Quote(p.key()) +
                               " in an object override (name, active, layer, tag, transform)");
            ReadProperties(target, value, doc);
            continue;
        }
        const std::string className = key.substr(colon + 1);
        auto& components = spec_->objects[static_cast<size_t>(target)].components;
        // With several components of one class on the object, the first one is changed.
        auto found = std::find_if(components.begin(), components.end(), [&](const ComponentSpec& c) {
            return c.info && c.info->name() == className;
        });
        if (found == components.end()) {
            Report(doc, value, "override " + Quote(key) + ": no " + className + " on " + Describe(target));
            continue;
        }
        for (auto f = value.begin(); f != value.end(); ++f)
            SetFieldValue(*found, f.key(), f.value(), doc, scope);
    }
}

// Converts each stored value and queues a write when the reader accepts it. Nothing is applied
// yet; the writes hold object and component indexes that the loader resolves later.
void SceneReader::CheckFields() {
    auto& objects = spec_->objects;
    for (size_t i = 0; i < objects.size() && !full_; ++i)
        for (size_t j = 0; j < objects[i].components.size() && !full_; ++j) {
            const ComponentSpec& component = objects[i].components[j];
            for (const FieldValue& value : component.fields) {
                // These four members are the context for the read: Error uses the document and
                // label, and FindObject and FindComponent resolve paths from the holder and scope.
                // They must be set anew for each value.
                doc_ = value.doc;
                label_ = component.info->name() + "." + value.field->name;
                holder_ = static_cast<int>(i);
                scope_ = value.scope;
                FieldApply apply;
                if (value.field->read(*value.value, *this, apply))
                    spec_->writes.push_back({static_cast<int>(i), static_cast<int>(j), std::move(apply)});
            }
        }
    label_.clear();
}

// Follows `path` step by step and returns an object index, or -1 with the reason in `why`. From
// Kitchen under House, "../Door" goes up to House and then to its child Door. It reports nothing
// itself, so callers can word the message.
int SceneReader::Walk(std::string_view path, int holder, int scope, std::string& why) const {
    if (path.empty()) {
        why = "the path is empty";
        return -1;
    }
    const auto& objects = spec_->objects;
    int at = holder;
    size_t pos = 0;
    if (path.front() == '/') {
        at = scope;
        pos = 1;
    }
    // A trailing slash is accepted: in "Kitchen/" the slash is at 7, pos becomes 8, the path's
    // length, and the loop ends. In "Kitchen//Door" the second step is empty and refused.
    while (pos < path.size()) {
        const size_t slash = path.find('/', pos);
        const std::string_view step =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        pos = slash == std::string_view::npos ? path.size() : slash + 1;
        if (step.empty()) {
            why = "the path " + Quote(path) + " has an empty step";
            return -1;
        }
        if (step == ".") continue;
        if (step == "..") {
            // Tested before moving up, so a path cannot climb above its prefab, even though the
            // prefab's root has a parent in the scene.
            if (at == scope) {
                why = scope == kSceneScope ? "the path leaves the scene" : "the path leaves the prefab";
                return -1;
            }
            at = objects[static_cast<size_t>(at)].parent;
            continue;
        }
        // A negative position stands for the top of the scene, whose children are the roots. Among
        // siblings of the same name the first is taken.
        const std::vector<int>& children = at < 0 ? spec_->roots : objects[static_cast<size_t>(at)].children;
        auto child = std::find_if(children.begin(), children.end(),
                                  [&](int c) { return objects[static_cast<size_t>(c)].name == step; });
        if (child == children.end()) {
            why =
                "no object " + Quote(step) + (at < 0 ? " at the top of the scene" : " under " + Describe(at));
            return -1;
        }
        at = *child;
    }
    // Reached by "/" in a scene or ".." from a root object: the top of the scene is no object.
    if (at < 0) {
        why = "the path names no object";
        return -1;
    }
    return at;
}

// Builds the path from the object upwards, putting each parent's name in front, up to a root. The
// result starts at the top of the scene, also for objects that came from a prefab.
std::string SceneReader::Describe(int object) const {
    std::string path;
    for (int at = object; at >= 0; at = spec_->objects[static_cast<size_t>(at)].parent)
        path = "/" + spec_->objects[static_cast<size_t>(at)].name + path;
    return Quote(path);
}

int SceneReader::FindObject(const Json& at, std::string_view path) {
    std::string why;
    const int index = Walk(path, holder_, scope_, why);
    if (index < 0) Error(at, "no object at " + Quote(path) + ": " + why);
    return index;
}

// Works on the specs, because no component exists yet, and returns indexes in place of a pointer.
// Types are tested on each class's prototype.
std::optional<ObjectSlot> SceneReader::FindComponent(const Json& at, std::string_view reference,
                                                     ComponentTest accepts, std::string_view wanted) {
    const size_t colon = reference.rfind(':');
    const std::string_view path = colon == std::string_view::npos ? reference : reference.substr(0, colon);
    const std::string_view className =
        colon == std::string_view::npos ? std::string_view() : reference.substr(colon + 1);
    int object = holder_;
    // An empty path, as in ":Text", means the object that holds the field. Walk would refuse it.
    if (!path.empty()) {
        std::string why;
        object = Walk(path, holder_, scope_, why);
        if (object < 0) {
            Error(at, "no object at " + Quote(path) + ": " + why);
            return std::nullopt;
        }
    }
    const auto& components = spec_->objects[static_cast<size_t>(object)].components;
    if (colon != std::string_view::npos) {
        const ClassInfo* info = registry_.Find(className);
        if (!info) {
            Error(at, "unknown class " + Quote(className));
            return std::nullopt;
        }
        // Matches the named class exactly, not classes derived from it. The first match decides:
        // if it is not of the wanted type, the search ends with an error.
        for (size_t j = 0; j < components.size(); ++j)
            if (components[j].info == info) {
                if (!accepts(info->prototype())) {
                    Error(at, std::string(className) + " is not a " + std::string(wanted));
                    return std::nullopt;
                }
                return ObjectSlot{object, static_cast<int>(j)};
            }
        Error(at, "no " + std::string(className) + " on " + Describe(object));
        return std::nullopt;
    }
    // Without a class name the wanted type decides. On an object with Text and Animator, a field
    // that wants an Animator gets component 1.
    for (size_t j = 0; j < components.size(); ++j)
        if (components[j].info && accepts(components[j].info->prototype()))
            return ObjectSlot{object, static_cast<int>(j)};
    Error(at, "no " + std::string(wanted) + " on " + Describe(object));
    return std::nullopt;
}

std::shared_ptr<void> SceneReader::FindAsset(const Json& at, const std::type_info& type,
                                             std::string_view path) {
    const AssetResolver* resolver = registry_.FindAssetResolver(type);
    if (!resolver) {
        Error(at, "nothing loads " + detail::ShortTypeName(type) + " assets (no resolver registered)");
        return nullptr;
    }
    // The type is part of the key, so one path asked for as two types is resolved for each.
    const auto key = std::make_pair(std::type_index(type), std::string(path));
    auto it = assets_.find(key);
    if (it == assets_.end()) {
        std::shared_ptr<void> asset;
        std::string failure;
        try {
            asset = resolver->resolve(key.second);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Failures are cached as null too, so the resolver runs once per type and path. If it
        // threw, the first use reports the exception's text, and later uses get the plain "no ..."
        // message below.
        it = assets_.emplace(key, std::move(asset)).first;
        if (!failure.empty()) {
            Error(at, "the " + resolver->kind + " " + Quote(path) + " cannot be loaded: " + failure);
            return nullptr;
        }
    }
    if (!it->second) Error(at, "no " + resolver->kind + " " + Quote(path));
    return it->second;
}

const EnumInfo* SceneReader::FindEnum(std::type_index type) {
    return registry_.FindEnum(type);
}

const ClassInfo* SceneReader::FindClass(std::string_view name) {
    return registry_.Find(name);
}

} // namespace engine::data
