/*
 * Fades the wake-up overlay in and out with the OpenEyes state and queues the day's opening
 * subtitles on entry. The label and the choice of lines both come from the player's remaining
 * lives, so the count must already be lowered when that state is announced.
 */
#include "game/story/OpenEyesLayout.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"
#include "game/story/SubtitlesManager.h"

namespace scripts::history {

using general::GameState;

namespace {

// Without a player the full count is used, which gives the first day: an empty label and zero days
// lost.
int PlayerLives() {
    const player::Player* player = player::Player::get();
    return player ? player->lives : player::Player::MaxLives();
}

} // namespace

std::string OpenEyesLayout::DayLabel(int lives, int maxLives) {
    if (lives == maxLives) return "";
    // With maxLives 3 and 2 lives left: 3 - 2 + 1 gives "DAY 2".
    return "DAY " + std::to_string(maxLives - lives + 1);
}

void OpenEyesLayout::OnGameStateChanged(GameState state) {
    SetVisible(state == GameState::OpenEyes, false);
    if (state == GameState::OpenEyes) QueueThoughts(player::Player::MaxLives() - PlayerLives());
}

void OpenEyesLayout::SetVisible(bool visible, bool) {
    if (group) {
        util::Utils::SetClickable(group, visible);
        engine::ui::DoFade(*group, visible ? 1.0f : 0.0f, visible ? 0.2f : 1.0f);
    }
    if (dayText) dayText->text = DayLabel(PlayerLives(), player::Player::MaxLives());
}

void OpenEyesLayout::QueueThoughts(int d) {
    // Without a subtitles manager the lines are dropped, but an unexpected count is still logged.
    SubtitlesManager* subtitles = SubtitlesManager::get();
    auto say = [subtitles](const char* text, float delay) {
        if (subtitles) subtitles->AppendText(text, delay);
    };
    switch (d) {
    case 0:
        say("Where I am?....", 2.0f);
        break;
    case 1:
        say("I have to get out of here", 2.0f);
        say("...as soon as possible", 0.0f);
        break;
    case 2:
        say("I'm still alive", 2.0f);
        say("This may be my last chance to get out", 0.0f);
        break;
    default:
        // Waking happens only with 1 to 3 lives left; any other count is a fault in the day cycle.
        engine::core::Log::Error("STORY: No message for this scenario! :))");
        break;
    }
}

} // namespace scripts::history
