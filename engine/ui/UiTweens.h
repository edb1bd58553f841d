#pragma once

#include "engine/tween/TweenEngine.h"

#include <glm/glm.hpp>

namespace engine::ui {

class CanvasGroup;
class RectTransform;

/// Tweens of UI values on the default tween engine. Each targets the component it moves, so
/// Tweens().Kill(&component) stops it, and dies silently with the component.
engine::tween::Tween DoFade(CanvasGroup& group, float alpha, float duration);
engine::tween::Tween DoAnchorPos(RectTransform& rect, glm::vec2 position, float duration);
engine::tween::Tween DoAnchorPosX(RectTransform& rect, float x, float duration);
engine::tween::Tween DoSizeDelta(RectTransform& rect, glm::vec2 size, float duration);

} // namespace engine::ui
