#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <glm/glm.hpp>

namespace engine::ui {

class RectTransform;

/// A fixed on-screen stick: its own rectangle is the base; a press on it and the drag that follows move
/// the handle and set Horizontal/Vertical in [-1, 1] (right and up positive). One finger at a time; the
/// stick returns to the centre when that finger lifts. A canvas group above that is not interactable
/// switches it off.
class Joystick : public engine::core::Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    /// How far the handle travels, as a fraction of the base's half-size (> 0).
    float handleRange = 1.0f;
    /// Deflections up to this fraction of full travel count as none, 0..1.
    float deadZone = 0.0f;
    /// Which axes the stick reports; the other stays 0.
    AxisOptions axisOptions = AxisOptions::Both;
    /// Axes report -1, 0 or 1: with both axes, in eight directions; with one axis, its sign.
    bool snapX = false;
    bool snapY = false;
    /// The moving knob, a child centred on the base; empty: none shown.
    engine::core::Ref<RectTransform> handle;

    Joystick() = default;
    /// A copy is released. It keeps the handle for Instantiate's remap to point at the copied one; a handle
    /// still outside the copy's own tree when it wakes is dropped.
    Joystick(const Joystick& other);

    /// Deflection along x in [-1, 1], right positive.
    float Horizontal() const;
    /// Deflection along y in [-1, 1], up positive.
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
    /// True while a finger holds the stick.
    bool held() const { return pointerId_ >= 0; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Follow(glm::vec2 screenPoint);
    void Release();
    float Snap(float value, bool horizontal) const;

    glm::vec2 input_{0.0f};
    int pointerId_ = -1;
    bool freshCopy_ = false;
};

} // namespace engine::ui
