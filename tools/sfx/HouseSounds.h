#pragma once

#include "tools/sfx/SoundRecipes.h"

#include <vector>

namespace tools::sfx {

/// The house's own sound effects (named as the game plays them: "sounds/door_opened", ...) and its two music
/// tracks (assets/music/menu.ogg, assets/music/house_theme.ogg): dark, dry and close, as heard in an old
/// house at night.
const std::vector<Recipe>& HouseRecipes();

} // namespace tools::sfx
