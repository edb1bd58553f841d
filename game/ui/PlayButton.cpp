/*
 * Loads scene 1 directly on a click, without touching the menu state.
 */
#include "game/ui/PlayButton.h"

#include "engine/core/SceneManager.h"

namespace scripts::ui::menu {

void PlayButton::OnClick() { engine::core::SceneManager::LoadScene(1); }

} // namespace scripts::ui::menu
