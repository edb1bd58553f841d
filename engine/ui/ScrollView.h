#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"

namespace engine::ui {

class RectTransform;

/// A vertical scrolling list: its own rectangle is the viewport (clipped by a RectMask it adds when it
/// wakes) and `content`, a direct child, is dragged up and down inside it. Content shorter than the
/// viewport stays aligned to the top. After a release the content glides on and slows down (inertia);
/// pulled past an end it either stops there (clamped) or stretches and springs back (elastic).
/// Runs on unscaled time, so it scrolls in a paused game too.
class ScrollView : public engine::core::Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    /// The dragged rectangle, a direct child of this object; empty: nothing scrolls.
    engine::core::Ref<RectTransform> content;
    /// Pulled past an end, the content stretches and springs back; otherwise it stops at the end.
    bool elastic = false;
    /// Time of the spring back, seconds (> 0).
    float elasticity = 0.1f;
    /// The content keeps moving after a release.
    bool inertia = true;
    /// Fraction of the gliding speed left after one second, 0..1 (0 stops at once).
    float decelerationRate = 0.135f;

    ScrollView() = default;
    /// A copy stands still. It keeps the content for Instantiate's remap to point at the copied one;
    /// content still outside the copy's own tree when it wakes is dropped.
    ScrollView(const ScrollView& other);

    /// Gliding speed of the content, canvas units per second (positive: moving up).
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Extent {
        float bottom;
        float top;
    };
    /// The content's vertical extent in the viewport's space if its anchored y were `y`.
    Extent ContentExtentAt(float y) const;
    /// How far the content must move to sit inside its limits if its anchored y were `y`.
    float OffsetToLimitsAt(float y) const;
    void SetContentY(float y);

    float velocity_ = 0.0f;
    bool dragging_ = false;
    float dragStartCursor_ = 0.0f;
    float dragStartY_ = 0.0f;
    float previousY_ = 0.0f;
    bool freshCopy_ = false;
};

} // namespace engine::ui
