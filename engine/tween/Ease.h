#pragma once

namespace engine::tween {

/// The standard easing curves. Each maps progress t in [0, 1] to an eased fraction with f(0) = 0 and
/// f(1) = 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of values in Ease (for tables that cover every curve).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The eased fraction of `ease` at progress `t`; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

/// The curve's name as written in code ("InOutSine"), for logs and test names.
const char* EaseName(Ease ease);

} // namespace engine::tween
