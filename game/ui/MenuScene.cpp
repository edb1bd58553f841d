/*
 * Builds the title menu in code: a state listener, a canvas with veil, title and four screens, the
 * backdrop behind them, and the ad panel. Each screen starts hidden and is shown by its own
 * component in answer to menu states, so the builders just lay out nodes and connect them. Clicks
 * reach the screens through Ref handles, while widgets a screen must reach later, such as the
 * prompt, the value labels and the slider, are handed over as plain pointers in its fields.
 */
#include "game/ui/MenuScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/AdPanel.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuBackdrop.h"
#include "game/ui/MenuStateListener.h"
#include "game/ui/ModesScreen.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/UiKit.h"

namespace scripts::ui::menu {

using engine::core::GameObject;
using engine::core::Ref;
using screens::LoadingScreen;
using screens::MainScreen;
using screens::ModesScreen;
using screens::SettingsScreen;

namespace {

/// A full-screen panel that starts hidden (its screen shows it when the menu state names it).
template <class T>
T& Screen(GameObject& canvas, const char* name) {
    GameObject& go = UiKit::Fill(canvas, name);
    auto& group = go.AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    // Zero alpha alone would leave an invisible full-screen group that still catches clicks, so
    // input is switched off too.
    group.interactable = group.blocksRaycasts = false;
    return go.AddComponent<T>();
}

/// A button on a screen that calls `method` of the screen when clicked.
template <class T>
void ScreenButton(T& screen, const char* name, const char* text, glm::vec2 position, glm::vec2 size,
                  void (T::*method)()) {
    GameObject& go = UiKit::Node(screen.gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    // If the screen is gone when the handler runs, the Ref gives null and the click does nothing.
    Ref<T> ref(&screen);
    // The text size follows the button's height: 110 gives 49.5 and 90 gives 40.5.
    UiKit::Button(go, text, size.y * 0.45f, [ref, method] {
        if (T* s = ref.Get()) (s->*method)();
    });
}

void BuildMainScreen(GameObject& canvas) {
    auto& main = Screen<MainScreen>(canvas, "MainScreen");
    UiKit::Label(UiKit::Node(main.gameObject(), "Tagline", {0.5f, 1}, {0.5f, 1}, {0, -330}, {1400, 70}),
                 "Nobody leaves this house. Nobody but you.", 36, {0.66f, 0.62f, 0.55f, 1.0f});
    ScreenButton(main, "StartButton", "START", {0, -40}, {520, 110}, &MainScreen::OnStartClick);
    ScreenButton(main, "SettingsButton", "SETTINGS", {0, -180}, {520, 90}, &MainScreen::OnSettingsClick);
    // Laid out directly because ScreenButton anchors to the centre, while this button keeps its
    // place relative to the bottom edge.
    GameObject& privacy = UiKit::Node(main.gameObject(), "PrivacyPolicyButton", {0.5f, 0}, {0.5f, 0}, {0, 60},
                                      {420, 56});
    Ref<MainScreen> ref(&main);
    UiKit::Button(privacy, "Privacy policy", 26, [ref] {
        if (auto* s = ref.Get()) s->OnPrivacyPolicyClick();
    });
    GameObject& prompt = UiKit::Node(main.gameObject(), "TapToStart", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -320},
                                     {900, 70});
    UiKit::Label(prompt, "Tap to start... if you dare", 38, {0.75f, 0.7f, 0.62f, 1.0f});
    // Adds nothing to UiComponent; it gives MainScreen one pointer through which to pulse the
    // prompt's group and transform.
    struct Prompt : general::UiComponent {};
    main.tapToStart = &prompt.AddComponent<Prompt>();
}

void BuildModesScreen(GameObject& canvas) {
    auto& modes = Screen<ModesScreen>(canvas, "ModesScreen");
    UiKit::Label(UiKit::Node(modes.gameObject(), "ModesTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 185}, {1200, 90}),
                 "CHOOSE YOUR NIGHTMARE", 56);
    struct Mode {
        const char* name;
        const char* text;
        const char* note;
        int index;
        float y;
    };
    // OnModeClick receives the index, not the place in the list, so rows can be reordered but
    // renumbering them changes the mode a button picks. Rows step by 140 with buttons 100 high,
    // which leaves gaps of 40.
    const Mode list[] = {
        {"TrainingButton", "TRAINING", "No monster. Learn the house.", 0, 60},
        {"NormalButton", "NORMAL", "Three lives. Three days.", 1, -80},
        {"HardcoreButton", "HARDCORE", "One life. It moves twice as fast.", 2, -220},
    };
    Ref<ModesScreen> ref(&modes);
    for (const Mode& m : list) {
        GameObject& go = UiKit::Node(modes.gameObject(), m.name, {0.5f, 0.5f}, {0.5f, 0.5f}, {-180, m.y}, {440, 100});
        // Copied out because the closure outlives both the loop and the local list.
        const int index = m.index;
        UiKit::Button(go, m.text, 44, [ref, index] {
            if (auto* s = ref.Get()) s->OnModeClick(index);
        });
        // Shares the button's y so that the two line up, and takes its name from the button, as in
        // "TrainingButtonNote".
        UiKit::Label(UiKit::Node(modes.gameObject(), std::string(m.name) + "Note", {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {300, m.y}, {560, 100}),
                     m.note, 30, {0.7f, 0.66f, 0.58f, 1.0f}, false);
    }
    ScreenButton(modes, "ModesBackButton", "BACK", {0, -370}, {320, 80}, &ModesScreen::OnBackClick);
}

void BuildSettingsScreen(GameObject& canvas) {
    auto& settings = Screen<SettingsScreen>(canvas, "SettingsScreen");
    UiKit::Label(UiKit::Node(settings.gameObject(), "SettingsTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 215},
                             {1000, 90}),
                 "SETTINGS", 56);
    // Member pointers let one loop wire all three rows: `method` is what a click calls, and
    // `value` is the field of the screen that receives the row's label.
    struct Row {
        const char* label;
        const char* button;
        void (SettingsScreen::*method)();
        engine::ui::Text* SettingsScreen::*value;
        float y;
    };
    // Rows step by 110 with buttons 84 high. The sensitivity row after the loop carries on the
    // same step, at -100 - 110 = -210, so moving these rows means moving that one too.
    const Row rows[] = {
        {"Graphics", "GraphicsButton", &SettingsScreen::OnGraphicsClick, &SettingsScreen::graphicsValue, 120},
        {"Sound", "SoundButton", &SettingsScreen::OnSoundClick, &SettingsScreen::soundValue, 10},
        {"Music", "MusicButton", &SettingsScreen::OnMusicClick, &SettingsScreen::musicValue, -100},
    };
    Ref<SettingsScreen> ref(&settings);
    for (const Row& r : rows) {
        UiKit::Label(UiKit::Node(settings.gameObject(), std::string(r.button) + "Caption", {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {-260, r.y}, {360, 80}),
                     r.label, 40, UiKit::kBone, false);
        GameObject& go =
            UiKit::Node(settings.gameObject(), r.button, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, r.y}, {420, 84});
        auto method = r.method;
        // The button's own caption is empty because the value label made below takes its place.
        // The method pointer is captured by value, as `rows` no longer exists when a click comes.
        UiKit::Button(go, "", 0, [ref, method] {
            if (auto* s = ref.Get()) (s->*method)();
        });
        // For the Sound row this creates "SoundButtonValue" and stores its address in
        // settings.soundValue. The canvas owns the label; the screen just points to it.
        settings.*(r.value) = &UiKit::Label(UiKit::Fill(go, std::string(r.button) + "Value"), "", 38);
    }
    UiKit::Label(UiKit::Node(settings.gameObject(), "SensitivityCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {-260, -210},
                             {360, 80}),
                 "Look sensitivity", 40, UiKit::kBone, false);
    GameObject& sliderObject =
        UiKit::Node(settings.gameObject(), "SensitivitySlider", {0.5f, 0.5f}, {0.5f, 0.5f}, {180, -210}, {420, 34});
    auto& slider = UiKit::Slider(sliderObject, 0.2f, 3.0f);
    // The new value is not passed on, since OnSensitivityChange takes no argument. The screen has
    // the slider itself through sensitivityValue, which is set just below and must stay set for
    // the handler to be of use.
    slider.onValueChanged.AddListener([ref](float) {
        if (auto* s = ref.Get()) s->OnSensitivityChange();
    });
    settings.sensitivityValue = &slider;
    ScreenButton(settings, "SettingsBackButton", "BACK", {0, -350}, {320, 80}, &SettingsScreen::OnBackClick);
}

void BuildLoadingScreen(GameObject& canvas) {
    auto& loading = Screen<LoadingScreen>(canvas, "LoadingScreen");
    // Opaque black on the screen's own object, so at full group alpha it hides what lies beneath,
    // while the loading text is a child and shows on top.
    UiKit::Panel(loading.gameObject(), {0, 0, 0, 1});
    UiKit::Label(UiKit::Node(loading.gameObject(), "LoadingText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90}),
                 "The house is waking...", 44, {0.7f, 0.66f, 0.58f, 1.0f});
}

} // namespace

// Creation order on the canvas sets what covers what: the veil first, then the title and the
// screens, with the loading screen last so that its black panel covers the title too.
bool BuildMenuScene(engine::core::Scene& scene) {
    scene.CreateObject("MenuStateListener").AddComponent<MenuStateListener>();
    GameObject& canvas = UiKit::Canvas(scene.CreateObject("MenuCanvas"));
    // A dark veil over the backdrop keeps the text readable; it starts black and lifts once the room is up.
    auto& veil = UiKit::Panel(UiKit::Fill(canvas, "Veil"), {0.0f, 0.0f, 0.0f, 1.0f});
    // The veil fills the whole canvas and is there just to be seen, so it must not take part in
    // click tests.
    veil.raycastTarget = false;
    // Behind the title: a dim room where something stands and looks around, seen by a drifting camera.
    scene.CreateObject("MenuBackdrop").AddComponent<MenuBackdrop>().veil = &veil;
    // A child of the canvas, not of the main screen, so it stays in place while the screens fade
    // and scale.
    GameObject& title = UiKit::Node(canvas, "Title", {0.5f, 1}, {0.5f, 1}, {0, -200}, {1600, 220});
    UiKit::Label(title, "TARVIX", 190, UiKit::kBloodLit);
    BuildMainScreen(canvas);
    BuildModesScreen(canvas);
    BuildSettingsScreen(canvas);
    BuildLoadingScreen(canvas);
    util::AdPanel::Create();
    // No step above reports a failure, so the result is true on every call.
    return true;
}

} // namespace scripts::ui::menu
