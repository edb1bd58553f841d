/*
 * Builds GPU-only textures that cameras draw into and reads them back through the active renderer.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::render {

RenderTexture::RenderTexture(int width, int height)
    : Texture(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192), GpuOnly{}) {
    // Bilinear filtering smooths a picture stretched to another size, as with reduced-resolution
    // scene targets.
    filterMode = FilterMode::Bilinear;
    wrapMode = WrapMode::Clamp;
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::ReadPixels(std::vector<std::uint8_t>& out) const {
    const Renderer* renderer = Renderer::Active();
    return renderer && renderer->ReadRenderTexture(*this, out);
}

} // namespace engine::render
