/*
 * Pins down the order in which components receive their hooks as scenes load, objects toggle, copy
 * and die, and frames pass. A probe component writes each hook into one shared journal, and a
 * hand-made frame runs the scene manager's phases without the game loop. Tests clear the journal,
 * act, and compare it with the exact sequence expected. Object lookup and the scaled clock are
 * tested here as well.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::core;

namespace {

// Shared by all probes, so it shows the order across objects as well as within one. Tests clear it
// to leave out the hooks of their own preparation.
std::vector<std::string> journal;

/// Writes every hook it receives into the journal as "name.Hook".
class Probe : public Component {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    // Copying is what lets Instantiate carry a probe over, with its label and callbacks.
    Probe() = default;
    Probe(const Probe&) = default;
    // Replaces the object's name in the journal when set.
    std::string label;
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override {
        // Noted before the callback runs, so hooks caused by the callback come after this one in
        // the journal.
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back((label.empty() ? GetName() : label) + "." + hook); }
};

// Stands for a component that cannot be duplicated; Instantiate is expected to leave it out of the
// copy.
class NotCopyable : public Component {
public:
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

// The clock moves first so that updates see this frame's time. EndFrame comes last because objects
// marked for destruction and requested scene loads are dealt with there.
void Frame() {
    Time::BeginFrame(1.0f / 60.0f);
    SceneManager::RunUpdate();
    SceneManager::RunLateUpdate();
    SceneManager::EndFrame();
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        SceneManager::Shutdown();
        Time::Reset();
    }
    // Hooks written during this shutdown are cleared by the next SetUp.
    void TearDown() override { SceneManager::Shutdown(); }
};

TEST_F(LifecycleTest, SceneLoadWakesEverythingAfterBuildingThenStartsBeforeFirstUpdate) {
    SceneManager::Register(0, "a", [](Scene& s) {
        s.CreateObject("one").AddComponent<Probe>();
        auto& off = s.CreateObject("off");
        off.AddComponent<Probe>();
        // The probe was added while its object was still active, yet it must not wake: activity is
        // judged after the builder has finished.
        off.SetActive(false);
        // Nothing wakes while the scene is still being built.
        EXPECT_TRUE(journal.empty());
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    // Start is missing on purpose: it waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"one.Awake", "one.OnEnable"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"one.Start", "one.Update", "one.LateUpdate"}));
    journal.clear();
    // FindObject also finds inactive objects. The first activation wakes the probe at once, inside
    // SetActive, not at the next frame.
    SceneManager::FindObject("off")->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotWakeTwice) {
    SceneManager::Register(0, "a", [](Scene&) { return true; });
    SceneManager::LoadSceneNow(0);
    GameObject& parent = SceneManager::CreateObject("parent");
    GameObject& child = SceneManager::CreateObject("child", &parent.transform());
    child.AddComponent<Probe>();
    Frame();
    journal.clear();
    // The child's own flag stays true; it is inactive merely because its parent is. That is how it
    // knows to come back with the parent.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // This frame adds nothing to the journal, since an inactive probe gets no updates.
    Frame();
    parent.SetActive(true);
    // Awake belongs to the first activation, so coming back gives OnEnable alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    SceneManager::Register(0, "a", [](Scene&) { return true; });
    SceneManager::LoadSceneNow(0);
    GameObject& doomed = SceneManager::CreateObject("doomed");
    doomed.AddComponent<Probe>();
    SceneManager::CreateObject("child", &doomed.transform()).AddComponent<Probe>();
    // Goes empty when the object is destroyed, which the plain reference cannot show.
    Ref<GameObject> ref(&doomed);
    Frame();
    journal.clear();

    // Created last, so it is updated after doomed and child.
    auto& killer = SceneManager::CreateObject("killer").AddComponent<Probe>();
    // Captures doomed by reference. That holds because one frame is run with this callback; after
    // it the object is gone.
    killer.onUpdate = [&](Probe&) { SceneManager::Destroy(doomed); };
    Frame();
    // Still updated in the frame it was destroyed (it was updated before the killer ran), then torn down.
    EXPECT_FALSE(ref);
    // The journal also holds this frame's Start and update hooks, so just the last four entries
    // are compared. The parent is disabled and destroyed before its child.
    const std::vector<std::string> tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy", "child.OnDisable",
                                              "child.OnDestroy"}));
    // The killer is the one left: destroying the parent took the child with it.
    EXPECT_EQ(SceneManager::activeScene()->objectCount(), 1u);
}

TEST_F(LifecycleTest, LoadingDestroysTheOldSceneButKeepsSurvivors) {
    SceneManager::Register(0, "menu", [](Scene& s) {
        s.CreateObject("menuThing").AddComponent<Probe>();
        return true;
    });
    SceneManager::Register(1, "house", [](Scene& s) {
        s.CreateObject("houseThing").AddComponent<Probe>();
        return true;
    });
    SceneManager::LoadSceneNow(0);
    GameObject& music = SceneManager::CreateObject("music");
    music.AddComponent<Probe>();
    // Takes the object out of the scene's fate, so that the load below leaves it alive.
    SceneManager::DontDestroyOnLoad(music);
    journal.clear();
    // LoadScene only requests the load, while LoadSceneNow carries it out before returning.
    SceneManager::LoadScene(1);
    EXPECT_NE(SceneManager::FindObject("menuThing"), nullptr); // the load waits for the end of the frame
    Frame();
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 1);
    EXPECT_EQ(SceneManager::FindObject("menuThing"), nullptr);
    EXPECT_NE(SceneManager::FindObject("music"), nullptr);
    // Every pending Start runs before the frame's first Update.
    const std::vector<std::string> expected = {"music.Start",         "menuThing.Start",    "music.Update",
                                               "menuThing.Update",    "music.LateUpdate",   "menuThing.LateUpdate",
                                               "menuThing.OnDisable", "menuThing.OnDestroy", "houseThing.Awake",
                                               "houseThing.OnEnable"};
    // The surviving object runs ahead of the scene's own, although it was created later. The old
    // scene is torn down completely before the new one wakes, and music gets no hook from the
    // change.
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, RefusedSceneKeepsTheOldOne) {
    SceneManager::Register(0, "menu", [](Scene& s) {
        s.CreateObject("menuThing");
        return true;
    });
    // A builder that returns false refuses its scene.
    SceneManager::Register(1, "broken", [](Scene&) { return false; });
    SceneManager::LoadSceneNow(0);
    EXPECT_FALSE(SceneManager::LoadSceneNow(1));
    // Index 7 was never registered, so the request itself fails and nothing is left pending.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 0);
    EXPECT_NE(SceneManager::FindObject("menuThing"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndWakesItOnce) {
    SceneManager::Register(0, "a", [](Scene&) { return true; });
    SceneManager::LoadSceneNow(0);
    GameObject& prefab = SceneManager::CreateObject("prefab");
    // Deactivated before it gets components, so the template never wakes and writes nothing to the
    // journal.
    prefab.SetActive(false);
    prefab.transform().SetPosition({1, 2, 3});
    // The copy takes the label along, so "root" in the journal could mean either; with the
    // template inactive it must be the copy.
    prefab.AddComponent<Probe>().label = "root";
    GameObject& part = SceneManager::CreateObject("part", &prefab.transform());
    part.AddComponent<Probe>().label = "part";
    part.AddComponent<NotCopyable>();
    journal.clear();

    GameObject& copy = SceneManager::Instantiate(prefab);
    EXPECT_TRUE(journal.empty()); // an inactive template gives an inactive copy
    copy.SetActive(true);
    // The parent receives both of its hooks before the child receives its first.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable"}));
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedPart = copy.transform().GetChild(0).gameObject();
    EXPECT_EQ(copiedPart.GetName(), "part");
    // The copied part must have a probe of its own, not point at the template's.
    EXPECT_NE(copiedPart.GetComponent<Probe>(), part.GetComponent<Probe>());
    EXPECT_EQ(copiedPart.GetComponent<NotCopyable>(), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneManager::Register(0, "a", [](Scene&) { return true; });
    SceneManager::LoadSceneNow(0);
    auto& spawner = SceneManager::CreateObject("spawner").AddComponent<Probe>();
    spawner.onUpdate = [](Probe&) {
        // The lookup keeps the second frame from creating another object, so the counts below stay
        // at one.
        if (!SceneManager::FindObject("late")) SceneManager::CreateObject("late").AddComponent<Probe>();
    };
    Frame();
    // The new probe wakes at once, in the middle of the update, but the Start calls of this frame
    // have already run.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Awake"), 1);
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 1);
}

// The tree is root with children a and b, and leaf below b; b has no probe, so searches from it
// must move on.
TEST_F(LifecycleTest, ComponentLookupsSearchChildrenAndParentsInOrder) {
    SceneManager::Register(0, "a", [](Scene&) { return true; });
    SceneManager::LoadSceneNow(0);
    GameObject& root = SceneManager::CreateObject("root");
    GameObject& a = SceneManager::CreateObject("a", &root.transform());
    GameObject& b = SceneManager::CreateObject("b", &root.transform());
    GameObject& leaf = SceneManager::CreateObject("leaf", &b.transform());
    Probe& onA = a.AddComponent<Probe>();
    Probe& onLeaf = leaf.AddComponent<Probe>();
    // Added last but expected first: results follow the hierarchy, not the order in which
    // components were added.
    Probe& onRoot = root.AddComponent<Probe>();
    // Both searches begin with the object itself. From b, the downward one reaches leaf and the
    // upward one reaches root.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &onRoot);
    EXPECT_EQ(b.GetComponentInChildren<Probe>(), &onLeaf);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &onLeaf);
    EXPECT_EQ(b.GetComponentInParent<Probe>(), &onRoot);
    a.SetActive(false);
    std::vector<Probe*> active, all;
    // The flag decides whether inactive objects count: false leaves out a, which was just switched
    // off.
    root.GetComponentsInChildren(active, false);
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(active, (std::vector<Probe*>{&onRoot, &onLeaf}));
    EXPECT_EQ(all, (std::vector<Probe*>{&onRoot, &onA, &onLeaf}));
    std::vector<Probe*> found;
    SceneManager::FindObjectsOfType(found, true);
    EXPECT_EQ(found, (std::vector<Probe*>{&onRoot, &onA, &onLeaf}));
}

TEST_F(LifecycleTest, TimeScaleStopsScaledTimeOnly) {
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.5f);
    Time::SetTimeScale(2.0f);
    Time::BeginFrame(0.5f);
    // Scaled time is 0.5 * 0 + 0.5 * 2 = 1.0 and unscaled time is 0.5 + 0.5 = 1.0; they agree here
    // although the single frames differed.
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_EQ(Time::frameCount(), 2);
    // Negative scales are clamped to 0, so scaled time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
}

} // namespace
