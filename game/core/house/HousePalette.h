#pragma once

#include "game/core/house/HouseSurface.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine::render {
class Material;
}

namespace scripts::general {

/// The house's surfaces by name, drawn with a handful of shared materials (one per texture and kind of
/// finish) and a tint each, so a room costs few draw calls. The names are the level layout's: floors and
/// walls "planks", "darkplanks", "wallpaper", "redwallpaper", "greenwallpaper", "plaster", "stone", "tiles",
/// "metal", "rust"; furniture and props "wood", "darkwood", "fabric", "linen", "brass", "iron", "porcelain",
/// "canvas", "paper", "black", "bone", "wax"; glowing "flame", "bulb", "moonglass", "ember".
class HousePalette {
public:
    HousePalette();

    /// The surface `name`; an unknown name gives plaster and one "HOUSE: unknown surface" line.
    const HouseSurface& Get(const std::string& name);
    /// Number of distinct materials behind the surfaces.
    int materialCount() const;

private:
    std::map<std::string, HouseSurface> surfaces_;
};

} // namespace scripts::general
