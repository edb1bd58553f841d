#pragma once

#include "engine/tween/NodeHandle.h"
#include "engine/tween/TweenSettings.h"

namespace engine::tween {

/// Handle to one tween of a value. Cheap to copy; the engine owns the tween itself.
class Tween : public TweenSettings<Tween> {
public:
    /// A handle to nothing: every call is a no-op.
    Tween() = default;

    /// Swaps the direction: the tween starts at the end value it was given and goes to the value the
    /// property has now, which it takes at once. Only before the tween first updates.
    Tween& From();

private:
    friend class TweenEngine;
    explicit Tween(NodeHandle handle) : TweenSettings(std::move(handle)) {}
};

} // namespace engine::tween
