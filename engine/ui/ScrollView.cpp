/*
 * Moves the content by changing only its anchored y, and works out every limit from the content's
 * extent in the viewport's space. Drag events place the content directly, while LateUpdate samples
 * its speed. Once the drag ends, LateUpdate uses that speed to glide, or springs the content back
 * when it lies past an end. OffsetToLimitsAt supplies the correction for both phases: zero inside
 * the limits, otherwise the signed distance back, with positive meaning up.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// How far content pulled `overStretch` past an end shows, for a viewport `viewSize` high: it gives
/// less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    // The result approaches viewSize but does not pass it: a pull of 100 in a viewport 200 high
    // shows as about 43.
    const float magnitude = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -magnitude : magnitude;
}

/// A critically damped spring from `current` towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // This polynomial approximates exp(-x), which keeps the spring stable over long frames.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // True when the step reached or crossed the target from either side; stopping there prevents a
    // swing past it.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

} // namespace

ScrollView::ScrollView(const ScrollView& other)
    : Component(other), content(other.content), elastic(other.elastic), elasticity(other.elasticity),
      inertia(other.inertia), decelerationRate(other.decelerationRate), freshCopy_(true) {}

void ScrollView::Awake() {
    if (freshCopy_ && !(content && content->transform().IsChildOf(transform()))) content.Reset();
    freshCopy_ = false;
    if (!gameObject().GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

ScrollView::Extent ScrollView::ContentExtentAt(float y) const {
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    const Rect viewRect = view ? view->rect() : Rect{};
    // The identity matrix makes the result relative to the viewport, which is right only for a
    // direct child. Callers must have checked that content is set.
    const RectTransform::Layout inView = content->LayoutIn({viewRect, glm::mat3(1.0f)});
    float bottom = 0.0f;
    float top = 0.0f;
    bool first = true;
    const Rect& r = inView.rect;
    for (const glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
        const float cy = (inView.toCanvas * glm::vec3(corner, 1.0f)).y;
        bottom = first ? cy : std::min(bottom, cy);
        top = first ? cy : std::max(top, cy);
        first = false;
    }
    // The anchored position only translates the rectangle, so another y shifts both ends equally
    // and needs no second layout.
    const float shift = y - content->anchoredPosition.y;
    return {bottom + shift, top + shift};
}

float ScrollView::OffsetToLimitsAt(float y) const {
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (!view || !content) return 0.0f;
    const Rect viewRect = view->rect();
    const Extent e = ContentExtentAt(y);
    // Content that fits is aligned by its top, whichever way it is off. For a viewport from -100
    // to 100, taller content with its top at 80 returns 20.
    if (e.top - e.bottom <= viewRect.height() || e.top < viewRect.max.y) return viewRect.max.y - e.top;
    if (e.bottom > viewRect.min.y) return viewRect.min.y - e.bottom;
    return 0.0f;
}

void ScrollView::SetContentY(float y) {
    if (content) content->anchoredPosition.y = y;
}

float ScrollView::verticalNormalizedPosition() const {
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (!view || !content) return 1.0f;
    const Rect viewRect = view->rect();
    const Extent e = ContentExtentAt(content->anchoredPosition.y);
    const float travel = (e.top - e.bottom) - viewRect.height();
    // With no room to scroll there is nothing to divide by, and the position counts as the top.
    if (travel <= 0.0f) return 1.0f;
    // With 300 high content in a 200 high viewport, travel is 100, and a top 50 above the
    // viewport's gives 0.5. Stretched content can read outside 0 to 1.
    return 1.0f - (e.top - viewRect.max.y) / travel;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (!view || !content) return;
    const Rect viewRect = view->rect();
    const float y = content->anchoredPosition.y;
    const Extent e = ContentExtentAt(y);
    const float travel = std::max(0.0f, (e.top - e.bottom) - viewRect.height());
    const float wantedTop = viewRect.max.y + (1.0f - std::clamp(position, 0.0f, 1.0f)) * travel;
    SetContentY(y + wantedTop - e.top);
    velocity_ = 0.0f;
}

void ScrollView::OnPointerDown(PointerEventData& /*data*/) {
    // A touch stops a glide, but content past an end in elastic mode keeps springing back until a
    // drag begins.
    velocity_ = 0.0f;
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (!view || !content) return;
    dragging_ = true;
    velocity_ = 0.0f;
    // The press point, not the point where the drag threshold was passed: the content stays under the finger.
    dragStartCursor_ = view->ScreenToLocalPoint(data.pressPosition).y;
    dragStartY_ = content->anchoredPosition.y;
    // The first speed sample then covers only movement made by this drag.
    previousY_ = dragStartY_;
}

void ScrollView::OnDrag(PointerEventData& data) {
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    if (!dragging_ || !view || !content) return;
    const float cursor = view->ScreenToLocalPoint(data.position).y;
    if (!std::isfinite(cursor)) return;
    // Measured from the start of the drag, not summed from steps, so a finger that overshot an end
    // must come back the same distance before clamped content moves again.
    float y = dragStartY_ + (cursor - dragStartCursor_);
    const float offset = OffsetToLimitsAt(y);
    y += offset;
    // y is at the limit now; subtracting the damped offset puts it back on the side it was pulled
    // to.
    if (elastic && offset != 0.0f) y -= RubberDelta(offset, view->rect().height());
    SetContentY(y);
}

void ScrollView::OnEndDrag(PointerEventData& /*data*/) {
    // The speed sampled during the drag is kept, and LateUpdate continues from it.
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    const float dt = engine::core::Time::unscaledDeltaTime();
    if (!content || dt <= 0.0f) return;
    float y = content->anchoredPosition.y;
    const float offset = OffsetToLimitsAt(y);
    if (!dragging_ && (offset != 0.0f || velocity_ != 0.0f)) {
        // Tested before inertia, so a glide that crosses an end hands its speed to the spring.
        if (elastic && offset != 0.0f) {
            const float limit = y + offset;
            y = SmoothDamp(y, limit, velocity_, elasticity, dt);
            if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
            // The spring crawls at the very end; land on the limit once the rest is invisible.
            if (velocity_ == 0.0f && std::abs(limit - y) < 0.01f) y = limit;
        } else if (inertia) {
            // Raising to dt makes the slowdown independent of frame rate: at 0.135, half a second
            // leaves about 0.37 of the speed, in one step or in many.
            velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
            y += velocity_ * dt;
        } else {
            velocity_ = 0.0f;
        }
        if (!elastic) {
            // Checked at the new y, so a glide that would cross an end stops exactly on it.
            const float back = OffsetToLimitsAt(y);
            if (back != 0.0f) {
                y += back;
                velocity_ = 0.0f;
            }
        }
        SetContentY(y);
    }
    if (dragging_ && inertia) {
        const float measured = (y - previousY_) / dt;
        // Blends in a tenth of the difference per hundredth of a second, which evens out jerky
        // samples. A finger held still before lifting lets the speed fade, so the content does not
        // fly off.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    previousY_ = content->anchoredPosition.y;
}

} // namespace engine::ui
