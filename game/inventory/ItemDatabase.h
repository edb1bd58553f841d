#pragma once

#include "game/inventory/ItemRecipe.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core
namespace engine::render {
class Mesh;
class Texture;
} // namespace engine::render

namespace scripts::objects {

class InventoryItemInfo;

/// The item kinds of the game, read from content/items/items.json: texts, close-up light, analytics names
/// and model recipes. The assets live for the whole run, so the house's locks, slots and lying items can
/// compare them by identity across reloads; each house build gives them fresh model templates and icons.
class ItemDatabase {
public:
    /// The game's items; content/items/items.json is read on first use (with one "ITEMS:" line and no
    /// items when it cannot be read).
    static ItemDatabase& Shared();

    /// Reads a file of item kinds. Kinds already known by analytics name keep their asset (texts, light and
    /// recipe are refreshed), new ones are added. False, with one "ITEMS:" line, when the file is unreadable;
    /// entries without an analytics name are skipped with a line each.
    bool LoadFile(const std::string& path);
    /// Reads item kinds from JSON text (comments allowed), as LoadFile does; `origin` names it in log lines.
    bool LoadText(const std::string& text, const std::string& origin);

    /// The kind with this analytics name (exactly), or nullptr.
    const InventoryItemInfo* Find(std::string_view analyticName) const;
    /// Every kind, in file order.
    std::vector<const InventoryItemInfo*> All() const;
    /// The model recipe of `item`, or nullptr for an asset the database does not hold.
    const ItemRecipe* RecipeOf(const InventoryItemInfo* item) const;
    /// The merged model mesh of `item` (built once), centred on its bounds; nullptr for an unknown asset.
    std::shared_ptr<engine::render::Mesh> MeshOf(const InventoryItemInfo* item);

    /// Gives `item` (an asset of this database) another icon.
    void SetIcon(const InventoryItemInfo* item, std::shared_ptr<engine::render::Texture> icon);

    /// Makes, under `parent`, an inactive close-up template of every kind (scaled to fit the close-up, turned
    /// to its view, on `layer`), points each asset at its template and gives it an icon drawn from the model.
    void BuildTemplates(engine::core::GameObject& parent, int layer);

private:
    struct Entry {
        std::unique_ptr<InventoryItemInfo> info;
        ItemRecipe recipe;
        std::shared_ptr<engine::render::Mesh> mesh;
    };
    Entry* EntryOf(const InventoryItemInfo* item);
    const Entry* EntryOf(const InventoryItemInfo* item) const;

    std::vector<Entry> entries;
};

} // namespace scripts::objects
