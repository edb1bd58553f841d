/*
 * Looks up a build's named objects by asking its scene for them.
 */
#include "game/core/HouseBuild.h"

#include "engine/core/Scene.h"

namespace scripts::general {

engine::core::GameObject* HouseBuild::Find(const std::string& name) const { return scene.FindObject(name); }

} // namespace scripts::general
