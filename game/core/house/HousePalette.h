#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine::render {
class Material;
}

namespace scripts::general {

/// The house's surfaces: one shared material per surface name, so that every room drawn in "wallpaper"
/// shares one material (and one texture). The names are the level layout's: floors and walls "planks",
/// "darkplanks", "wallpaper", "redwallpaper", "greenwallpaper", "plaster", "stone", "tiles", "metal",
/// "rust"; furniture and props "wood", "darkwood", "fabric", "linen", "brass", "iron", "porcelain",
/// "canvas", "paper", "black", "bone", "wax"; glowing "flame", "bulb", "moonglass", "ember".
class HousePalette {
public:
    HousePalette();

    /// The material of `surface`; an unknown name gives plaster and one "HOUSE: unknown surface" line.
    const std::shared_ptr<engine::render::Material>& Get(const std::string& surface);
    /// True when `surface` is one of the names above.
    bool Has(const std::string& surface) const { return materials_.count(surface) != 0; }
    /// An unlit-looking glow of `color` (0..1, may exceed 1 for a hot core), shared per colour.
    const std::shared_ptr<engine::render::Material>& Glow(glm::vec3 color);

private:
    std::map<std::string, std::shared_ptr<engine::render::Material>> materials_;
    std::map<std::string, std::shared_ptr<engine::render::Material>> glows_;
};

} // namespace scripts::general
