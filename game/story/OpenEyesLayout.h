#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace scripts::history {

/// The wake-up overlay: "DAY n" from the second day on, and the hero's first thoughts of the day.
class OpenEyesLayout : public general::UiComponent,
                       public bindings::IOnGameStateChanged,
                       public bindings::IVisible {
public:
    /// Shows "DAY " and the day number; empty on the first day.
    engine::ui::Text* dayText = nullptr;

    void OnGameStateChanged(general::GameState state) override;
    /// Always fades (in over 0.2 s, out over 1 s) and refreshes the day text; `animate` is not used.
    void SetVisible(bool visible, bool animate) override;

    /// The day label for `lives` left of `maxLives`: "" on the first day, else "DAY " and the day number.
    static std::string DayLabel(int lives, int maxLives);

private:
    /// Queues the thoughts of the day that begins (d days lost so far).
    void QueueThoughts(int d);
};

} // namespace scripts::history
