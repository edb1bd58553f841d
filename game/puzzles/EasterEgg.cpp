/*
 * Starts one endless rotation tween when the component starts.
 */
#include "game/puzzles/EasterEgg.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace scripts::objects {

void EasterEgg::Start() {
    // The full turn is added to the pose, and linear easing avoids a slowdown where the loops
    // join.
    engine::tween::DoRotate(transform(), {0, 360, 0}, 3.0f, engine::tween::RotateMode::WorldAxisAdd)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Restart);
}

} // namespace scripts::objects
