/*
 * Plays the ending as a timed chain when the game enters Exit and hides the layout in the other
 * states. The chain fades in the thank-you line, starts the credits and loads scene 0 when their
 * scroll completes; OnBackClick gets there sooner. Delayed callbacks hold a Ref and test it,
 * because the layout may be gone when they run.
 */
#include "game/story/EndGameLayout.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Utils.h"

namespace scripts::history {

using engine::ui::DoFade;
using general::GameState;

void EndGameLayout::OnGameStateChanged(GameState state) {
    if (!group) return;
    if (state != GameState::Exit) {
        util::Utils::SetVisibleAndClickable(group, false);
        return;
    }
    for (general::UiComponent* part : {thanksObj, titres, closeBtn})
        if (part && part->group) part->group->alpha = 0.0f;
    // Clicks are taken from the start, although the group only fades in between 5.5 and 6.5 s.
    util::Utils::SetClickable(group, true);
    DoFade(*group, 1.0f, 1.0f).SetDelay(5.5f);

    engine::core::Ref<EndGameLayout> self(this);
    auto seq = engine::tween::Tweens().NewSequence();
    // With both parts present, the thanks fade in from 7 to 8 s and hold until 10, when the scroll
    // starts; they fade out by 11 and the credits are opaque at 12. Without the thanks, the scroll
    // starts at 9.
    seq.AppendInterval(7.0f);
    if (thanksObj && thanksObj->group) seq.Append(DoFade(*thanksObj->group, 1.0f, 1.0f));
    seq.AppendInterval(2.0f);
    seq.AppendCallback([self] {
        if (auto* s = self.Get()) s->StartTitres();
    });
    if (thanksObj && thanksObj->group) seq.Append(DoFade(*thanksObj->group, 0.0f, 1.0f));
    if (titres && titres->group) seq.Append(DoFade(*titres->group, 1.0f, 1.0f));
    seq.SetLink(LifeToken());

    util::Utils::Delayed(10.0f, [self] {
        auto* s = self.Get();
        if (s && s->closeBtn && s->closeBtn->group) DoFade(*s->closeBtn->group, 1.0f, 1.0f);
    });
}

void EndGameLayout::StartTitres() {
    auto back = [] { engine::core::SceneManager::LoadScene(0); };
    // With nothing to scroll, the same 32 seconds still pass before the scene loads.
    if (!titres || !titres->rect) {
        util::Utils::Delayed(kScrollSeconds, back);
        return;
    }
    titres->rect->anchoredPosition.y = 0.0f;
    engine::ui::DoAnchorPos(*titres->rect, {titres->rect->anchoredPosition.x, kScrollHeight}, kScrollSeconds)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(back);
}

void EndGameLayout::OnBackClick() { engine::core::SceneManager::LoadScene(0); }

} // namespace scripts::history
