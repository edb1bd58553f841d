#pragma once

#include "game/core/ComponentWithGet.h"

namespace scripts::objects {

/// The bars of the cell where the player wakes: they swing open once, when the red button is pressed with
/// the stick.
class JailDoor : public general::ComponentWithGet<JailDoor> {
public:
    void Open();
};

} // namespace scripts::objects
