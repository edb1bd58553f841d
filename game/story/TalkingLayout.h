#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::history {

/// The intro talk: two blocks of story text, the first time the house is ever played; later starts pass
/// straight to waking up.
class TalkingLayout : public general::UiComponent, public bindings::IOnGameStateChanged, public bindings::IVisible {
public:
    general::UiComponent* text1 = nullptr;
    general::UiComponent* text2 = nullptr;

    bool CanShowIntro() const;
    void SetIntroShown();
    void StartTalking();
    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;

private:
    std::string prefIntroWasShown = "pref_intro_was_shown";
};

} // namespace scripts::history
