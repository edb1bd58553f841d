#pragma once

#include "engine/render/Texture.h"

namespace engine::render {

/// A picture a camera draws into (with its own depth buffer), shown elsewhere as an ordinary texture
/// (a UI raw image for item close-ups). Its pixels live on the GPU; ReadPixels copies them back.
class RenderTexture : public Texture {
public:
    /// Each side is clamped to 1..8192 pixels.
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    /// The last picture drawn into it, RGBA8 bottom row first; false without a renderer or before the first
    /// frame drawn into it.
    bool ReadPixels(std::vector<std::uint8_t>& out) const override;
    bool isRenderTarget() const override { return true; }
};

} // namespace engine::render
