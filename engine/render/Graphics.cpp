/*
 * Forwards a blit to the active renderer, answering false when there is none or its blit does.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Renderer.h"

namespace engine::render {

bool Graphics::Blit(const RenderTexture& source, RenderTexture* destination, const Material* material) {
    Renderer* renderer = Renderer::Active();
    return renderer && renderer->Blit(source, destination, material);
}

} // namespace engine::render
