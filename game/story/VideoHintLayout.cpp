/*
 * Shows one of two tutorial clips when the game state enters VideoHint and hides again on any
 * other state. The static videoIndex picks the clip and has to be set through SetVideoId before
 * that state change, because SetVisible reads it for the analytics, the advice and the delayed
 * start. Whether a clip was seen is held twice: in Prefs across runs, and in static flags that the
 * CanShow checks read.
 */
#include "game/story/VideoHintLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/services/Analytics.h"

namespace scripts::ui::game {

using engine::core::Prefs;
using engine::ui::DoFade;

namespace {
// Index 0 is the key clip; any other value, including the initial -1, gives the door text.
const char* AnalyticsValue(int index) { return index == 0 ? "Взять ключ" : "Открыть дверь"; }
const char* Advice(int index) {
    return index == 0 ? "Look directly to objects to collect them" : "Drag items from inventory to use them";
}
} // namespace

bool VideoHintLayout::IsGetKeyClipShown() { return Prefs::Shared().GetInt(prefGetKeyClipShown, 0) == 1; }
bool VideoHintLayout::IsOpenDoorClipShown() { return Prefs::Shared().GetInt(prefOpenDoorClipShown, 0) == 1; }

void VideoHintLayout::SetGetKeyClipShown() {
    // Flag and preference change together, so CanShowGetKeyClip answers false at once without
    // reading Prefs.
    isGetKeyClipShown = true;
    Prefs::Shared().SetInt(prefGetKeyClipShown, 1);
}

void VideoHintLayout::SetOpenDoorClipShown() {
    isOpenDoorClipShown = true;
    Prefs::Shared().SetInt(prefOpenDoorClipShown, 1);
}

void VideoHintLayout::Start() {
    clipPlayer = gameObject().GetComponent<engine::video::VideoPlayer>();
    // Until this runs the flags are false, so the CanShow checks say yes whatever Prefs holds.
    isGetKeyClipShown = IsGetKeyClipShown();
    isOpenDoorClipShown = IsOpenDoorClipShown();
}

void VideoHintLayout::OnGameStateChanged(general::GameState state) {
    SetVisible(state == general::GameState::VideoHint, false);
}

void VideoHintLayout::SetVisible(bool visible, bool) {
    if (!group) return;
    util::Utils::SetClickable(group, visible);
    DoFade(*group, visible ? 1.0f : 0.0f, visible ? 1.0f : 0.6f);
    if (!visible) {
        StopVideo();
        return;
    }
    util::Analytics::Log("Игра/Показано обучение",
                         util::AnalyticsParameters{{"Видео", std::string(AnalyticsValue(videoIndex))}});
    engine::core::Ref<VideoHintLayout> self(this);
    // Not cancelled when the overlay closes early: the clip still counts as shown at the one-second mark.
    util::Utils::Delayed(1.0f, [self] {
        // With the component gone there is nothing to play, but the static setters can still
        // record the clip. videoIndex is read when the delay ends, not when it starts.
        if (auto* s = self.Get())
            s->PlayVideo();
        else if (videoIndex == 0)
            SetGetKeyClipShown();
        else if (videoIndex == 1)
            SetOpenDoorClipShown();
    });
    if (hintText) hintText->text = Advice(videoIndex);
    // The entrance runs in steps, counted from the moment of showing: title at 0.5 s, hint at 0.8
    // s, clip started at 1 s, its picture fading in from 2 s, and the button from 11 s.
    if (videoGroup) {
        videoGroup->alpha = 0.0f;
        DoFade(*videoGroup, 1.0f, 1.0f).SetDelay(2.0f);
        auto& t = videoGroup->transform();
        t.SetLocalScale(glm::vec3(0.7f));
        engine::tween::DoScale(t, glm::vec3(1.0f), 0.7f).SetDelay(2.0f);
    }
    if (titleGroup) {
        titleGroup->alpha = 0.0f;
        DoFade(*titleGroup, 1.0f, 0.7f).SetDelay(0.5f);
    }
    if (hintGroup) {
        hintGroup->alpha = 0.0f;
        DoFade(*hintGroup, 1.0f, 0.7f).SetDelay(0.8f);
    }
    if (buttonGroup) {
        buttonGroup->alpha = 0.0f;
        DoFade(*buttonGroup, 1.0f, 0.4f).SetDelay(11.0f);
        engine::tween::DoScale(buttonGroup->transform(), glm::vec3(1.08f), 0.65f)
            .SetEase(engine::tween::Ease::InOutSine)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
}

void VideoHintLayout::PlayVideo() {
    // Recorded before the player check, so a missing player does not cause the tutorial to be
    // offered again.
    if (videoIndex == 0) SetGetKeyClipShown();
    if (videoIndex == 1) SetOpenDoorClipShown();
    if (!clipPlayer) return;
    clipPlayer->Stop();
    clipPlayer->clipPath = videoIndex == 0 ? clipGetKey : clipOpenDoor;
    clipPlayer->Play();
}

void VideoHintLayout::StopVideo() {
    if (clipPlayer) clipPlayer->Stop();
}

void VideoHintLayout::Close() {
    util::Analytics::Log("Игра/Закрыто обучение",
                         util::AnalyticsParameters{{"Видео", std::string(AnalyticsValue(videoIndex))}});
    // Nothing is hidden here: the move to Main reaches OnGameStateChanged, which fades the overlay
    // and stops the clip.
    general::GameStateManager::UpdateState(general::GameState::Main);
}

} // namespace scripts::ui::game
