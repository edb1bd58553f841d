/*
 * Builds the full-screen poster and shows or hides it on the ads service's word. Create lays out
 * the canvas, texts and close button; Start hides the panel and registers the callback through
 * which the service switches it. A click on the button goes to the service, which ends the ad and
 * calls back to hide the panel.
 */
#include "game/services/AdPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Utils.h"
#include "game/services/AdsService.h"
#include "game/ui/UiKit.h"

namespace scripts::util {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::SceneManager;
using scripts::ui::UiKit;

void AdPanel::Start() {
    Utils::SetVisibleAndClickable(group, false);
    // The service lives as long as the program and may outlast the panel, so the callback holds a
    // Ref and does nothing once the panel is gone.
    Ref<AdPanel> self(this);
    AdsService::Shared().SetPresenter([self](bool visible) {
        if (auto* panel = self.Get()) Utils::SetVisibleAndClickable(panel->group, visible);
    });
}

void AdPanel::Update() {
    // The ad runs on real time; its close button is offered once the service allows closing.
    if (!closeGroup) return;
    // The service's Close applies the same time limit, so the button is offered only when a click
    // would be accepted.
    const bool closable = AdsService::Shared().isShowing() &&
                          AdsService::Shared().showingFor() >= AdsService::kCloseAfterSeconds;
    Utils::SetVisibleAndClickable(closeGroup, closable);
}

void AdPanel::OnCloseClick() { AdsService::Shared().Close(); }

void AdPanel::Create() {
    // The layer survives scene loads, so a later call finds it by name and builds no second one.
    if (SceneManager::FindObject("AdsLayer")) return;
    GameObject& layer = SceneManager::CreateObject("AdsLayer");
    UiKit::Canvas(layer, 100);
    SceneManager::DontDestroyOnLoad(layer);

    GameObject& poster = UiKit::Fill(layer, "AdPanel");
    UiKit::Panel(poster, {0.0f, 0.0f, 0.0f, 0.97f});
    auto& panel = poster.AddComponent<AdPanel>();
    UiKit::Label(UiKit::Node(poster, "AdTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {1600, 200}), "HARDCORE MODE",
                 140, UiKit::kBloodLit);
    UiKit::Label(UiKit::Node(poster, "AdLine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1500, 120}),
                 "One life. Twice the speed. No second morning.", 52);
    UiKit::Label(UiKit::Node(poster, "AdSmall", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {1500, 80}),
                 "Escape the house in Hardcore", 36, {0.6f, 0.57f, 0.5f, 1.0f});
    GameObject& close = UiKit::Node(poster, "AdCloseButton", {1, 1}, {1, 1}, {-110, -90}, {150, 90});
    Ref<AdPanel> ref(&panel);
    UiKit::Button(close, "X", 48, [ref] {
        if (auto* p = ref.Get()) p->OnCloseClick();
    });
    // Until this is set closeGroup is null, which Update answers by returning early.
    panel.closeGroup = &close.AddComponent<engine::ui::CanvasGroup>();
}

} // namespace scripts::util
