#pragma once

namespace engine::data {

class ComponentRegistry;

/// Registers the engine's own component classes that have fields files set (UI rectangles, groups,
/// images and texts, animators, sprites). ComponentRegistry::Shared() calls it once.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine::data
