/*
 * Covers the menu when its state becomes Loading and then switches scenes; any other state hides
 * the cover at once.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Utils.h"

namespace scripts::ui::menu::screens {

void LoadingScreen::OnMenuStateChanged(general::MenuState state) {
    SetVisible(state == general::MenuState::Loading, false);
}

void LoadingScreen::SetVisible(bool visible, bool) {
    util::Utils::SetClickable(group, visible);
    if (!group) return;
    if (!visible) {
        group->alpha = 0.0f;
        return;
    }
    // The load waits for the fade to complete, so the cover is fully opaque before the scene
    // changes.
    engine::ui::DoFade(*group, 1.0f, 1.0f).OnComplete([] { engine::core::SceneManager::LoadScene(1); });
}

} // namespace scripts::ui::menu::screens
