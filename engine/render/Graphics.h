#pragma once

namespace engine::render {

class Material;
class RenderTexture;

/// Drawing calls for post effects, valid inside OnRenderImage.
class Graphics {
public:
    /// Draws `source` over the whole of `destination` (nullptr: the camera's output) through `material`'s
    /// post-effect shader (nullptr or a scene shader: a plain copy). Without a renderer (headless runs) it
    /// does nothing and answers false.
    static bool Blit(const RenderTexture& source, RenderTexture* destination,
                     const Material* material = nullptr);
};

} // namespace engine::render
