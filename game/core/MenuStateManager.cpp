/*
 * Keeps one menu state for the process and passes an update on in a fixed order: store, observer,
 * listeners. Code called from either one already reads the new value through Current or NowIs.
 */
#include "game/core/MenuStateManager.h"

#include "game/core/Broadcast.h"
#include "game/core/IOnMenuStateChanged.h"

namespace scripts::general {
namespace {
MenuState menuState = MenuState::Main;
std::function<void(MenuState)> menuObserver;
} // namespace

void MenuStateManager::UpdateState(MenuState newState) {
    menuState = newState;
    if (menuObserver) menuObserver(newState);
    // The lambda reads the stored value, so if a listener updates the state again, the listeners
    // after it receive the newer one.
    Broadcast::To<bindings::IOnMenuStateChanged>(
        [](bindings::IOnMenuStateChanged& l) { l.OnMenuStateChanged(menuState); });
}

bool MenuStateManager::NowIs(MenuState checkState) { return menuState == checkState; }
MenuState MenuStateManager::Current() { return menuState; }
void MenuStateManager::SetObserver(std::function<void(MenuState)> observer) { menuObserver = std::move(observer); }
void MenuStateManager::Reset() { menuState = MenuState::Main; }

} // namespace scripts::general
