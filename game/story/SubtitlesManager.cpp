/*
 * Plays queued lines through a loop that keeps itself going. Start makes the first TryShowText
 * call, and each call arranges the next, either as a short poll or as the last callback of a
 * line's sequence. AppendText just fills the queue, so a new line waits until the one on screen
 * has finished.
 */
#include "game/story/SubtitlesManager.h"

#include "engine/core/Trace.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Utils.h"

namespace scripts::history {

using util::Utils;

void SubtitlesManager::AppendText(const std::string& text, float delay) {
    // Compared with the back of the queue alone: A, B, A keeps all three, and a line already taken
    // off for display can be queued again.
    if (!texts.empty() && texts.back().text == text) return;
    texts.emplace_back(text, delay);
}

void SubtitlesManager::Start() {
    if (subtitleText) subtitleText->text.clear();
    Utils::SetVisibleAndClickable(group, false);
    TryShowText();
}

void SubtitlesManager::TryShowText() {
    engine::core::Ref<SubtitlesManager> self(this);
    auto again = [self] {
        if (auto* s = self.Get()) s->TryShowText();
    };
    if (texts.empty() || !group) {
        Utils::Delayed(0.2f, again);
        return;
    }
    // A copy, since pop_front destroys the queued element while its text and delay are still
    // needed below.
    const Subtitle line = texts.front();
    texts.pop_front();
    if (subtitleText) subtitleText->text = line.text;
    engine::tween::Tweens()
        .NewSequence()
        .AppendInterval(line.delay)
        .AppendCallback([text = line.text] { engine::core::Trace::Shared().Write("subtitle", {{"text", text}}); })
        .Append(engine::ui::DoFade(*group, 1.0f, 0.3f))
        .AppendInterval(2.0f)
        .Append(engine::ui::DoFade(*group, 0.0f, 0.6f))
        .AppendCallback(again)
        .SetTarget(group)
        .SetLink(LifeToken());
}

} // namespace scripts::history
