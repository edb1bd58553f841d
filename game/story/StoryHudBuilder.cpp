/*
 * Builds the story's widgets on the house canvas. Each builder creates its nodes, gives the ones
 * that fade a canvas group with a starting alpha, adds the component that drives them and hands it
 * pointers to its parts. Button actions hold a Ref to their component and look it up at each
 * press, so a press after the component is gone does nothing. The builders run in a fixed order,
 * with the intro last.
 */
#include "game/story/StoryHudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/core/HouseBuild.h"
#include "game/story/EndGameLayout.h"
#include "game/story/HintButton.h"
#include "game/story/HintLayout.h"
#include "game/story/SubtitlesManager.h"
#include "game/story/TalkingLayout.h"
#include "game/story/VideoHintLayout.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PauseLayout.h"
#include "game/ui/UiKit.h"

namespace scripts::history {

using engine::core::GameObject;
using engine::core::Ref;
using ui::UiKit;

namespace {

/// A plain widget: a rectangle with its group, for parts that other widgets fade.
struct Part : general::UiComponent {};

// Reuses a group the node already has, so this never adds a second one, and sets the alpha in
// either case. The reference lets callers change further settings or keep a pointer for later
// fades.
engine::ui::CanvasGroup& Group(GameObject& go, float alpha) {
    auto* group = go.GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &go.AddComponent<engine::ui::CanvasGroup>();
    group->alpha = alpha;
    return *group;
}

// Binds a member function to a node that has its own artwork, where UiKit::Button would bring a
// caption.
template <class T>
void Click(GameObject& button, T& target, void (T::*method)()) {
    Ref<T> ref(&target);
    UiKit::Clickable(button, [ref, method] {
        if (T* t = ref.Get()) (t->*method)();
    });
}

void BuildSubtitles(GameObject& canvas) {
    GameObject& strip = UiKit::Node(canvas, "Subtitles", {0.5f, 0}, {0.5f, 0}, {0, 150}, {1500, 90});
    Group(strip, 0.0f);
    // The strip lies across the lower part of the screen, so its panel must not take presses meant
    // for what is behind it.
    UiKit::Panel(strip, {0, 0, 0, 0.55f}).raycastTarget = false;
    auto& label = UiKit::Label(UiKit::Fill(strip, "SubtitleText"), "", 42);
    auto& manager = strip.AddComponent<SubtitlesManager>();
    manager.subtitleText = &label;
}

void BuildHints(GameObject& canvas) {
    GameObject& button = UiKit::Node(canvas, "HintButton", {1, 1}, {1, 1}, {-250, -90}, {110, 110});
    Group(button, 0.0f);
    UiKit::Panel(button, {0.08f, 0.07f, 0.06f, 0.85f});
    GameObject& bulb = UiKit::Node(button, "HintBulb", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 70});
    UiKit::Label(bulb, "?", 64, {0.35f, 0.33f, 0.3f, 1.0f});
    // The lit look is a separate node over the dull bulb with its own group, so HintButton can
    // light it by alpha alone. Its panel takes no presses, which leaves them to the button
    // underneath.
    GameObject& lamp = UiKit::Node(button, "HintLamp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    UiKit::Panel(lamp, {1.0f, 0.78f, 0.35f, 0.55f}).raycastTarget = false;
    UiKit::Label(UiKit::Fill(lamp, "HintLampMark"), "?", 64, {1.0f, 0.92f, 0.7f, 1.0f});
    auto& hint = button.AddComponent<ui::game::HintButton>();
    hint.lampLight = &Group(lamp, 0.0f);
    Click(button, hint, &ui::game::HintButton::OnClick);

    GameObject& layout = UiKit::Fill(canvas, "HintLayout");
    auto& hintLayout = layout.AddComponent<ui::game::HintLayout>();
    GameObject& cover = UiKit::Fill(layout, "HintBackground");
    UiKit::Panel(cover, {0, 0, 0, 1});
    // Transparent at first and not blocking: an opaque-black panel of full-screen size would
    // otherwise swallow presses while it cannot be seen.
    Group(cover, 0.0f).blocksRaycasts = false;
    // Part gives the cover a component through which SecondCameraManager reaches the group it
    // fades around the cut.
    hintLayout.background = &cover.AddComponent<Part>();
    GameObject& back = UiKit::Node(layout, "HintBackButton", {0.5f, 0}, {0.5f, 0}, {0, 120}, {360, 90});
    // Starts hidden and without blocking presses; ShowHint asks the layout to reveal it when the
    // camera flight is over.
    Group(back, 0.0f).blocksRaycasts = false;
    Ref<ui::game::HintLayout> layoutRef(&hintLayout);
    UiKit::Button(back, "BACK", 40, [layoutRef] {
        if (auto* l = layoutRef.Get()) l->OnBackPressed();
    });
    hintLayout.backButton = &back.AddComponent<Part>();
}

void BuildPause(GameObject& canvas) {
    GameObject& pauseButton = UiKit::Node(canvas, "PauseButton", {1, 1}, {1, 1}, {-100, -90}, {110, 110});
    Group(pauseButton, 0.0f);
    auto& pause = pauseButton.AddComponent<ui::game::PauseButton>();
    Ref<ui::game::PauseButton> pauseRef(&pause);
    UiKit::Button(pauseButton, "II", 50, [pauseRef] {
        if (auto* p = pauseRef.Get()) p->OnPauseClick();
    });

    GameObject& panel = UiKit::Fill(canvas, "PauseLayout");
    // The whole panel, buttons included, sits under this group, so it starts hidden and lets
    // presses through to the game.
    Group(panel, 0.0f).blocksRaycasts = false;
    UiKit::Panel(panel, {0, 0, 0, 0.8f});
    auto& layout = panel.AddComponent<ui::game::PauseLayout>();
    UiKit::Label(UiKit::Node(panel, "PauseTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {900, 120}), "PAUSED", 90,
                 UiKit::kBloodLit);
    // One row per button. The y values are 130 apart and a button is 100 high, which leaves a gap
    // of 30; a new row should keep that step.
    struct Choice {
        const char* name;
        const char* text;
        void (ui::game::PauseLayout::*method)();
        float y;
    };
    const Choice choices[] = {
        {"ResumeButton", "RESUME", &ui::game::PauseLayout::OnCloseClicked, 60},
        {"RetryButton", "START AGAIN", &ui::game::PauseLayout::OnRetryClicked, -70},
        {"MainMenuButton", "MAIN MENU", &ui::game::PauseLayout::OnMainMenuClicked, -200},
    };
    Ref<ui::game::PauseLayout> ref(&layout);
    for (const Choice& c : choices) {
        GameObject& go = UiKit::Node(panel, c.name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, c.y}, {480, 100});
        // The lambda needs its own copy of the method pointer, because the choices array is gone
        // when this function returns, long before a press.
        auto method = c.method;
        UiKit::Button(go, c.text, 44, [ref, method] {
            if (auto* l = ref.Get()) (l->*method)();
        });
    }
}

void BuildVideoHint(GameObject& canvas) {
    GameObject& overlay = UiKit::Fill(canvas, "VideoHintLayout");
    Group(overlay, 0.0f).blocksRaycasts = false;
    UiKit::Panel(overlay, {0, 0, 0, 0.9f});
    auto& player = overlay.AddComponent<engine::video::VideoPlayer>();
    // The player and the RawImage below share this one texture. It is 640 by 360 and the frame
    // 1024 by 576, both 16:9, so the picture is scaled by 1.6 without distortion; change the two
    // sizes together.
    player.targetTexture = std::make_shared<engine::render::Texture>(640, 360);
    auto& layout = overlay.AddComponent<ui::game::VideoHintLayout>();
    layout.clipGetKey = "clips/get_key";
    layout.clipOpenDoor = "clips/open_door";
    GameObject& title = UiKit::Node(overlay, "VideoTitle", {0.5f, 1}, {0.5f, 1}, {0, -120}, {1400, 110});
    UiKit::Label(title, "HOW TO SURVIVE", 70, UiKit::kBloodLit);
    // Title, picture, advice and button each get a group of their own at alpha 0, so the layout
    // can bring them in separately from the dark overlay.
    layout.titleGroup = &Group(title, 0.0f);
    GameObject& frame = UiKit::Node(overlay, "VideoFrame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1024, 576});
    frame.AddComponent<engine::ui::RawImage>().texture = player.targetTexture;
    layout.videoGroup = &Group(frame, 0.0f);
    GameObject& advice = UiKit::Node(overlay, "VideoAdvice", {0.5f, 0}, {0.5f, 0}, {0, 200}, {1500, 80});
    layout.hintText = &UiKit::Label(advice, "", 44);
    layout.hintGroup = &Group(advice, 0.0f);
    GameObject& close = UiKit::Node(overlay, "VideoCloseButton", {0.5f, 0}, {0.5f, 0}, {0, 90}, {360, 90});
    Ref<ui::game::VideoHintLayout> ref(&layout);
    UiKit::Button(close, "GOT IT", 40, [ref] {
        if (auto* l = ref.Get()) l->Close();
    });
    layout.buttonGroup = &Group(close, 0.0f);
}

void BuildEnding(GameObject& canvas) {
    GameObject& layer = UiKit::Fill(canvas, "EndGameLayout");
    Group(layer, 0.0f).blocksRaycasts = false;
    UiKit::Panel(layer, {0, 0, 0, 1});
    auto& ending = layer.AddComponent<EndGameLayout>();
    GameObject& thanks = UiKit::Node(layer, "Thanks", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1600, 200});
    UiKit::Label(thanks, "You got out. Thank you for playing.", 64);
    // The thanks, the credits and the close button all start at alpha 0 with separate groups, so
    // showing the black layer alone reveals none of them.
    Group(thanks, 0.0f);
    ending.thanksObj = &thanks.AddComponent<Part>();
    GameObject& titres = UiKit::Node(layer, "Titres", {0.5f, 0}, {0.5f, 0}, {0, -900}, {1400, 1800});
    UiKit::Label(titres,
                 "TARVIX\n\n\nA house that did not want to let you go\n\n\nDesign, code, sound and light\n"
                 "The Tarvix team\n\n\nBuilt with our own engine on SDL2, OpenGL, Bullet,\nRecast/Detour, OpenAL "
                 "and FFmpeg\n\n\nNo one else was harmed\n\n\nThanks for escaping",
                 46);
    Group(titres, 0.0f);
    ending.titres = &titres.AddComponent<Part>();
    GameObject& close = UiKit::Node(layer, "EndGameCloseButton", {1, 0}, {1, 0}, {-160, 90}, {240, 80});
    Ref<EndGameLayout> ref(&ending);
    UiKit::Button(close, "MENU", 36, [ref] {
        if (auto* e = ref.Get()) e->OnBackClick();
    });
    Group(close, 0.0f);
    ending.closeBtn = &close.AddComponent<Part>();
}

void BuildIntro(GameObject& canvas) {
    GameObject& layer = UiKit::Fill(canvas, "TalkingLayout");
    // Unlike the other layers, this one starts at alpha 1: its black panel covers the screen from
    // the beginning, until TalkingLayout changes it.
    Group(layer, 1.0f);
    UiKit::Panel(layer, {0, 0, 0, 1});
    auto& talk = layer.AddComponent<TalkingLayout>();
    GameObject& first = UiKit::Node(layer, "IntroText1", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1500, 400});
    UiKit::Label(first,
                 "They say nobody has left the old Tarvix house since the winter its owner vanished.\n"
                 "I only came to look.",
                 50);
    Group(first, 0.0f);
    talk.text1 = &first.AddComponent<Part>();
    // Takes the same rectangle as the first text, so the two would overlap if both were visible;
    // both start at alpha 0.
    GameObject& second = UiKit::Node(layer, "IntroText2", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1500, 400});
    UiKit::Label(second, "Something hit me from behind.\nNow it is dark, and something is breathing upstairs.", 50);
    Group(second, 0.0f);
    talk.text2 = &second.AddComponent<Part>();
}

} // namespace

// Nothing is returned: the camera and wake-up code find the subtitles and the hint layout through
// get(). Run this before the first state that needs them, since those callers skip their lines or
// fades when get() gives null.
void BuildStoryHud(general::HouseBuild& build) {
    GameObject& canvas = build.canvas;
    BuildSubtitles(canvas);
    BuildHints(canvas);
    BuildPause(canvas);
    BuildVideoHint(canvas);
    BuildEnding(canvas);
    // The intro must hear game states after every other listener (the house puts it last).
    BuildIntro(canvas);
}

} // namespace scripts::history
