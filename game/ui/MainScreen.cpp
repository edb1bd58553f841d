/*
 * Drives the title screen from menu states. The start and settings clicks log an event and change
 * the state, and a state change comes back through OnMenuStateChanged to show or hide the panel.
 * The prompt's pulse is separate from that: it runs from Start to OnDestroy, whether or not the
 * panel is visible.
 */
#include "game/ui/MainScreen.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/MenuStateManager.h"
#include "game/services/Analytics.h"
#include "game/services/BuildSettings.h"
#include "game/ui/MenuPanelFade.h"

namespace scripts::ui::menu::screens {

using engine::tween::Ease;
using engine::tween::LoopType;
using general::MenuState;
using general::MenuStateManager;

void MainScreen::Start() {
    // The desktop build has no tracking authorisation to ask for; the answer would be ignored anyway.
    engine::core::Log::Info("MENU: tracking authorisation not needed on this platform");
    if (!tapToStart || !tapToStart->group) return;
    // Fade and scale share the 1.5 s leg and the easing, so they pulse in step, one full swing
    // every 3 s.
    engine::ui::DoFade(*tapToStart->group, 0.5f, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    engine::tween::DoScale(tapToStart->transform(), glm::vec3(0.9f), 1.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void MainScreen::OnDestroy() {
    if (!tapToStart) return;
    // Endless loops do not finish by themselves, so they are killed by target. The targets must
    // match what Start animated: the group for the fade, the transform for the scale.
    if (tapToStart->group) engine::tween::Tweens().Kill(tapToStart->group, false);
    engine::tween::Tweens().Kill(&tapToStart->transform(), false);
}

void MainScreen::OnStartClick() {
    util::Analytics::Log("Меню/Нажата кнопка старт");
    MenuStateManager::UpdateState(MenuState::ChooseMode);
}

void MainScreen::OnSettingsClick() {
    util::Analytics::Log("Меню/Нажата кнопка настройки");
    MenuStateManager::UpdateState(MenuState::Settings);
}

void MainScreen::OnPrivacyPolicyClick() {
    engine::core::Application::OpenURL(util::BuildSettings::Get().privacyPolicyUrl);
}

void MainScreen::OnMenuStateChanged(MenuState state) {
    // Holds the state just entered and must be set first, because SetVisible picks the scale from
    // it.
    lastState = state;
    SetVisible(state == MenuState::Main, false);
}

void MainScreen::SetVisible(bool visible, bool) {
    // Going on to ChooseMode grows the panel to 1.3 as it fades; any other exit, such as Settings,
    // shrinks it to 0.7. When the panel is shown it scales to 1 and this argument has no effect.
    MenuPanelFade{0.5f, 0.3f, 0.4f}.Apply(*this, visible, lastState == MenuState::ChooseMode ? 1.3f : 0.7f);
}

} // namespace scripts::ui::menu::screens
