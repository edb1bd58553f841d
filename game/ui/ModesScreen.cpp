/*
 * Turns a press on a mode into a stored difficulty, a log entry and a move to Loading. The panel's
 * fade follows the menu state: OnMenuStateChanged keeps the new state and SetVisible reads it to
 * pick a fade argument.
 */
#include "game/ui/ModesScreen.h"

#include "game/core/MenuStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/ui/MenuPanelFade.h"

namespace scripts::ui::menu::screens {

using general::MenuState;
using general::MenuStateManager;
using general::SettingsManager;

void ModesScreen::OnModeClick(int index) {
    // Stored before the state moves, so code that reacts to Loading already finds the chosen
    // difficulty.
    SettingsManager::SetDifficulty(index);
    util::Analytics::Log("Меню/Старт игры", util::AnalyticsParameters{
                                                 {"Режим", index},
                                                 {"Графика", SettingsManager::GetGraphics()},
                                                 {"Звук", SettingsManager::IsSoundEnabled()},
                                                 {"Музыка", SettingsManager::IsMusicEnabled()},
                                                 {"Чувствительность", SettingsManager::GetSensitivity()},
                                             });
    MenuStateManager::UpdateState(MenuState::Loading);
    util::AdsManager::ShowAd();
}

void ModesScreen::OnBackClick() { MenuStateManager::UpdateState(MenuState::Main); }

void ModesScreen::OnMenuStateChanged(MenuState state) {
    // Must come before SetVisible: Loading selects 1.3 there and other states 0.7, so a later
    // write would apply the previous state's value.
    lastState = state;
    SetVisible(state == MenuState::ChooseMode, false);
}

void ModesScreen::SetVisible(bool visible, bool) {
    MenuPanelFade{0.7f, 0.3f, 0.4f}.Apply(*this, visible, lastState == MenuState::Loading ? 1.3f : 0.7f);
}

} // namespace scripts::ui::menu::screens
