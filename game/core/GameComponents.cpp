#include "game/core/GameComponents.h"

#include "engine/data/Reflection.h"
#include "game/core/GameStateListener.h"
#include "game/ui/MenuStateListener.h"

namespace scripts::general {

void RegisterGameComponents() {
    engine::data::ComponentRegistry& registry = engine::data::ComponentRegistry::Shared();
    // The two scene bootstraps: they carry no fields, the class alone does the work.
    TARVIX_COMPONENT(registry, scripts::ui::menu::MenuStateListener);
    TARVIX_COMPONENT(registry, scripts::general::GameStateListener);
}

} // namespace scripts::general
