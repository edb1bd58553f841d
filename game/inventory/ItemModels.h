#pragma once

#include "game/inventory/ItemRecipe.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core
namespace engine::render {
class Material;
class Mesh;
class Texture;
} // namespace engine::render

namespace scripts::objects {

class InventoryItemInfo;

/// Turns item recipes into what the game shows: one merged, vertex-coloured mesh per kind, the close-up
/// template, the flat icon drawn from the model, and the item lying in the house.
class ItemModels {
public:
    /// The longest side of a model in its close-up, metres (the close-up camera frames about 0.44 m).
    static constexpr float kCloseUpSize = 0.32f;
    /// Side of the icons, pixels.
    static constexpr int kIconSize = 128;

    /// The recipe's parts merged into one mesh, moved so its bounds are centred on the origin; nullptr for a
    /// recipe without parts.
    static std::shared_ptr<engine::render::Mesh> BuildMesh(const ItemRecipe& recipe);
    /// A material for an item: white (the mesh's colours show) with the recipe's gloss.
    static std::shared_ptr<engine::render::Material> MaterialFor(const ItemRecipe& recipe);
    /// The model drawn on the CPU as seen from the front (turned by `view`), fitted into a square picture of
    /// `size` pixels with a clear background: the icon of headless runs and the first icon of every run.
    static std::shared_ptr<engine::render::Texture>
    PaintIcon(const engine::render::Mesh& mesh, const glm::vec3& view, float gloss, int size = kIconSize);
    /// An inactive object under `parent` that shows the model at close-up size, turned to its view.
    static engine::core::GameObject& CreateTemplate(engine::core::GameObject& parent, const std::string& name,
                                                    const ItemRecipe& recipe,
                                                    std::shared_ptr<engine::render::Mesh> mesh);
    /// The item lying in the house: the model at its real size centred at `position`, turned by the recipe's
    /// lie and then `rotation` (Euler degrees), with a collider for the look ray, the pick-up and, where the
    /// recipe asks, the glow.
    static engine::core::GameObject& CreateLyingItem(engine::core::Transform* parent, const std::string& name,
                                                     const InventoryItemInfo& item, const ItemRecipe& recipe,
                                                     std::shared_ptr<engine::render::Mesh> mesh,
                                                     const glm::vec3& position, const glm::vec3& rotation);
};

} // namespace scripts::objects
