#pragma once

#include "game/core/ComponentWithGet.h"
#include "game/core/IOnGameStateChanged.h"

namespace engine::render {
class Camera;
}

namespace scripts::history {

/// The cut-scene camera. It renders in every game state but free play, item close-ups and video tutorials
/// (when the player's own camera renders), and flies the scripted sequences: waking up, the valve close-up,
/// the crawl through the hidden wall, the ritual's opening, the exit, hints, hiding and kills. Most of them
/// start from the player's exact view, so that the switch of cameras cannot be seen.
class SecondCameraManager : public general::ComponentWithGet<SecondCameraManager>,
                            public bindings::IOnGameStateChanged {
public:
    /// The cut-scene camera, at the root of the scene (its local and world poses are the same).
    engine::render::Camera* cam = nullptr;

    void OnGameStateChanged(general::GameState state) override;

    /// Waking: lying on the side, looking about, rising to the player's eyes; ends in Main (6 s, 1.2 s in
    /// development runs).
    void ShowFirstScene();
    /// Flies to the bath valve and waits there.
    void ShowBathroomValve();
    /// Flies back from the valve to the player's eyes; ends in Main.
    void CloseBathroomValve();
    /// Carries the player through the sleep-room hatch: into the wall when `inWall`, else out of it; ends in
    /// Main.
    void GoToHiddenWall(bool inWall);
    /// Flies to the altar; the ritual takes the camera from there.
    void ShowRitual();
    /// Flies to the exit door and drifts through it.
    void ShowExit();
    /// Flies towards the next milestone's viewpoint, cuts to it behind the hint cover, looks around and
    /// shows the hint's back button.
    void ShowHint();
    /// Flies into the wardrobe used last.
    void ShowHide();
    /// Flies back from the wardrobe to the player's eyes; ends in Main.
    void CloseHide();
    /// Faces the monster, zooms in on it, then returns the player and the monster to their start poses.
    void ShowKill();

private:
    /// Puts the camera at the player camera's world pose, at once.
    void TakeOverPlayerView();
};

} // namespace scripts::history
