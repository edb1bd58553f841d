/*
 * Brings the menu to its starting condition: states first, then graphics level and frame rate,
 * then the two services.
 */
#include "game/ui/MenuStateListener.h"

#include "engine/core/Application.h"
#include "game/core/GameStateManager.h"
#include "game/core/MenuStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationsManager.h"

namespace scripts::ui::menu {

// Reacts to no state, so the one requested in Start changes nothing here.
void MenuStateListener::OnMenuStateChanged(general::MenuState) {}

void MenuStateListener::Start() {
    general::GameStateManager::UpdateState(general::GameState::Menu);
    general::MenuStateManager::UpdateState(general::MenuState::Main);
    engine::core::Application::SetQualityLevel(general::SettingsManager::GetGraphics());
    // A constant, unlike the level above, which comes from the stored settings.
    engine::core::Application::SetTargetFrameRate(60);
    util::NotificationsManager::SendNotification();
    util::AdsManager::Init();
}

} // namespace scripts::ui::menu
