#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine::render {
class Material;
class Shader;
} // namespace engine::render

namespace scripts::vesk {

/// The darkening of the picture's edges as the monster comes near: a post effect on a camera.
class Vignette : public engine::core::Component {
public:
    Vignette() = default;
    Vignette(const Vignette&) = default;

    /// The vignette shader; without it the picture passes through unchanged.
    std::shared_ptr<engine::render::Shader> curShader;
    /// Strength, kept within [0, 6] (0 leaves the picture as it is).
    float vignettePower = 0.4f;
    /// Runs the shader; receives the strength as "_VignettePower".
    std::shared_ptr<engine::render::Material> curMaterial;

    void OnRenderImage(engine::render::RenderTexture& source,
                       engine::render::RenderTexture* destination) override;
    bool HasRenderImage() const override { return true; }

protected:
    void Update() override;
};

} // namespace scripts::vesk
