#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace scripts::ui::menu {

/// The dim room behind the title, and the menu's music. The title screen shows first on its own, over
/// black, and the room is built (and the music player made) once that first frame is on screen; then the
/// veil over the room lifts from black to its resting shade, so the game answers at once and the backdrop
/// fades in instead of holding up the first picture.
class MenuBackdrop : public engine::core::Component {
public:
    /// The dark panel between the room and the text.
    engine::core::Ref<engine::ui::Image> veil;
    /// The veil's alpha once the room is up, and the seconds it takes to get there from black.
    float restingAlpha = 0.35f;
    float fadeSeconds = 1.2f;

    bool built() const { return built_; }

protected:
    void Update() override;

private:
    int frames_ = 0;
    bool built_ = false;
    double builtAt_ = 0.0;
};

} // namespace scripts::ui::menu
