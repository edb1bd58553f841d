#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

#include <string>

namespace engine::video {
class VideoPlayer;
}
namespace engine::ui {
class Text;
}

namespace scripts::ui::game {

/// The full-screen overlay of the two one-time video tutorials (looking at things to take them; dragging
/// items from the inventory to use them).
class VideoHintLayout : public general::UiComponent, public bindings::IOnGameStateChanged, public bindings::IVisible {
public:
    /// Clip paths ("clips/get_key", "clips/open_door").
    std::string clipGetKey;
    std::string clipOpenDoor;
    engine::ui::CanvasGroup* videoGroup = nullptr;
    engine::ui::CanvasGroup* titleGroup = nullptr;
    engine::ui::CanvasGroup* hintGroup = nullptr;
    engine::ui::CanvasGroup* buttonGroup = nullptr;
    /// The advice label on the hint group's object.
    engine::ui::Text* hintText = nullptr;

    static void SetVideoId(int videoId) { videoIndex = videoId; }
    static int VideoId() { return videoIndex; }
    static bool IsGetKeyClipShown();
    static bool IsOpenDoorClipShown();
    static void SetGetKeyClipShown();
    static void SetOpenDoorClipShown();
    static bool CanShowGetKeyClip() { return !isGetKeyClipShown; }
    static bool CanShowOpenDoorClip() { return !isOpenDoorClipShown; }

    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;
    void PlayVideo();
    void StopVideo();
    void Close();

protected:
    void Start() override;

private:
    static inline int videoIndex = -1;
    static inline const char* prefGetKeyClipShown = "pref_get_key_clip_shown";
    static inline const char* prefOpenDoorClipShown = "pref_open_door_clip_shown";
    static inline bool isGetKeyClipShown = false;
    static inline bool isOpenDoorClipShown = false;

    engine::video::VideoPlayer* clipPlayer = nullptr;
};

} // namespace scripts::ui::game
