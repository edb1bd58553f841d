/*
 * Moves a menu panel between shown and hidden by tweening its group's alpha and its transform's
 * scale together.
 */
#include "game/ui/MenuPanelFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/UiComponent.h"
#include "game/core/Utils.h"

namespace scripts::ui::menu {

using engine::tween::Ease;

void MenuPanelFade::Apply(general::UiComponent& panel, bool visible, float hiddenScale) const {
    // Input switches at once rather than when the fade ends, so a panel on its way out takes no
    // more clicks.
    util::Utils::SetClickable(panel.group, visible);
    if (!panel.group) return;
    auto& t = panel.transform();
    // A panel left before its entrance has finished must not fade back in when that entrance ends.
    engine::tween::Tweens().Kill(panel.group, false);
    // The scale tween is keyed to the transform, not to the group, so it needs its own kill.
    engine::tween::Tweens().Kill(&t, false);
    if (visible) {
        // The delay gives the outgoing panel a head start: with the defaults it is gone at 0.4 s
        // and the new one starts at 0.3 s, an overlap of 0.1 s.
        engine::ui::DoFade(*panel.group, 1.0f, showDuration).SetEase(Ease::OutCubic).SetDelay(showDelay);
        engine::tween::DoScale(t, glm::vec3(1.0f), showDuration).SetEase(Ease::OutCubic).SetDelay(showDelay);
    } else {
        engine::ui::DoFade(*panel.group, 0.0f, hideDuration).SetEase(Ease::InCubic);
        engine::tween::DoScale(t, glm::vec3(hiddenScale), hideDuration).SetEase(Ease::InCubic);
    }
}

} // namespace scripts::ui::menu
