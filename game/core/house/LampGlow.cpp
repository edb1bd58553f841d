/*
 * Sets the material's emission after each frame's updates from the light's present strength: black
 * when the light is inactive, capped at 1.5 times the base glow.
 */
#include "game/core/house/LampGlow.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace scripts::general {

void LampGlow::LateUpdate() {
    const engine::render::Light* source = light.Get();
    if (!material || !source) return;
    const float level =
        source->isActiveAndEnabled() ? source->intensity / std::max(baseIntensity, 1e-3f) : 0.0f;
    material->SetColor("_EmissionColor", glm::vec4(emission * std::clamp(level, 0.0f, 1.5f), 1.0f));
}

} // namespace scripts::general
