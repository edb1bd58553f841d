#include "game/ui/MenuBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/samples/DemoRoom.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicPlayer.h"
#include "game/ui/MenuCameraDrift.h"

#include <algorithm>

namespace scripts::ui::menu {

void MenuBackdrop::Update() {
    // Frame 1 shows the title over black; the room goes up on frame 2, after that picture is out.
    if (!built_) {
        if (++frames_ < 2) return;
        built_ = true;
        builtAt_ = engine::core::Time::unscaledTime();
        engine::core::Scene* scene = gameObject().scene();
        if (!scene || !engine::render::DemoRoom::Build(*scene)) return;
        if (engine::core::GameObject* camera = scene->FindObject("Main Camera"))
            camera->AddComponent<MenuCameraDrift>();
        // The title is the canvas's; the room's own painted name stays dark.
        if (engine::core::GameObject* label = scene->FindObject("Label")) label->SetActive(false);
        // The one music player of the run, kept across loads (a later menu's copy leaves at once): made now
        // too, so that decoding the tracks does not hold up the first picture either.
        audio::CreateMusicPlayer(*scene);
    }
    engine::ui::Image* image = veil.Get();
    if (!image) return;
    const double t = (engine::core::Time::unscaledTime() - builtAt_) / std::max(fadeSeconds, 1e-3f);
    const float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
    // Ease out: the room comes up quickly, then settles into the dark.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    image->color.w = 1.0f + (restingAlpha - 1.0f) * eased;
    if (k >= 1.0f) SetEnabled(false);
}

} // namespace scripts::ui::menu
