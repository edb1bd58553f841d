#pragma once

#include "engine/core/Component.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/core/IOnMenuStateChanged.h"
#include "game/core/IOnMusicSettingChanged.h"

#include <memory>

namespace engine::audio {
class AudioClip;
class AudioSource;
} // namespace engine::audio

namespace scripts::audio {

/// The one music player of the run: made with the first menu, it survives every load and plays the menu
/// track in the menu and the main theme in the house, quietly, or not at all while music is off.
class AudioPlayer : public engine::core::Component,
                    public bindings::IOnGameStateChanged,
                    public bindings::IOnMenuStateChanged,
                    public bindings::IOnMusicSettingChanged {
public:
    /// Emitter volume in the menu with music on, and right after music is switched on in the settings.
    static constexpr float kMenuVolume = 0.02f;
    static constexpr float kSwitchedOnVolume = 0.035f;

    std::shared_ptr<engine::audio::AudioClip> mainMenu;
    std::shared_ptr<engine::audio::AudioClip> mainTheme;

    void OnGameStateChanged(general::GameState state) override;
    void OnMenuStateChanged(general::MenuState state) override;
    void OnMusicSettingChanged(bool enabled) override;

    /// The emitter this player drives; nullptr on a copy that is removing itself.
    engine::audio::AudioSource* emitter() const { return emitter_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::audio::AudioSource* emitter_ = nullptr;
};

} // namespace scripts::audio
