/*
 * Describes the engine's own components to a registry so that files can set their fields. The enum
 * names go in first, then each class is added with a chain of fields that ends at its semicolon.
 * The lists serve two users: the code that reads fields from files, and the pass that remaps
 * references in copied trees.
 */
#include "engine/data/EngineComponents.h"

#include "engine/data/Reflection.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::data {

// Must work on the registry it is given: Shared() calls this while its own static is still being
// initialised, so calling Shared() from here would re-enter that initialisation. Running it twice
// on one registry rebuilds the lists instead of doubling them, since a class that is added again
// starts afresh.
void RegisterEngineComponents(ComponentRegistry& registry) {
    using engine::ui::Slider;
    using engine::ui::Text;
    // These strings are the exact spellings files use. ReadEnum compares them case by case, so
    // "MiddleLeft" matches and "middleLeft" is an error; changing one breaks files that hold the
    // old spelling.
    registry.Enum<Text::Alignment>({{"UpperLeft", Text::Alignment::UpperLeft},
                                    {"UpperCenter", Text::Alignment::UpperCenter},
                                    {"UpperRight", Text::Alignment::UpperRight},
                                    {"MiddleLeft", Text::Alignment::MiddleLeft},
                                    {"MiddleCenter", Text::Alignment::MiddleCenter},
                                    {"MiddleRight", Text::Alignment::MiddleRight},
                                    {"LowerLeft", Text::Alignment::LowerLeft},
                                    {"LowerCenter", Text::Alignment::LowerCenter},
                                    {"LowerRight", Text::Alignment::LowerRight}});
    // The order here is the order in which an error message lists the accepted names.
    registry.Enum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                      {"RightToLeft", Slider::Direction::RightToLeft},
                                      {"BottomToTop", Slider::Direction::BottomToTop},
                                      {"TopToBottom", Slider::Direction::TopToBottom}});

    // A member left out of these lists is also passed over by RemapTree, so a reference held in it
    // would still lead to the original after a copy.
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
    TARVIX_FIELD(uvRect)
    TARVIX_FIELD(color)
    TARVIX_FIELD(raycastTarget);
    TARVIX_COMPONENT(registry, engine::ui::Text)
    TARVIX_FIELD(text)
    TARVIX_FIELD(fontSize)
    TARVIX_FIELD(alignment)
    TARVIX_FIELD(wrap)
    TARVIX_FIELD(lineSpacing)
    TARVIX_FIELD(color)
    TARVIX_FIELD(raycastTarget);
    // Widgets whose events files bind; their other fields are registered with the rest of the UI's.
    TARVIX_COMPONENT(registry, engine::ui::Button)
    TARVIX_FIELD(interactable)
    TARVIX_FIELD(onClick);
    TARVIX_COMPONENT(registry, engine::ui::Slider)
    TARVIX_FIELD(interactable)
    TARVIX_FIELD(minValue)
    TARVIX_FIELD(maxValue)
    TARVIX_FIELD(wholeNumbers)
    TARVIX_FIELD(direction)
    TARVIX_FIELD(fillRect)
    TARVIX_FIELD(handleRect)
    TARVIX_FIELD(onValueChanged);
    TARVIX_COMPONENT(registry, engine::render::Animator)
    TARVIX_FIELD(speed);
    TARVIX_COMPONENT(registry, engine::render::SpriteRenderer)
    TARVIX_FIELD(sprite)
    TARVIX_FIELD(color);
}

} // namespace engine::data
