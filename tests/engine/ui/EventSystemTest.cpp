/*
 * Tests how pointer input reaches widgets: which object is hit, who receives the event, and when
 * presses turn into clicks or drags. Tests feed pointer phases at canvas positions converted by
 * Screen, let Frame process them, and compare the probes' journal of "Object:Event" entries, which
 * TakeJournal returns and empties. Later tests cover buttons: their states and tints, methods
 * bound by name, and clicks made from code, which report why they cannot happen. Scene, event
 * system and method registry are reached through static calls, so a test that builds several
 * scenes must clear them in between.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiMethodRegistry.h"
#include "tests/engine/ui/UiFixture.h"

#include <ostream>

namespace engine::ui::testing {
namespace {

using Phase = PointerEvent::Phase;
using Events = std::vector<std::string>;

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorWithAHandler) {
    struct Case {
        bool parentHandles;
        Events expected;
    };
    const Case cases[] = {{true, {"Parent:Click"}}, {false, {"Grandparent:Click"}}};
    for (const Case& c : cases) {
        // Both cases share one test body, so the previous scene and pointer state have to go
        // first; otherwise the old widgets would still lie under the tap.
        SceneManager::Shutdown();
        EventSystem::Reset();
        GameObject& canvas = MakeCanvas();
        GameObject& grandparent = MakeRect("Grandparent", canvas, {0, 0}, {400, 400});
        grandparent.AddComponent<ClickProbe>();
        GameObject& parent = MakeRect("Parent", grandparent, {0, 0}, {200, 200});
        if (c.parentHandles) parent.AddComponent<ClickProbe>();
        // The icon is what the tap hits, but it has no handler, so the event climbs: to Parent if
        // that has a probe, otherwise past it to Grandparent.
        MakeImage("Icon", parent, {0, 0}, {50, 50});
        Tap(Screen({0, 0}));
        EXPECT_EQ(TakeJournal(), c.expected) << "parent handles: " << c.parentHandles;
    }
}

TEST_F(EventSystemTest, LaterSiblingsAndChildrenLieOnTopAndHigherCanvasesAboveLower) {
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0); // created later, sorted below
    // Lies under Cover at the centre. Its canvas was created later, but the sort order of 0
    // against 5 decides.
    MakeImage("BackWidget", back, {0, 0}, {100, 100}).AddComponent<ClickProbe>();
    GameObject& first = MakeImage("First", front, {-200, 0}, {100, 100});
    // First spans x from -250 to -150 and Second from -200 to -100, so they overlap between -200
    // and -150. Child positions count from First's centre: ChildOfFirst is at -230 and
    // ChildUnderSecond at -160.
    first.AddComponent<ClickProbe>();
    MakeImage("Second", front, {-150, 0}, {100, 100}).AddComponent<ClickProbe>();
    MakeImage("ChildOfFirst", first, {-30, 0}, {20, 20}).AddComponent<ClickProbe>();
    MakeImage("ChildUnderSecond", first, {40, 0}, {20, 20}).AddComponent<ClickProbe>();

    EXPECT_EQ(EventSystem::Raycast(Screen({-170, 0}))->GetName(), "Second");
    EXPECT_EQ(EventSystem::Raycast(Screen({-160, 0}))->GetName(), "Second"); // above First's child too
    EXPECT_EQ(EventSystem::Raycast(Screen({-230, 0}))->GetName(), "ChildOfFirst");
    EXPECT_EQ(EventSystem::Raycast(Screen({-245, 0}))->GetName(), "First");
    // Cover has no handler, yet it is hit and hides what lies beneath: a raycast looks for
    // graphics, not for handlers.
    GameObject& cover = MakeImage("Cover", front, {0, 0}, {100, 100});
    EXPECT_EQ(EventSystem::Raycast(Screen({0, 0})), &cover);
    EXPECT_EQ(EventSystem::Raycast(Screen({500, 0})), nullptr);
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameObject) {
    GameObject& canvas = MakeCanvas();
    MakeImage("A", canvas, {-100, 0}, {100, 100}).AddComponent<PointerProbe>();
    MakeImage("B", canvas, {100, 0}, {100, 100}).AddComponent<PointerProbe>();
    Feed(Phase::Down, Screen({-100, 0}));
    Frame();
    // No Move is fed. The position of the release alone is far enough from the press to begin the
    // drag and send one Drag before Up.
    Feed(Phase::Up, Screen({100, 0}));
    Frame();
    // The release over B still goes to A, which was dragged there; neither gets a click.
    EXPECT_EQ(TakeJournal(), (Events{"A:Down", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag"}));
    Tap(Screen({100, 0}));
    EXPECT_EQ(TakeJournal(), (Events{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(EventSystemTest, DragDeltasAreTheMovementSinceThePreviousDragEvent) {
    GameObject& canvas = MakeCanvas();
    PointerProbe& probe = MakeImage("Pad", canvas, {0, 0}, {600, 600}).AddComponent<PointerProbe>();
    const glm::vec2 start = Screen({0, 0});
    Feed(Phase::Down, start);
    Frame();
    Feed(Phase::Move, start + glm::vec2(4, 0)); // under the threshold: no drag yet
    Frame();
    EXPECT_EQ(TakeJournal(), (Events{"Pad:Down"}));
    // Two moves in one frame give two Drag events; they are not merged.
    Feed(Phase::Move, start + glm::vec2(12, 0));
    Feed(Phase::Move, start + glm::vec2(20, -6));
    Frame();
    Feed(Phase::Move, start + glm::vec2(25, -6));
    Frame();
    // The release is where the last move ended, so it adds no Drag. Pad takes both the press and
    // the drag, and therefore still gets its click.
    Feed(Phase::Up, start + glm::vec2(25, -6));
    Frame();
    EXPECT_EQ(TakeJournal(), (Events{"Pad:BeginDrag", "Pad:Drag", "Pad:Drag", "Pad:Drag", "Pad:Up",
                                     "Pad:Click", "Pad:EndDrag"}));
    ASSERT_EQ(probe.deltas.size(), 3u);
    // The first drag event carries the way from the press, later ones only their own step.
    EXPECT_EQ(probe.deltas[0], glm::vec2(12, 0));
    EXPECT_EQ(probe.deltas[1], glm::vec2(8, -6));
    EXPECT_EQ(probe.deltas[2], glm::vec2(5, 0));
    EXPECT_EQ(probe.positions[2], start + glm::vec2(25, -6));
}

TEST_F(EventSystemTest, DraggingAListFromOneOfItsButtonsScrollsInsteadOfPressingIt) {
    GameObject& canvas = MakeCanvas();
    GameObject& list = MakeImage("List", canvas, {0, 0}, {300, 300});
    // The row handles presses but not drags, so a drag that starts on it goes to the ScrollView
    // above. That takes the press away from the button.
    list.AddComponent<ScrollView>();
    Button& button = MakeImage("Row", list, {0, 0}, {200, 50}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    Feed(Phase::Down, Screen({0, 0}));
    Frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    // 20 is past the drag threshold but within the row's half height of 25, so the pointer is
    // still over the button, which shows as highlighted and no longer pressed.
    Feed(Phase::Move, Screen({0, 20}));
    Frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
    // Released right over the button, yet without a click, because the press was given up when the
    // drag began.
    Feed(Phase::Up, Screen({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 0);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointersAreTrackedByIdAndUnknownIdsAreIgnored) {
    GameObject& canvas = MakeCanvas();
    MakeImage("Left", canvas, {-300, 0}, {100, 100}).AddComponent<PointerProbe>();
    MakeImage("Right", canvas, {300, 0}, {100, 100}).AddComponent<PointerProbe>();
    Feed(Phase::Down, Screen({-300, 0}), 1);
    Feed(Phase::Down, Screen({300, 0}), 2);
    Frame();
    EXPECT_EQ(TakeJournal(), (Events{"Left:Down", "Right:Down"}));
    // Id 7 never went down: its movement and release over Left do nothing.
    Feed(Phase::Move, Screen({-300, 40}), 7);
    Feed(Phase::Up, Screen({-300, 40}), 7);
    Frame();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7));
    // Lifted in the opposite order to the presses: each release finds its own press by id, and
    // events come in the order they were fed.
    Feed(Phase::Up, Screen({300, 0}), 2);
    Feed(Phase::Up, Screen({-300, 0}), 1);
    Frame();
    EXPECT_EQ(TakeJournal(), (Events{"Right:Up", "Right:Click", "Left:Up", "Left:Click"}));
}

TEST_F(EventSystemTest, ATapOnTheUiIsReportedToGameCodeForThatFrame) {
    GameObject& canvas = MakeCanvas();
    MakeImage("Button", canvas, {0, 0}, {100, 100}).AddComponent<ClickProbe>();
    // The tap is already over after this call, but the answers hold for the rest of the frame, so
    // game code running after the UI can still tell that the tap was not meant for it.
    Tap(Screen({0, 0}), 3);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_TRUE(EventSystem::IsPressOnUI(3));
    Tap(Screen({400, 0}), 4);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
    EXPECT_FALSE(EventSystem::IsPressOnUI(4));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(3)); // lifted a frame ago

    // A press that began on the UI stays the UI's when it wanders off.
    Feed(Phase::Down, Screen({0, 0}), 5);
    Feed(Phase::Move, Screen({400, 0}), 5);
    Frame();
    // The two queries part here: one follows the pointer's present position, the other remembers
    // where the press began.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(5));
    EXPECT_TRUE(EventSystem::IsPressOnUI(5));
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhetherAnOverlayCoversTheWidgetsBelow) {
    // Two independent switches, and the one widget that should receive the tap.
    struct Case {
        const char* name;
        bool overlayBlocks;
        bool buttonGroupBlocks;
        Events expected;
    };
    const Case cases[] = {
        {"OverlayCatchesTheTap", true, true, {"Overlay:Click"}},
        {"OverlayLetsItThrough", false, true, {"Button:Click"}},
        {"ButtonsGroupLetsItThroughToTheBackground", false, false, {"Background:Click"}},
    };
    for (const Case& c : cases) {
        SceneManager::Shutdown();
        EventSystem::Reset();
        GameObject& canvas = MakeCanvas();
        // Background, Button and Overlay are stacked at the centre in this order, so a tap takes
        // the topmost one whose group blocks raycasts.
        MakeImage("Background", canvas, {0, 0}, {800, 800}).AddComponent<ClickProbe>();
        GameObject& group = MakeRect("Menu", canvas, {0, 0}, {400, 400});
        group.AddComponent<CanvasGroup>().blocksRaycasts = c.buttonGroupBlocks;
        MakeImage("Button", group, {0, 0}, {100, 100}).AddComponent<ClickProbe>();
        GameObject& overlay = MakeImage("Overlay", canvas, {0, 0}, {300, 300});
        overlay.AddComponent<ClickProbe>();
        overlay.AddComponent<CanvasGroup>().blocksRaycasts = c.overlayBlocks;
        Tap(Screen({0, 0}));
        EXPECT_EQ(TakeJournal(), c.expected) << c.name;
    }
}

TEST_F(EventSystemTest, ButtonsUnderAGroupThatIsNotInteractableDoNotFire) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& button = MakeImage("Button", panel, {0, 0}, {100, 100}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    // The button's own flag is untouched; the group above it is enough to disable it, and setting
    // the group back revives the button.
    group.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    group.interactable = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintFollowsHoverAndPress) {
    GameObject& canvas = MakeCanvas();
    GameObject& go = MakeImage("Button", canvas, {0, 0}, {100, 100});
    // The button writes its colour into the tint of the Image on the same object. The state is
    // worked out during Frame, so each change of input needs one before the check.
    Button& button = go.AddComponent<Button>();
    const Image& image = *go.GetComponent<Image>();
    Input::FeedMousePosition(Screen({0, 0})); // the mouse comes over it, no button held
    Frame();
    EXPECT_EQ(image.tint, button.colors.highlighted);
    // The mouse position stays the same throughout: locking alone ends the hover, and unlocking
    // restores it without a new mouse event.
    Input::SetCursorLocked(true); // mouse look: the cursor is not on the UI
    Frame();
    EXPECT_EQ(image.tint, button.colors.normal);
    Input::SetCursorLocked(false);
    Frame();
    EXPECT_EQ(image.tint, button.colors.highlighted);
    Feed(Phase::Down, Screen({0, 0}));
    Frame();
    EXPECT_EQ(image.tint, button.colors.pressed);
    Feed(Phase::Up, Screen({0, 0}));
    Frame();
    EXPECT_EQ(image.tint, button.colors.highlighted);
    Feed(Phase::Move, Screen({300, 0}));
    Frame();
    EXPECT_EQ(image.tint, button.colors.normal);
}

// A component with a method that a button can call by its registered name; `starts` counts the
// calls.
class MainScreen : public engine::core::Component {
public:
    void OnStartClick() { ++starts; }
    int starts = 0;
};

TEST_F(EventSystemTest, ButtonsCallMethodsBoundByName) {
    // Must come before the listeners are bound, since binding looks the name up at once and
    // returns an error text, or nullopt on success.
    UiMethodRegistry::Register("MainScreen", "OnStartClick", &MainScreen::OnStartClick);
    GameObject& canvas = MakeCanvas();
    MainScreen& screen = canvas.AddComponent<MainScreen>();
    Button& button = MakeImage("StartButton", canvas, {0, 0}, {100, 100}).AddComponent<Button>();
    // The method name has to match in full; the beginning of a registered name is not enough.
    EXPECT_EQ(button.onClick.AddMethodListener(canvas, "MainScreen.OnStart"),
              "no UI method MainScreen.OnStart");
    // Here the name is known, but the target object lacks the component.
    EXPECT_EQ(button.onClick.AddMethodListener(button.gameObject(), "MainScreen.OnStartClick"),
              "StartButton has no MainScreen");
    EXPECT_EQ(button.onClick.AddMethodListener(canvas, "MainScreen.OnStartClick"), std::nullopt);
    Tap(Screen({0, 0}));
    EXPECT_EQ(screen.starts, 1);
    // A copy of the button's event keeps the bound method and drops the code's callbacks.
    int callbacks = 0;
    button.onClick.AddListener([&callbacks] { ++callbacks; });
    const UiEvent<> copy = button.onClick;
    // Calls the bound method a second time, after the tap, while the lambda added above stays
    // silent.
    copy.Invoke();
    EXPECT_EQ(screen.starts, 2);
    EXPECT_EQ(callbacks, 0);
    // The registration would otherwise outlast this test. The checks above are EXPECT and not
    // ASSERT, so this line is reached even when one fails.
    UiMethodRegistry::Clear<>();
}

// One way to prepare the scene before a click from code, and the outcome it should have.
struct ClickCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the scene
    // through the two arguments.
    void (*arrange)(GameObject& button, GameObject& canvas);
    // The exact reason expected from Click, or nullopt if the click should go through.
    std::optional<std::string> error;
};
// Found by GoogleTest through the namespace of ClickCase, so it has to stay beside it; failures
// then show the case's name instead of raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// UiFixture is already a test fixture, so the parameter is added through the interface class and
// not through TestWithParam, which would bring in a second Test base.
class ScriptClickTest : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScriptClickTest, PressesThroughThePointerPathOrSaysWhyNot) {
    const ClickCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {100, 100}, {400, 400});
    panel.AddComponent<CanvasGroup>();
    GameObject& go = MakeImage("StartButton", panel, {0, 0}, {100, 60});
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    // Runs on the finished scene, so each case changes one thing about a button that could
    // otherwise be clicked.
    c.arrange(go, canvas);
    EXPECT_EQ(EventSystem::Click(go), c.error);
    // The count is read after a frame, so a press that is still waiting to be processed is
    // included, in the refused cases too.
    Frame();
    EXPECT_EQ(clicks, c.error ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptClickTest,
    ::testing::Values(
        ClickCase{"Visible", [](GameObject&, GameObject&) {}, std::nullopt},
        ClickCase{"ChildLabelOnTopStillPresses",
                  [](GameObject& b, GameObject&) {
                      // The label becomes the topmost hit, but it is the button's child without a
                      // handler, so the click climbs to the button and does not count as covered.
                      GameObject& label = SceneManager::CreateObject("Label", &b.transform());
                      label.AddComponent<RectTransform>();
                      label.AddComponent<Image>();
                  },
                  std::nullopt},
        ClickCase{"Inactive",
                  [](GameObject& b, GameObject&) { b.transform().parent()->gameObject().SetActive(false); },
                  "StartButton is inactive"},
        ClickCase{"FadedOut",
                  [](GameObject& b, GameObject&) {
                      // The alpha is set on the panel's group, so a fade anywhere above the button
                      // has to be noticed.
                      b.transform().parent()->gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
                  },
                  "StartButton is hidden"},
        ClickCase{"Covered",
                  [](GameObject&, GameObject& canvas) {
                      // Created last under the canvas, so it lies above the panel, and at 2000
                      // units wide it reaches over the button.
                      GameObject& cover = SceneManager::CreateObject("Curtain", &canvas.transform());
                      cover.AddComponent<RectTransform>().sizeDelta = {2000, 2000};
                      cover.AddComponent<Image>();
                  },
                  "StartButton is covered by Curtain"},
        ClickCase{"NotInteractable",
                  [](GameObject& b, GameObject&) { b.GetComponent<Button>()->interactable = false; },
                  "StartButton is not interactable"},
        ClickCase{"OffScreen",
                  [](GameObject& b, GameObject&) {
                      b.GetComponent<RectTransform>()->anchoredPosition = {5000, 0};
                  },
                  "StartButton is off screen"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::ui::testing
