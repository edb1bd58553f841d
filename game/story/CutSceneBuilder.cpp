#include "game/story/CutSceneBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/HouseBuild.h"
#include "game/story/KilledLayout.h"
#include "game/story/OpenEyesLayout.h"
#include "game/story/SecondCameraManager.h"
#include "game/ui/UiKit.h"

namespace scripts::history {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::SceneManager;
using ui::UiKit;

namespace {

engine::ui::CanvasGroup& HiddenGroup(GameObject& go) {
    auto& group = go.AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

void BuildSecondCamera(general::HouseBuild& build) {
    // Under the house's root (at the origin, unturned): its local and world poses are the same, and it hears
    // the game states in the house's order, before the intro. It starts where the waking begins.
    GameObject& eye = SceneManager::CreateObject("SecondCamera", &build.world.transform());
    eye.transform().SetPosition({11.3f, 0.76f, -2.2f});
    eye.transform().SetEulerAngles({0.0f, 0.0f, -90.0f});
    auto& camera = eye.AddComponent<engine::render::Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 120.0f;
    // Its ears switch with it: the sound is heard from whichever camera renders.
    eye.AddComponent<engine::audio::AudioListener>();
    auto& manager = SceneManager::CreateObject("SecondCameraManager", &build.world.transform())
                        .AddComponent<SecondCameraManager>();
    manager.cam = &camera;
}

void BuildDeathScreen(GameObject& canvas) {
    GameObject& screen = UiKit::Fill(canvas, "KilledLayout");
    HiddenGroup(screen);
    // A dark wash with a band of blood across it: the kill camera's zoom on the face shows through.
    UiKit::Panel(screen, {0.03f, 0.0f, 0.0f, 0.55f});
    GameObject& stain = UiKit::Node(screen, "KilledStain", {0, 0.3f}, {1, 0.7f}, {0, 0}, {0, 0});
    UiKit::Panel(stain, {0.35f, 0.01f, 0.01f, 0.35f}).raycastTarget = false;
    auto& layout = screen.AddComponent<KilledLayout>();

    GameObject& content = UiKit::Fill(screen, "KilledContent");
    auto& contentGroup = content.AddComponent<engine::ui::CanvasGroup>();
    contentGroup.alpha = 0.0f;
    layout.content = &contentGroup;
    GameObject& title =
        UiKit::Node(content, "KilledTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {1400, 200});
    UiKit::Label(title, "GAME OVER", 140, UiKit::kBloodLit);
    Ref<KilledLayout> ref(&layout);
    GameObject& retry =
        UiKit::Node(content, "KilledRetryButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {-230, -90}, {380, 110});
    UiKit::Button(retry, "TRY AGAIN", 46, [ref] {
        if (KilledLayout* l = ref.Get()) l->OnRetryClicked();
    });
    GameObject& menu =
        UiKit::Node(content, "KilledMenuButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {230, -90}, {380, 110});
    UiKit::Button(menu, "MENU", 46, [ref] {
        if (KilledLayout* l = ref.Get()) l->OnMenuClicked();
    });
}

void BuildWakeUpOverlay(GameObject& canvas) {
    GameObject& overlay = UiKit::Fill(canvas, "OpenEyesLayout");
    HiddenGroup(overlay);
    GameObject& label =
        UiKit::Node(overlay, "OpenEyesDayText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {1200, 200});
    auto& layout = overlay.AddComponent<OpenEyesLayout>();
    layout.dayText = &UiKit::Label(label, "", 120, UiKit::kBone);
}

} // namespace

void BuildCutScenes(general::HouseBuild& build) {
    BuildSecondCamera(build);
    BuildDeathScreen(build.canvas);
    BuildWakeUpOverlay(build.canvas);
}

} // namespace scripts::history
