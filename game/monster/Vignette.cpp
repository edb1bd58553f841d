/*
 * Limits the strength at each update and hands it to the material when the picture is copied from
 * source to destination.
 */
#include "game/monster/Vignette.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace scripts::vesk {

void Vignette::Update() {
    vignettePower = std::clamp(vignettePower, 0.0f, 6.0f);
}

void Vignette::OnRenderImage(engine::render::RenderTexture& source,
                             engine::render::RenderTexture* destination) {
    // Both must be set; the plain copy still fills the destination, which would otherwise receive
    // no picture.
    if (!curShader || !curMaterial) {
        engine::render::Graphics::Blit(source, destination);
        return;
    }
    curMaterial->SetFloat("_VignettePower", vignettePower);
    engine::render::Graphics::Blit(source, destination, curMaterial.get());
}

} // namespace scripts::vesk
