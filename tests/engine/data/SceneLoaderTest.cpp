/*
 * Checks how scene text becomes live objects with fields, references, events, meshes and prefabs,
 * and how a bad file is refused. Most tests pass JSON text to Load, which adds its objects to the
 * running scene made in SetUp, then find objects with At and components with Get and compare their
 * values. The fixture classes are registered before a load, and prefab paths are taken from the
 * content root set there. A refused load must leave the scene's objects as they were, which the
 * tests check by counting them.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiMethodRegistry.h"
#include "tests/engine/data/DataFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine::core;
using engine::data::ComponentRegistry;
using engine::data::ContentPaths;
using engine::data::SceneLoad;
using engine::data::SceneLoader;
using namespace data_fixtures;
using ::testing::HasSubstr;

namespace {

const std::filesystem::path kDataDir = std::filesystem::path(TARVIX_SOURCE_DIR) / "tests/engine/data";

// Ends each error with a newline, so a failed check can print them all and HasSubstr can search
// the whole list at once.
std::string Joined(const SceneLoad& load) {
    std::string out;
    for (const std::string& e : load.errors)
        out += e + "\n";
    return out;
}

/// A running scene to load into, the fixtures registered and prefabs taken from good/.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        RegisterFixtures(ComponentRegistry::Shared());
        ContentPaths::SetContentRoot(kDataDir / "good");
        // The object made here lets the tests see that a load adds to the scene and that a refused
        // load removes nothing.
        SceneManager::Register(0, "fixture", [](Scene& scene) {
            scene.CreateObject("Existing");
            return true;
        });
        SceneManager::LoadSceneNow(0);
    }
    // The scene manager and the content root outlive the fixture, so both are reset for the next
    // test.
    void TearDown() override {
        SceneManager::Shutdown();
        ContentPaths::SetContentRoot({});
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    // The file name is only a label for the messages: the text comes from memory, and errors carry
    // this name with a line counted within the text.
    static SceneLoad Load(std::string_view text) {
        return SceneLoader::LoadText(text, "test.scene.json", scene());
    }
    /// The object at a path of names from the scene's roots ("House/Kitchen").
    static GameObject* At(const std::string& path) {
        // The first name is looked up in the scene, the others step by step through the child
        // transforms. In "House/Kitchen/Door" the first slash is at 5, so House is found first,
        // then pos 6 gives Kitchen and pos 14 gives Door. A name that isn't found ends in null.
        const size_t slash = path.find('/');
        GameObject* go = scene().FindObject(path.substr(0, slash));
        if (!go || slash == std::string::npos) return go;
        Transform* t = &go->transform();
        size_t pos = slash + 1;
        while (t && pos <= path.size()) {
            const size_t next = path.find('/', pos);
            // substr takes a length and not an end position, hence next - pos; the last name has
            // no slash after it and runs to the end.
            t = t->Find(path.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
            if (next == std::string::npos) break;
            pos = next + 1;
        }
        return t ? &t->gameObject() : nullptr;
    }
    template <class T> static T& Get(const std::string& path) {
        // EXPECT is used because ASSERT returns without a value, which a function that returns a
        // reference can't do. The caller must name a path whose object has a T.
        GameObject* go = At(path);
        EXPECT_NE(go, nullptr) << path;
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
};

// Plain paths start at the object that holds the component: Child is its child and "." is Panel
// itself. A leading slash starts at the top of the scene, and a colon picks the component, as in
// /Listener:Receiver.
TEST_F(SceneLoaderTest, EveryFieldKindReachesTheComponent) {
    const SceneLoad load = Load(R"([
        // comments are allowed
        {"name": "Panel", "components": [
            {"class": "Everything",
             "flag": true, "count": -42, "small": 255, "weight": 2.5, "precise": 1e-9, "label": "héllo",
             "v2": [1, 2], "v3": [1.5, -2, 3], "colour": "#ff800040", "mood": "Scared",
             "numbers": [3, 1, 2], "switches": [true, false, true], "words": ["a", "b"],
             "points": [[0, 1, 2], [3, 4, 5]], "grid": [[1], [], [2, 3]],
             "target": "Child", "receiver": "/Listener:Receiver", "targets": ["/Listener", ".", "Child", null],
             "texture": "textures/wood", "item": "items/crowbar",
             "onPress": [{"target": "/Listener", "component": "Receiver", "method": "Pick", "argument": 7}]}],
         "children": [{"name": "Child"}]},
        {"name": "Listener", "components": [{"class": "Receiver", "tagLine": "ok"}]}
    ])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    const Everything& e = Get<Everything>("Panel");
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -42);
    // 255 is the highest value this field takes; the table of bad values below tries 256.
    EXPECT_EQ(e.small, 255);
    EXPECT_FLOAT_EQ(e.weight, 2.5f);
    EXPECT_DOUBLE_EQ(e.precise, 1e-9);
    EXPECT_EQ(e.label, "héllo");
    EXPECT_EQ(e.v2, glm::vec2(1, 2));
    EXPECT_EQ(e.v3, glm::vec3(1.5f, -2, 3));
    // The colour has two hex digits for each channel, alpha last: ff is 255, 80 is 128, 00 is 0
    // and 40 is 64, each divided by 255.
    EXPECT_NEAR(e.colour.x, 1.0f, 1e-6);
    EXPECT_NEAR(e.colour.y, 128.0f / 255.0f, 1e-6);
    EXPECT_NEAR(e.colour.z, 0.0f, 1e-6);
    EXPECT_NEAR(e.colour.w, 64.0f / 255.0f, 1e-6);
    EXPECT_EQ(e.mood, Mood::Scared);
    EXPECT_EQ(e.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(e.switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.points, (std::vector<glm::vec3>{{0, 1, 2}, {3, 4, 5}}));
    EXPECT_EQ(e.grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    GameObject* listener = At("Listener");
    EXPECT_EQ(e.target.Get(), At("Panel/Child"));
    EXPECT_EQ(e.receiver.Get(), listener->GetComponent<Receiver>());
    // The null entry keeps its place as an empty reference, so the list has four entries and not
    // three.
    ASSERT_EQ(e.targets.size(), 4u);
    EXPECT_EQ(e.targets[0].Get(), listener);
    EXPECT_EQ(e.targets[1].Get(), At("Panel"));
    EXPECT_EQ(e.targets[2].Get(), At("Panel/Child"));
    EXPECT_EQ(e.targets[3].Get(), nullptr);
    ASSERT_NE(e.texture, nullptr);
    EXPECT_EQ(e.texture->width(), 2);
    ASSERT_NE(e.item, nullptr);
    EXPECT_EQ(e.item->name, "Crowbar");
    EXPECT_EQ(listener->GetComponent<Receiver>()->tagLine, "ok");
    // Runs the call described in the JSON: Pick on the Listener, with the argument 7 stored at
    // load time.
    e.onPress.Invoke();
    EXPECT_EQ(listener->GetComponent<Receiver>()->picks, (std::vector<int>{7}));
}

TEST_F(SceneLoaderTest, ObjectsGetTheirPropertiesAndOrder) {
    const SceneLoad load = Load(R"([
        {"name": "House", "layer": 3, "tag": "Building",
         "transform": {"position": [1, 2, 3], "rotation": [10, 90, 0], "scale": [2, 2, 2]},
         "children": [
            {"name": "Kitchen", "active": false, "children": [{"name": "Door"}]},
            {"name": "Hall", "components": [{"class": "Receiver", "enabled": false}]}]},
        {"name": "Garden"}
    ])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    ASSERT_EQ(scene().roots().size(), 3u);
    // Loaded roots go after the object that was already there, in the order of the file.
    EXPECT_EQ(scene().roots()[0]->gameObject().GetName(), "Existing");
    EXPECT_EQ(scene().roots()[1]->gameObject().GetName(), "House");
    EXPECT_EQ(scene().roots()[2]->gameObject().GetName(), "Garden");
    GameObject* house = At("House");
    EXPECT_EQ(house->layer(), 3);
    EXPECT_EQ(house->tag(), "Building");
    EXPECT_EQ(house->transform().localPosition(), glm::vec3(1, 2, 3));
    // The file gives angles in degrees; they are read back with a tolerance, while position and
    // scale are compared exactly.
    const glm::vec3 euler = house->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3);
    EXPECT_EQ(house->transform().localScale(), glm::vec3(2));
    EXPECT_TRUE(house->activeSelf());
    EXPECT_FALSE(At("House/Kitchen")->activeSelf());
    // Door sets no active flag of its own; it is off only because Kitchen above it is.
    EXPECT_FALSE(At("House/Kitchen/Door")->activeInHierarchy());
    EXPECT_EQ(house->transform().GetChild(0).gameObject().GetName(), "Kitchen");
    EXPECT_EQ(house->transform().GetChild(1).gameObject().GetName(), "Hall");
    EXPECT_FALSE(Get<Receiver>("House/Hall").enabled());
}

TEST_F(SceneLoaderTest, BadValuesAreReportedAtTheirLines) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Limits are tried one step past the edge: small takes 0..255 and gets 256, layer takes 0..31
    // and gets 32. 1e300 is a valid double, so it gets through the parser, but it doesn't fit the
    // weight field. Seen from A, which is a root, ".." leads to the top of the scene, which is no
    // object, and "../.." goes beyond it.
    const std::vector<Case> cases = {
        {"[\n{\"name\": \"A\", \"components\": [\n  {\"class\": \"Nope\"}]}]",
         "test.scene.json:3: unknown class \"Nope\""},
        {"[\n{\"name\": \"A\",\n \"components\": [{\"class\": \"Everything\",\n  \"cuont\": 1}]}]",
         "test.scene.json:4: Everything has no field \"cuont\""},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n\n \"count\": \"three\"}]}]",
         "test.scene.json:3: Everything.count: expected an integer, got the string \"three\""},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"count\": 3.5}]}]",
         "test.scene.json:2: Everything.count: expected an integer"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"small\": 256}]}]",
         "test.scene.json:2: Everything.small: the integer 256 is out of range (0..255)"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"weight\": 1e300}]}]",
         "test.scene.json:2: Everything.weight: the number 1e+300 is out of range"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"v3\": [1, 2]}]}]",
         "test.scene.json:2: Everything.v3: expected a list of 3 numbers"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"mood\": \"Happy\"}]}]",
         "test.scene.json:2: Everything.mood: expected one of Mood (Calm, Uneasy, Scared)"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"numbers\": [1,\n \"x\"]}]}]",
         "test.scene.json:3: Everything.numbers: expected an integer"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"target\": "
         "\"/House/Kitchen\"}]}]",
         "test.scene.json:2: Everything.target: no object at \"/House/Kitchen\": no object \"House\" at the "
         "top"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"receiver\": \"/A\"}]}]",
         "test.scene.json:2: Everything.receiver: no Receiver on \"/A\""},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"receiver\": "
         "\"/A:Everything\"}]}]",
         "test.scene.json:2: Everything.receiver: Everything is not a Receiver"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"target\": \"..\"}]}]",
         "test.scene.json:2: Everything.target: no object at \"..\": the path names no object"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"target\": \"../..\"}]}]",
         "the path leaves the scene"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"texture\": "
         "\"textures/stone\"}]}]",
         "test.scene.json:2: Everything.texture: no texture \"textures/stone\""},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\",\n \"item\": \"items/ghost\"}]}]",
         "test.scene.json:2: Everything.item: no item description \"items/ghost\""},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Everything\", \"onPress\": [\n"
         "{\"target\": \"/A\", \"component\": \"Receiver\", \"method\": \"Pick\", \"argument\": 1}]}]}]",
         "test.scene.json:2: Everything.onPress: no Receiver on \"/A\""},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Receiver\"}, {\"class\": \"Everything\", "
         "\"onPress\": [\n"
         "{\"target\": \"/A\", \"component\": \"Receiver\",\n \"method\": \"Pik\"}]}]}]",
         "test.scene.json:3: Everything.onPress: Receiver has no method \"Pik\" (it has Ping, Pick, Say, "
         "Feel, Volume)"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Receiver\"}, {\"class\": \"Everything\", "
         "\"onPress\": [\n"
         "{\"target\": \"/A\", \"component\": \"Receiver\", \"method\": \"Pick\"}]}]}]",
         "test.scene.json:2: Everything.onPress: Pick needs an \"argument\" (integer)"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Receiver\"}, {\"class\": \"Everything\", "
         "\"onPress\": [\n"
         "{\"target\": \"/A\", \"component\": \"Receiver\", \"method\": \"Ping\",\n \"argument\": 2}]}]}]",
         "test.scene.json:3: Everything.onPress: Ping takes no argument"},
        {"[{\"name\": \"A\", \"components\": [{\"class\": \"Receiver\"}, {\"class\": \"Everything\", "
         "\"onPress\": [\n"
         "{\"target\": \"/A\", \"component\": \"Receiver\", \"method\": \"Feel\", \"argument\":\n "
         "\"Angry\"}]}]}]",
         "test.scene.json:3: Everything.onPress: expected one of Mood"},
        {"[{\"name\": \"A\",\n \"mesh\": {\"type\": \"teapot\"}}]",
         "test.scene.json:2: no geometry factory for mesh type \"teapot\""},
        {"[{\"name\": \"A\",\n \"mesh\": {\"type\": \"box\", \"size\": 3}}]",
         "test.scene.json:2: mesh \"box\": \"size\" must be a list of 3 numbers"},
        {"[{\"name\": \"A\", \"layer\":\n 32}]",
         "test.scene.json:2: layer: the integer 32 is out of range (0..31)"},
        {"[{\"name\": \"A\", \"transform\": {\"position\": [0, 0, 0],\n \"rotaton\": [0, 0, 0]}}]",
         "test.scene.json:2: unknown key \"rotaton\" in a transform"},
        {"[{\"name\": \"A\", \"transform\": {\n \"scale\": [1, \"big\", 1]}}]",
         "test.scene.json:2: transform.scale: expected a number, got the string \"big\""},
        {"[\n {\"nmae\": \"A\"}]", "test.scene.json:2: the object has no \"name\""},
        {"[{\"name\": \"A/B\"}]", "test.scene.json:1: name: an object's name cannot hold '/'"},
        {"{\"name\": \"A\"}", "test.scene.json:1: a scene file is a list of objects"},
        {"[{\"name\": \"A\",\n \"prefab\": \"prefabs/none.json\"}]",
         "test.scene.json:2: no prefab file \"prefabs/none.json\""},
        {"[{\"name\": \"A\",\n \"overrides\": {}}]",
         "test.scene.json:2: \"overrides\" only go with a \"prefab\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one running scene, so the count is taken anew for each. It must be the
        // same after the load, even when the mistake sits deep inside a component of an otherwise
        // good object.
        const size_t before = scene().objectCount();
        const SceneLoad load = Load(c.text);
        ASSERT_FALSE(load.ok());
        // Looks for the fragment anywhere in the joined errors, so a case may give further
        // messages without failing.
        EXPECT_THAT(Joined(load), HasSubstr(c.fragment));
        EXPECT_EQ(scene().objectCount(), before);
    }
}

TEST_F(SceneLoaderTest, EveryErrorOfAFileIsReported) {
    const SceneLoad load = Load(R"([
        {"name": "A", "components": [{"class": "Nope"}]},
        {"name": "B", "components": [{"class": "Everything", "count": true, "target": "/Missing"}]}
    ])");
    // Asserted first, because the checks below index the list.
    ASSERT_EQ(load.errors.size(), 3u) << Joined(load);
    EXPECT_THAT(load.errors[0], HasSubstr("test.scene.json:2: unknown class"));
    EXPECT_THAT(load.errors[1], HasSubstr("test.scene.json:3: Everything.count"));
    EXPECT_THAT(load.errors[2], HasSubstr("test.scene.json:3: Everything.target"));
}

TEST_F(SceneLoaderTest, ReferencesMayPointForwardAndUpwards) {
    // First points to Last and Leaf before the file has reached them, so references can be
    // resolved only once the objects and components they name exist. Seen from Leaf, ".." is Last,
    // "../.." is the top of the scene and "../../First" is First.
    const SceneLoad load = Load(R"([
        {"name": "First", "components": [{"class": "Everything", "target": "/Last/Leaf", "receiver": "/Last:Receiver"}]},
        {"name": "Last", "components": [{"class": "Receiver"}], "children": [
            {"name": "Leaf", "components": [{"class": "Everything", "target": "../../First", "receiver": ".."}]}]}
    ])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    EXPECT_EQ(Get<Everything>("First").target.Get(), At("Last/Leaf"));
    EXPECT_EQ(Get<Everything>("First").receiver.Get(), &Get<Receiver>("Last"));
    EXPECT_EQ(Get<Everything>("Last/Leaf").target.Get(), At("First"));
    // Without a colon the type of the field picks the component: ".." names the object Last, and
    // the Receiver on it is taken.
    EXPECT_EQ(Get<Everything>("Last/Leaf").receiver.Get(), &Get<Receiver>("Last"));
}

TEST_F(SceneLoaderTest, EventsCallBoundMethodsWithTheirArguments) {
    // The argument follows the method: Ping takes none, Say a string, Feel the name of a Mood
    // value and Pick an integer.
    const SceneLoad load = Load(R"([
        {"name": "Button", "components": [{"class": "Everything", "onPress": [
            {"target": "/Screen", "component": "Receiver", "method": "Ping"},
            {"target": "/Screen", "component": "Receiver", "method": "Say", "argument": "start"},
            {"target": "/Screen", "component": "Receiver", "method": "Feel", "argument": "Uneasy"},
            {"target": "/Screen", "component": "Receiver", "method": "Pick", "argument": 2}]}]},
        {"name": "Screen", "components": [{"class": "Receiver"}]}
    ])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    Everything& button = Get<Everything>("Button");
    Receiver& screen = Get<Receiver>("Screen");
    button.onPress.Invoke();
    // The second run shows that the stored arguments are not used up: each method is called twice
    // with the same value.
    button.onPress.Invoke();
    EXPECT_EQ(screen.pings, 2);
    EXPECT_EQ(screen.said, (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(screen.felt, (std::vector<Mood>{Mood::Uneasy, Mood::Uneasy}));
    EXPECT_EQ(screen.picks, (std::vector<int>{2, 2}));
    ASSERT_EQ(button.onPress.calls().size(), 4u);
    // A call names itself by component and method with a dot between them, and the calls keep the
    // order of the file, so index 3 is the last of the four.
    EXPECT_EQ(button.onPress.calls()[3].method, "Receiver.Pick");
    // A destroyed target is skipped; listeners added in code still run.
    int heard = 0;
    button.onPress.AddListener([&heard] { ++heard; });
    // Don't use screen from here on, since its object is being destroyed. EndFrame runs before the
    // next Invoke, so the event meets the target after that frame has ended. The count of 1 shows
    // that four calls on a lost target don't keep the added listener from running.
    SceneManager::Destroy(*At("Screen"));
    SceneManager::EndFrame();
    button.onPress.Invoke();
    EXPECT_EQ(heard, 1);
}

TEST_F(SceneLoaderTest, WidgetEventsBindReflectedAndRegisteredMethods) {
    // Shout is not among the methods the loader lists for Receiver in its error message (Ping,
    // Pick, Say, Feel, Volume), so it has to be registered here before the file that names it is
    // loaded.
    engine::ui::UiMethodRegistry::Register<Receiver>("Receiver", "Shout", &Receiver::Shout);
    const SceneLoad load = Load(R"([
        {"name": "Menu", "components": [{"class": "Receiver"}], "children": [
            {"name": "HardcoreButton", "components": [{"class": "Button", "onClick": [
                {"target": "/Menu", "component": "Receiver", "method": "Pick", "argument": 2},
                {"target": "/Menu", "component": "Receiver", "method": "Shout"}]}]},
            {"name": "Volume", "components": [{"class": "Slider", "maxValue": 10, "fillRect": "Fill:RectTransform",
                "onValueChanged": [
                    {"target": "/Menu", "component": "Receiver", "method": "Volume"},
                    {"target": "/Menu", "component": "Receiver", "method": "Volume", "argument": 0.5},
                    {"target": "/Menu", "component": "Receiver", "method": "Ping"}]}],
             "children": [{"name": "Fill", "components": [{"class": "RectTransform"}]}]}]}
    ])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    Receiver& menu = Get<Receiver>("Menu");
    Get<engine::ui::Button>("Menu/HardcoreButton").onClick.Invoke();
    EXPECT_EQ(menu.picks, (std::vector<int>{2}));
    EXPECT_EQ(menu.shouts, 1);
    engine::ui::Slider& slider = Get<engine::ui::Slider>("Menu/Volume");
    EXPECT_EQ(slider.maxValue, 10.0f);
    // The path "Fill:RectTransform" starts at the slider's own object, so it leads to the child
    // Fill below Volume.
    EXPECT_EQ(slider.fillRect, &Get<engine::ui::RectTransform>("Menu/Volume/Fill"));
    // The event's 7 goes to the Volume call that has no argument in the file. The call with 0.5
    // uses its own value instead, and Ping takes none, so levels holds 7 and 0.5 and pings is 1.
    slider.onValueChanged.Invoke(7.0f);
    EXPECT_EQ(menu.levels, (std::vector<float>{7.0f, 0.5f}));
    EXPECT_EQ(menu.pings, 1);

    // A click event passes no value: a method that needs one must get it from the file.
    const SceneLoad refused = Load(R"([{"name": "B", "components": [{"class": "Receiver"},
        {"class": "Button", "onClick": [{"target": ".", "component": "Receiver", "method": "Volume"}]}]}])");
    EXPECT_THAT(Joined(refused),
                HasSubstr("test.scene.json:2: Button.onClick: Volume needs an \"argument\" (number)"));

    // A copy of the menu clicks its own receiver.
    GameObject& copy = SceneManager::Instantiate(*At("Menu"));
    // Child 0 is the copy of HardcoreButton, as children keep the order of the file.
    copy.transform().GetChild(0).gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
    // The picks are copied with the menu, so the copy starts with {2} and its own click adds the
    // second 2. If the copied button still called the original, menu would hold the two entries
    // instead.
    EXPECT_EQ(copy.GetComponent<Receiver>()->picks, (std::vector<int>{2, 2}));
    EXPECT_EQ(menu.picks, (std::vector<int>{2}));
}

TEST_F(SceneLoaderTest, GeometryGoesThroughTheRegisteredFactory) {
    const SceneLoad load = Load(R"([{"name": "Crate", "mesh": {"type": "box", "size": [1, 2, 3]},
                                     "components": [{"class": "Receiver"}]}])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    // What the factory makes is found as a FakeMesh component on the same object, holding the type
    // and size from the file.
    const FakeMesh& mesh = Get<FakeMesh>("Crate");
    EXPECT_EQ(mesh.type, "box");
    EXPECT_EQ(mesh.size, glm::vec3(1, 2, 3));
}

TEST_F(SceneLoaderTest, PrefabOverridesReplaceOnlyWhatTheyName) {
    // This load reads a real file by its full path, while prefabs named by relative paths are
    // taken from the content root good/ set in SetUp.
    const SceneLoad load = SceneLoader::Load(kDataDir / "good/door_overrides.scene.json", scene());
    ASSERT_TRUE(load.ok()) << Joined(load);
    // The plain instance keeps the prefab's values.
    const Everything& plain = Get<Everything>("Hall/Door");
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(plain.label, "door");
    EXPECT_EQ(At("Hall/Door")->transform().localPosition(), glm::vec3(0, 0, 0));
    // The changed one: renamed, moved, one field of the root's component and a part's state overridden.
    GameObject* front = At("Hall/FrontDoor");
    // Ends the test here if the renamed door is missing, since front is dereferenced below.
    ASSERT_NE(front, nullptr);
    const Everything& changed = Get<Everything>("Hall/FrontDoor");
    // The count is 5 where the plain door has 1, while the label is still the prefab's own.
    EXPECT_EQ(changed.count, 5);
    EXPECT_EQ(changed.label, "door");
    EXPECT_EQ(front->transform().localPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(front->transform().localScale(), glm::vec3(1, 2, 1));
    EXPECT_FALSE(At("Hall/FrontDoor/Handle")->activeSelf());
    EXPECT_EQ(Get<Receiver>("Hall/FrontDoor/Handle").tagLine, "front");
    // The plain door's Handle is checked too, because an override must change its own instance and
    // not the values other instances get from the prefab.
    EXPECT_EQ(Get<Receiver>("Hall/Door/Handle").tagLine, "handle");
    // Paths inside the prefab lead to the instance's own parts; the override's own paths are the scene's.
    EXPECT_EQ(plain.receiver.Get(), &Get<Receiver>("Hall/Door/Handle"));
    EXPECT_EQ(changed.receiver.Get(), &Get<Receiver>("Hall/FrontDoor/Handle"));
    EXPECT_EQ(changed.target.Get(), At("Hall"));
    // Added to the instance: a component and a child after the prefab's own.
    EXPECT_NE(front->GetComponent<FakeMesh>(), nullptr);
    ASSERT_EQ(front->transform().childCount(), 2);
    // Index 1 is the added Sign, which leaves index 0 to Handle, the prefab's own part.
    EXPECT_EQ(front->transform().GetChild(1).gameObject().GetName(), "Sign");
    // A prefab made from another prefab: the inner door with the outer file's changes.
    EXPECT_EQ(Get<Everything>("Hall/DoubleDoor/Left").label, "left wing");
    EXPECT_EQ(Get<Everything>("Hall/DoubleDoor/Left").receiver.Get(),
              &Get<Receiver>("Hall/DoubleDoor/Left/Handle"));
    EXPECT_EQ(Get<Everything>("Hall/DoubleDoor/Right").label, "door");
    // This reference leads from the outer door into a part of the inner Right door, so it can be
    // resolved only when the inner prefab's objects exist.
    EXPECT_EQ(Get<Everything>("Hall/DoubleDoor").target.Get(), At("Hall/DoubleDoor/Right/Handle"));
}

TEST_F(SceneLoaderTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    // Lamp and Bulb hold both kinds of reference: Bulb, "." and ".." stay inside the tree that is
    // copied, while /Switch leads out of it.
    const SceneLoad load = Load(R"([
        {"name": "Lamp", "active": false, "components": [{"class": "Everything",
            "target": "Bulb", "receiver": "Bulb:Receiver", "targets": ["Bulb", "/Switch", "."],
            "onPress": [{"target": "Bulb", "component": "Receiver", "method": "Ping"},
                        {"target": "/Switch", "component": "Receiver", "method": "Ping"}]}],
         "children": [{"name": "Bulb", "components": [{"class": "Receiver"},
                        {"class": "Everything", "target": "..", "receiver": "/Switch"}]}]},
        {"name": "Switch", "components": [{"class": "Receiver"}]}
    ])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    // Taken before the copy is made, so the later checks on the original need no search by name
    // among two lamps.
    GameObject& original = *At("Lamp");
    GameObject& copy = SceneManager::Instantiate(original);
    GameObject& bulb = copy.transform().GetChild(0).gameObject();
    const Everything& e = *copy.GetComponent<Everything>();
    GameObject* sw = At("Switch");
    EXPECT_EQ(e.target.Get(), &bulb);
    EXPECT_EQ(e.receiver.Get(), bulb.GetComponent<Receiver>());
    ASSERT_EQ(e.targets.size(), 3u);
    EXPECT_EQ(e.targets[0].Get(), &bulb);
    EXPECT_EQ(e.targets[1].Get(), sw);
    EXPECT_EQ(e.targets[2].Get(), &copy);
    const Everything& inner = *bulb.GetComponent<Everything>();
    // References upwards are remapped as well: ".." on the copied Bulb means the copy and not the
    // original Lamp.
    EXPECT_EQ(inner.target.Get(), &copy);
    EXPECT_EQ(inner.receiver.Get(), sw->GetComponent<Receiver>());
    // One Invoke on the copy gives one ping to its own Bulb and one to the Switch, which both
    // lamps share. The original Bulb must stay at 0.
    e.onPress.Invoke();
    EXPECT_EQ(bulb.GetComponent<Receiver>()->pings, 1);
    EXPECT_EQ(sw->GetComponent<Receiver>()->pings, 1);
    EXPECT_EQ(original.transform().GetChild(0).gameObject().GetComponent<Receiver>()->pings, 0);
    // The original still points at its own parts.
    EXPECT_EQ(original.GetComponent<Everything>()->target.Get(),
              &original.transform().GetChild(0).gameObject());
}

TEST_F(SceneLoaderTest, ARefusedFileLeavesTheRunningSceneAsItWas) {
    // The name is taken from the content root good/, so the path steps out of it to reach a file
    // in bad/.
    SceneManager::Register(1, "broken", engine::data::SceneFiles::Builder("../bad/unknown_field.scene.json"));
    // Stderr is off only while the expected errors are logged. They are still counted, which the
    // check below relies on.
    engine::core::Log::SetStderrEnabled(false);
    // The log may already hold errors from earlier tests, so the count is compared with its value
    // before the load and not with 0.
    const int errorsBefore = engine::core::Log::Count(engine::core::LogLevel::Error);
    EXPECT_FALSE(SceneManager::LoadSceneNow(1));
    engine::core::Log::SetStderrEnabled(true);
    EXPECT_GT(engine::core::Log::Count(engine::core::LogLevel::Error), errorsBefore);
    // Index 0 is the scene from SetUp, so scene 1 did not become the active one; its single object
    // is still Existing.
    ASSERT_EQ(SceneManager::activeScene()->buildIndex(), 0);
    EXPECT_NE(SceneManager::FindObject("Existing"), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->objectCount(), 1u);
}

TEST_F(SceneLoaderTest, ObjectsOfARunningSceneWakeWithTheirFieldsSet) {
    // Keeps what Awake finds, as it runs during Load, before the test can look at the object. Both
    // values start as false, so the test also fails if Awake is not called.
    struct Seen {
        bool flag = false;
        bool hadTarget = false;
    };
    // Has to be static, because a member function of a local class can't use the automatic
    // variables of the function around it.
    static Seen seen;
    class Watcher : public Everything {
    protected:
        void Awake() override { seen = {flag, target.Get() != nullptr}; }
    };
    // Registers the class under the name the JSON uses and lists the two inherited fields that the
    // file sets.
    TARVIX_COMPONENT(ComponentRegistry::Shared(), Watcher) TARVIX_FIELD(flag) TARVIX_FIELD(target);
    const SceneLoad load =
        Load(R"([{"name": "W", "components": [{"class": "Watcher", "flag": true, "target": "/Z"}]},
                                    {"name": "Z"}])");
    ASSERT_TRUE(load.ok()) << Joined(load);
    EXPECT_TRUE(seen.flag);
    EXPECT_TRUE(seen.hadTarget);
}

} // namespace
