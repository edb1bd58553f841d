/*
 * Keeps the shared sprite list in step with each component's state: enabling adds the sprite, and
 * both disabling and destruction remove it, so destroying a sprite never relies on OnDisable
 * having run.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderList.h"

namespace engine::render {

SpriteRenderer::~SpriteRenderer() {
    RenderList<SpriteRenderer>::Remove(this);
}
void SpriteRenderer::OnEnable() {
    RenderList<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDisable() {
    RenderList<SpriteRenderer>::Remove(this);
}
const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return RenderList<SpriteRenderer>::All();
}

} // namespace engine::render
