#include "engine/data/EngineComponents.h"

#include "engine/data/Reflection.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::data {

void RegisterEngineComponents(ComponentRegistry& registry) {
    TARVIX_COMPONENT(registry, engine::ui::RectTransform)
        TARVIX_FIELD(anchorMin)
        TARVIX_FIELD(anchorMax)
        TARVIX_FIELD(pivot)
        TARVIX_FIELD(anchoredPosition)
        TARVIX_FIELD(sizeDelta);
    TARVIX_COMPONENT(registry, engine::ui::CanvasGroup)
        TARVIX_FIELD(alpha)
        TARVIX_FIELD(interactable)
        TARVIX_FIELD(blocksRaycasts);
    TARVIX_COMPONENT(registry, engine::ui::RawImage)
        TARVIX_FIELD(texture)
        TARVIX_FIELD(color);
    TARVIX_COMPONENT(registry, engine::ui::Text)
        TARVIX_FIELD(text)
        TARVIX_FIELD(color)
        TARVIX_FIELD(fontSize);
    TARVIX_COMPONENT(registry, engine::render::Animator)
        TARVIX_FIELD(speed);
    TARVIX_COMPONENT(registry, engine::render::SpriteRenderer)
        TARVIX_FIELD(sprite)
        TARVIX_FIELD(color);
}

} // namespace engine::data
