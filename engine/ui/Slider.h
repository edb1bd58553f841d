#pragma once

#include "engine/ui/IDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
/// rectangle stretches from the start to the value and the handle sits at the value (both optional,
/// placed by their anchors in their parents' rectangles, which are the slide area).
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start to the value; empty: none.
    engine::core::Ref<RectTransform> fillRect;
    /// Placed at the value; empty: none. Its parent's rectangle is the area the pointer slides over.
    engine::core::Ref<RectTransform> handleRect;
    /// Fired with the new value whenever it changes.
    UiEvent<float> onValueChanged;

    Slider() = default;
    /// A copy keeps its parts for Instantiate's remap to point at the copied ones; parts still outside the
    /// copy's own tree when it wakes are dropped.
    Slider(const Slider& other) = default;

    float value() const { return value_; }
    /// Clamps (and rounds, with wholeNumbers) the value, moves the parts and fires onValueChanged when
    /// the value changed.
    void SetValue(float value);
    /// As SetValue, without firing onValueChanged (loading settings into the UI).
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 from minValue to maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screenPoint);
    const RectTransform& SlideArea() const;

    float value_ = 0.0f;
    /// Where on the handle the press began, in the slide area's space, so grabbing the handle off centre
    /// does not make it jump.
    glm::vec2 grabOffset_{0.0f};
};

} // namespace engine::ui
