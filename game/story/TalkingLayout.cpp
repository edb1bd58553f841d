/*
 * Plays the intro as one step in the flow of game states. Entering FirstTalking shows the panel
 * and starts the talk, and each path through StartTalking leads on to OpenEyes. Any other state
 * fades the panel out and destroys its object.
 */
#include "game/story/TalkingLayout.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"

namespace scripts::history {

using general::GameState;

bool TalkingLayout::CanShowIntro() const { return engine::core::Prefs::Shared().GetInt(prefIntroWasShown, 0) == 0; }

void TalkingLayout::SetIntroShown() { engine::core::Prefs::Shared().SetInt(prefIntroWasShown, 1); }

void TalkingLayout::OnGameStateChanged(GameState state) {
    SetVisible(state == GameState::FirstTalking, false);
    if (state == GameState::FirstTalking) StartTalking();
}

void TalkingLayout::SetVisible(bool visible, bool) {
    // Once destruction has been requested, later state changes must not start another fade on the
    // dying object.
    if (!group || IsDestroyRequested()) return;
    if (visible) {
        group->alpha = 1.0f;
        group->interactable = group->blocksRaycasts = true;
        return;
    }
    // The fade outlasts this call, so the callback checks that the object still exists before
    // destroying it.
    engine::core::Ref<engine::core::GameObject> self(&gameObject());
    engine::ui::DoFade(*group, 0.0f, 0.4f).OnComplete([self] {
        if (self.IsAlive()) engine::core::SceneManager::Destroy(*self);
    });
}

void TalkingLayout::StartTalking() {
    if (!CanShowIntro()) {
        general::GameStateManager::UpdateState(GameState::OpenEyes);
        return;
    }
    // Stored before the talk plays, so quitting halfway still counts as seen, and so does a
    // missing text block below.
    SetIntroShown();
    if (!text1 || !text1->group || !text2 || !text2->group) {
        general::GameStateManager::UpdateState(GameState::OpenEyes);
        return;
    }
    text1->group->alpha = 0.0f;
    text2->group->alpha = 0.0f;
    // A development run shortens the talk to a tenth.
    const float k = engine::core::Application::isDevelopment() ? 0.1f : 1.0f;
    // The full length is 1 + 3 + 2 + 3 + 3 + 2 + 3 = 17 s, or 1.7 s in a development run; the
    // state moves on once the second block has faded out.
    engine::tween::Tweens()
        .NewSequence()
        .AppendInterval(1.0f * k)
        .Append(engine::ui::DoFade(*text1->group, 1.0f, 3.0f * k))
        .AppendInterval(2.0f * k)
        .Append(engine::ui::DoFade(*text1->group, 0.0f, 3.0f * k))
        .Append(engine::ui::DoFade(*text2->group, 1.0f, 3.0f * k))
        .AppendInterval(2.0f * k)
        .Append(engine::ui::DoFade(*text2->group, 0.0f, 3.0f * k))
        .AppendCallback([] { general::GameStateManager::UpdateState(GameState::OpenEyes); })
        .SetLink(LifeToken());
}

} // namespace scripts::history
