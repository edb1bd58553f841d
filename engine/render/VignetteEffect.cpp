/*
 * Passes the camera's picture through the vignette material, writing the current strength into it
 * before each blit.
 */
#include "engine/render/VignetteEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace engine::render {

VignetteEffect::VignetteEffect() : material(std::make_shared<Material>(Shader::Find("Hidden/Vignette"))) {}

// The material is cloned, so two effects with different powers do not overwrite each other's
// value.
VignetteEffect::VignetteEffect(const VignetteEffect& other)
    : Component(other), power(other.power),
      material(other.material ? std::make_shared<Material>(*other.material) : nullptr) {}

void VignetteEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    // The clamp writes back to the public field: 9 reads as 6 afterwards.
    power = std::clamp(power, 0.0f, 6.0f);
    if (material) material->SetFloat("_VignettePower", power);
    Graphics::Blit(source, destination, material.get());
}

} // namespace engine::render
