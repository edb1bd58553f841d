#pragma once

#include <cstdint>
#include <memory>

namespace engine::render {

class Texture;

/// Tileable surface textures computed on the CPU. The same kind, size and seed always give the same pixels.
class ProceduralTextures {
public:
    enum class Kind { WoodPlanks, Wallpaper, Plaster, Stone, Metal, Rust };

    /// A new `size`×`size` texture (size clamped to 8..2048) of `kind`.
    static std::shared_ptr<Texture> Generate(Kind kind, int size = 256, std::uint32_t seed = 1);
    /// Like Generate, but returns the same shared texture for the same arguments (scenes share them).
    static std::shared_ptr<Texture> Get(Kind kind, int size = 256, std::uint32_t seed = 1);
};

} // namespace engine::render
