/*
 * Loads item kinds from JSON, keeps one asset per analytics name and hands out pointers to those
 * assets. Loading fills in texts, light and recipes only; meshes are built from a recipe on first
 * demand, and BuildTemplates adds the scene templates and any icon still lacking. Lookups by name
 * or by address walk the list until they find a match. Loading must come before BuildTemplates,
 * which works on the kinds known at that moment.
 */
#include "game/inventory/ItemDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPaths.h"
#include "engine/render/Mesh.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/ItemModels.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace scripts::objects {

namespace {

using Json = nlohmann::json;

// All or nothing: a wrong length or one non-number gives the whole fallback, never a mix of read
// and default components.
glm::vec3 Vec3(const Json& value, glm::vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const Json& v : value)
        if (!v.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Starts from opaque white and overwrites what is a number, so three values leave alpha at 1, and
// [0.5, "x", 0.2] becomes (0.5, 1, 0.2, 1).
glm::vec4 Colour(const Json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return glm::vec4(1.0f);
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i].is_number()) c[static_cast<int>(i)] = value[i].get<float>();
    return c;
}

float Number(const Json& entry, const char* key, float fallback) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
}

std::optional<ItemPart::Shape> ShapeNamed(const std::string& name) {
    using S = ItemPart::Shape;
    if (name == "box") return S::Box;
    if (name == "cylinder") return S::Cylinder;
    if (name == "cone") return S::Cone;
    if (name == "sphere") return S::Sphere;
    if (name == "capsule") return S::Capsule;
    if (name == "torus") return S::Torus;
    if (name == "digits") return S::Digits;
    return std::nullopt;
}

ItemRecipe ReadRecipe(const Json& entry, const std::string& where) {
    ItemRecipe recipe;
    recipe.view = Vec3(entry.value("view", Json()), glm::vec3(0.0f));
    recipe.lie = Vec3(entry.value("lie", Json()), glm::vec3(0.0f));
    recipe.gloss = Number(entry, "gloss", 0.3f);
    recipe.glow = entry.value("glow", true);
    const Json model = entry.value("model", Json::array());
    for (const Json& p : model) {
        // An entry that is no object gets an empty name, which matches no shape, so it ends in the
        // same warning as a misspelt one.
        const auto shape = ShapeNamed(p.is_object() ? p.value("shape", std::string()) : std::string());
        if (!shape) {
            engine::core::Log::Warning("ITEMS: " + where + ": a model part has no known shape; left out");
            continue;
        }
        ItemPart part;
        part.shape = *shape;
        part.size = Vec3(p.value("size", Json()), glm::vec3(0.01f));
        // A torus reads its radius from "major" instead: {"shape": "torus", "major": 0.02} gives
        // radius 0.02 and the default minor of 0.002.
        part.radius = Number(p, part.shape == ItemPart::Shape::Torus ? "major" : "radius", 0.01f);
        part.minor = Number(p, "minor", 0.002f);
        part.height = Number(p, "height", 0.01f);
        part.text = p.value("text", std::string());
        part.pos = Vec3(p.value("pos", Json()), glm::vec3(0.0f));
        part.rot = Vec3(p.value("rot", Json()), glm::vec3(0.0f));
        part.scale = Vec3(p.value("scale", Json()), glm::vec3(1.0f));
        part.color = Colour(p.value("color", Json()));
        recipe.parts.push_back(part);
    }
    return recipe;
}

} // namespace

// The load runs inside the initialiser of a static, so it happens once, on the first call; a
// failed load leaves an empty database, and later calls do not try again.
ItemDatabase& ItemDatabase::Shared() {
    static ItemDatabase database = [] {
        ItemDatabase d;
        if (const auto path = engine::data::ContentPaths::Resolve("items/items.json"))
            d.LoadFile(path->string());
        else
            engine::core::Log::Error("ITEMS: content/items/items.json not found; the house has no items");
        return d;
    }();
    return database;
}

bool ItemDatabase::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::core::Log::Error("ITEMS: cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool ItemDatabase::LoadText(const std::string& text, const std::string& origin) {
    // With exceptions turned off, bad syntax yields a discarded value; that is no object, so the
    // check below reports it.
    const Json doc = Json::parse(text, nullptr, false, true);
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        engine::core::Log::Error("ITEMS: " + origin + " is not an object with an \"items\" list");
        return false;
    }
    int index = 0;
    for (const Json& entry : doc["items"]) {
        const std::string where = origin + ": item " + std::to_string(index++);
        const std::string name =
            entry.is_object() ? entry.value("analyticName", std::string()) : std::string();
        if (name.empty()) {
            engine::core::Log::Warning("ITEMS: " + where + " has no analyticName; skipped");
            continue;
        }
        // A name that occurs twice in one text is found here the second time, so the later entry
        // overwrites the earlier one.
        Entry* existing = nullptr;
        for (Entry& e : entries)
            if (e.info->analyticName == name) existing = &e;
        if (!existing) {
            // The asset sits behind its own pointer, so its address holds when the list grows and
            // entries move; callers of Find and All may keep such addresses.
            entries.push_back({std::make_unique<InventoryItemInfo>(), {}, nullptr});
            existing = &entries.back();
            existing->info->analyticName = name;
        }
        existing->info->desc = entry.value("desc", std::string());
        existing->info->lightPower = Number(entry, "lightPower", 1.0f);
        existing->recipe = ReadRecipe(entry, where);
        // Drops the mesh of the old recipe, so MeshOf builds anew. The template and icon stay as
        // they were.
        existing->mesh.reset();
    }
    return true;
}

const InventoryItemInfo* ItemDatabase::Find(std::string_view analyticName) const {
    for (const Entry& e : entries)
        if (e.info->analyticName == analyticName) return e.info.get();
    return nullptr;
}

std::vector<const InventoryItemInfo*> ItemDatabase::All() const {
    std::vector<const InventoryItemInfo*> all;
    for (const Entry& e : entries)
        all.push_back(e.info.get());
    return all;
}

// A null or foreign item gives nullptr. The result points into the vector and must not be kept
// across a load, which may move the entries.
ItemDatabase::Entry* ItemDatabase::EntryOf(const InventoryItemInfo* item) {
    for (Entry& e : entries)
        if (e.info.get() == item) return &e;
    return nullptr;
}

const ItemDatabase::Entry* ItemDatabase::EntryOf(const InventoryItemInfo* item) const {
    for (const Entry& e : entries)
        if (e.info.get() == item) return &e;
    return nullptr;
}

const ItemRecipe* ItemDatabase::RecipeOf(const InventoryItemInfo* item) const {
    const Entry* e = EntryOf(item);
    return e ? &e->recipe : nullptr;
}

// A recipe without usable parts gives a null mesh too, which is not remembered, so each call tries
// again.
std::shared_ptr<engine::render::Mesh> ItemDatabase::MeshOf(const InventoryItemInfo* item) {
    Entry* e = EntryOf(item);
    if (!e) return nullptr;
    if (!e->mesh) e->mesh = ItemModels::BuildMesh(e->recipe);
    return e->mesh;
}

void ItemDatabase::SetIcon(const InventoryItemInfo* item, std::shared_ptr<engine::render::Texture> icon) {
    if (Entry* e = EntryOf(item)) e->info->icon = std::move(icon);
}

void ItemDatabase::BuildTemplates(engine::core::GameObject& parent, int layer) {
    for (Entry& e : entries) {
        std::shared_ptr<engine::render::Mesh> mesh = MeshOf(e.info.get());
        engine::core::GameObject& model =
            ItemModels::CreateTemplate(parent, e.info->analyticName, e.recipe, mesh);
        model.SetLayer(layer);
        e.info->modelTemplate = &model;
        // An icon already present stays, be it painted by an earlier build or set through SetIcon.
        if (mesh && !e.info->icon) e.info->icon = ItemModels::PaintIcon(*mesh, e.recipe.view, e.recipe.gloss);
    }
}

} // namespace scripts::objects
