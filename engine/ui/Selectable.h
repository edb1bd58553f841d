#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Graphic;

/// Base of the widgets a player presses (buttons, sliders): the interactable switch and the colour tint
/// of the target graphic for the normal, hovered, pressed and disabled states.
class Selectable : public engine::core::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    /// Tints multiplied into the target graphic's colour.
    struct ColorBlock {
        glm::vec4 normal{1.0f};
        glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Selectable() = default;
    /// A copy starts unpressed. It keeps the target graphic, which Instantiate's reference remap points at
    /// the copied graphic; one left pointing outside the copy's own tree is replaced when the copy wakes.
    Selectable(const Selectable& other);

    /// Reacts to the player; canvas groups above can switch this off too (see IsInteractable).
    bool interactable = true;
    /// The graphic that shows the state; empty: the Graphic on this object, found when it wakes.
    engine::core::Ref<Graphic> targetGraphic;
    ColorBlock colors;

    /// Interactable itself, active and enabled, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    /// The state shown now.
    State currentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    /// Follows changes of the interactable switches made since the last event.
    void LateUpdate() override;
    /// Writes the current state's tint into the target graphic.
    void ApplyTint();
    /// True when `part` lies in this widget's own tree; a fresh copy drops parts that do not (they are
    /// still the original's).
    bool OwnsPart(const engine::core::Component* part) const;
    /// Set by the copy constructor until the copy wakes.
    bool freshCopy_ = false;

private:
    int pointersDown_ = 0;
    int pointersInside_ = 0;
};

} // namespace engine::ui
