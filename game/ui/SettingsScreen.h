#pragma once

#include "game/core/IOnMenuStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace scripts::ui::menu::screens {

/// The settings panel: graphics level, sound, music and look sensitivity. It works on its own copy of the
/// values; back stores all four at once.
class SettingsScreen : public general::UiComponent, public bindings::IOnMenuStateChanged, public bindings::IVisible {
public:
    engine::ui::Text* graphicsValue = nullptr;
    engine::ui::Text* soundValue = nullptr;
    engine::ui::Text* musicValue = nullptr;
    engine::ui::Slider* sensitivityValue = nullptr;

    void OnGraphicsClick();
    void OnSoundClick();
    void OnMusicClick();
    void OnBackClick();
    void OnSensitivityChange();
    void SaveSettings();
    void UpdateSettingsUiValues();
    void OnMenuStateChanged(general::MenuState state) override;
    void SetVisible(bool visible, bool animate) override;

    /// The label of a graphics level: "< LOW > ", "< MEDIUM >" or "< ULTRA >".
    static const char* GraphicsText(int level);

protected:
    void Start() override;

private:
    int graphics = 2;
    bool sound = true;
    bool music = true;
    float sens = 1.0f;
};

} // namespace scripts::ui::menu::screens
