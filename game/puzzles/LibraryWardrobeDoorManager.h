#pragma once

#include "game/core/ComponentWithGet.h"

namespace scripts::objects {

/// The library wardrobe that hides the gas valves.
class LibraryWardrobeDoorManager : public general::ComponentWithGet<LibraryWardrobeDoorManager> {
public:
    void ToggleDoors();

private:
    bool isOpened = false;
};

} // namespace scripts::objects
