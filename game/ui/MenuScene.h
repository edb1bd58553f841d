#pragma once

namespace engine::core {
class Scene;
}

namespace scripts::ui::menu {

/// Builds the menu (scene 0): its bootstrap, the title and the four screens (main, settings, mode choice,
/// loading) on a canvas, the music player and the ads layer (both created once and kept across loads).
bool BuildMenuScene(engine::core::Scene& scene);

} // namespace scripts::ui::menu
