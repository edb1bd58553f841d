#pragma once

#include "engine/core/Component.h"

namespace scripts::objects {

/// Spins its object about the vertical, a turn every 3 seconds, for as long as it exists.
class EasterEgg : public engine::core::Component {
protected:
    void Start() override;
};

} // namespace scripts::objects
