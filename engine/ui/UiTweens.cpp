/*
 * Builds each UI tween from a getter and a setter on one component field and hands both to the
 * default tween engine, with the target value and duration.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using engine::tween::Tweens;

// The getter and setter hold a bare pointer to the component, so the link to its life token is
// what keeps them from running once it is gone.
engine::tween::Tween DoFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens()
        .To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration)
        .SetTarget(g)
        .SetLink(group.LifeToken());
}

engine::tween::Tween DoAnchorPos(RectTransform& rect, glm::vec2 position, float duration) {
    RectTransform* r = &rect;
    return Tweens()
        .To([r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; }, position, duration)
        .SetTarget(r)
        .SetLink(rect.LifeToken());
}

// Only x is written, so y stays free for other code or another tween to move.
engine::tween::Tween DoAnchorPosX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Tweens()
        .To([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, x, duration)
        .SetTarget(r)
        .SetLink(rect.LifeToken());
}

engine::tween::Tween DoSizeDelta(RectTransform& rect, glm::vec2 size, float duration) {
    RectTransform* r = &rect;
    return Tweens()
        .To([r] { return r->sizeDelta; }, [r](glm::vec2 s) { r->sizeDelta = s; }, size, duration)
        .SetTarget(r)
        .SetLink(rect.LifeToken());
}

} // namespace engine::ui
