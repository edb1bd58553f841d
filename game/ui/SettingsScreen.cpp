/*
 * Edits a working copy of four settings and stores it on the way out. Start fills the copy, the
 * click handlers change it and refresh the labels, and graphics and music are also passed on at
 * once. Back saves first and then requests Main, and the panel's visibility follows from the state
 * change.
 */
#include "game/ui/SettingsScreen.h"

#include "engine/core/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Broadcast.h"
#include "game/core/IOnMusicSettingChanged.h"
#include "game/core/MenuStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/services/Analytics.h"
#include "game/ui/MenuPanelFade.h"

namespace scripts::ui::menu::screens {

using general::SettingsManager;

// Levels other than 0 and 1 read as ultra, so there is a label for every int.
const char* SettingsScreen::GraphicsText(int level) {
    if (level == 0) return "< LOW > ";
    if (level == 1) return "< MEDIUM >";
    return "< ULTRA >";
}

void SettingsScreen::Start() {
    graphics = SettingsManager::GetGraphics();
    sound = SettingsManager::IsSoundEnabled();
    music = SettingsManager::IsMusicEnabled();
    sens = SettingsManager::GetSensitivity();
    UpdateSettingsUiValues();
}

void SettingsScreen::UpdateSettingsUiValues() {
    if (graphicsValue) graphicsValue->text = GraphicsText(graphics);
    if (soundValue) soundValue->text = sound ? "On" : "OFF";
    if (musicValue) musicValue->text = music ? "On" : "OFF";
    // Setting the value silently keeps a refresh from coming back as a change made by the player.
    if (sensitivityValue) sensitivityValue->SetValueWithoutNotify(sens);
}

void SettingsScreen::OnGraphicsClick() {
    // Steps 0, 1, 2 and back to 0.
    graphics = graphics == 2 ? 0 : graphics + 1;
    util::Analytics::Log("Настройки/Смена графики", util::AnalyticsParameters{{"Графика", graphics}});
    engine::core::Application::SetQualityLevel(graphics);
    UpdateSettingsUiValues();
}

void SettingsScreen::OnSoundClick() {
    sound = !sound;
    UpdateSettingsUiValues();
}

void SettingsScreen::OnMusicClick() {
    music = !music;
    UpdateSettingsUiValues();
    const bool enabled = music;
    // Listeners receive the new value as an argument, because the stored setting stays old until
    // SaveSettings runs.
    general::Broadcast::To<bindings::IOnMusicSettingChanged>(
        [enabled](bindings::IOnMusicSettingChanged& l) { l.OnMusicSettingChanged(enabled); });
}

void SettingsScreen::OnSensitivityChange() {
    if (sensitivityValue) sens = sensitivityValue->value();
}

void SettingsScreen::SaveSettings() {
    SettingsManager::SetGraphics(graphics);
    SettingsManager::SetSoundEnabled(sound);
    SettingsManager::SetMusicEnabled(music);
    SettingsManager::SetSensitivity(sens);
}

void SettingsScreen::OnBackClick() {
    // Saved before the state changes, so code that reacts to Main reads the new values.
    SaveSettings();
    general::MenuStateManager::UpdateState(general::MenuState::Main);
}

void SettingsScreen::OnMenuStateChanged(general::MenuState state) {
    SetVisible(state == general::MenuState::Settings, false);
}

void SettingsScreen::SetVisible(bool visible, bool) { MenuPanelFade{0.5f, 0.3f, 0.4f}.Apply(*this, visible, 1.3f); }

} // namespace scripts::ui::menu::screens
