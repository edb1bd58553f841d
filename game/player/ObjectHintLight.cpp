/*
 * Makes the emission pulse through two separate rhythms: a delayed ChangeTarget flips the goal and
 * books its next run, while Update moves the material's colour part of the way there each frame.
 * Start has to obtain the material first; without a renderer the timer still runs, but Update does
 * nothing. OnDestroy puts the rest colour back.
 */
#include "game/player/ObjectHintLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Utils.h"

#include <algorithm>

namespace scripts::objects {

namespace {
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr float kSwitchSeconds = 1.0f;
} // namespace

// Leaves out the material and the current target, so a copy does not write to the original's
// material.
ObjectHintLight::ObjectHintLight(const ObjectHintLight& other)
    : Component(other), targetColor(other.targetColor), speed(other.speed), defaultColor(other.defaultColor) {
}

void ObjectHintLight::Start() {
    if (auto* renderer = gameObject().GetComponent<engine::render::MeshRenderer>()) {
        // Called for its effect: it gives the renderer its own instance, which sharedMaterial then
        // refers to.
        renderer->material();
        // The renderer's own instance, held so the rest colour can still be written back on destruction.
        mat_ = renderer->sharedMaterial;
        mat_->EnableKeyword("_EMISSION");
    }
    engine::core::Ref<ObjectHintLight> self(this);
    util::Utils::Delayed(kSwitchSeconds, [self] {
        if (ObjectHintLight* light = self.Get()) light->ChangeTarget();
    });
}

void ObjectHintLight::ChangeTarget() {
    const glm::vec4 d = currentTarget_ - targetColor;
    // Compares squared length with squared tolerance. On the first call the target is all zeros,
    // so the glow is chosen; the second call finds the glow and picks defaultColor.
    currentTarget_ = glm::dot(d, d) < 0.00001f * 0.00001f ? defaultColor : targetColor;
    engine::core::Ref<ObjectHintLight> self(this);
    util::Utils::Delayed(kSwitchSeconds, [self] {
        if (ObjectHintLight* light = self.Get()) light->ChangeTarget();
    });
}

void ObjectHintLight::Update() {
    if (!mat_) return;
    const glm::vec4 c = mat_->GetColor(kEmissionColor);
    // A 0.02 s frame at speed 2 gives 0.04, closing 4% of the remaining gap; the cap at 1 keeps a
    // long frame from overshooting.
    const float t = std::clamp(engine::core::Time::deltaTime() * speed, 0.0f, 1.0f);
    mat_->SetColor(kEmissionColor, c + (currentTarget_ - c) * t);
}

void ObjectHintLight::OnDestroy() {
    if (mat_) mat_->SetColor(kEmissionColor, defaultColor);
}

} // namespace scripts::objects
