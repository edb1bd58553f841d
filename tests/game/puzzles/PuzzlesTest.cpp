/*
 * Plays the house's puzzles by calling Interact, OnInteract or OnInput on their components and
 * checks doors, inventory, hints, subtitles and reported events. The fixture provides the subtitle
 * strip, player and inventory, while each test creates the puzzle objects it needs. Puzzle parts
 * that work together are put on one object, linked by a field, or left to find each other, in
 * which case a frame runs first. Timed steps are checked by advancing the clock with Seconds().
 * Reported events are collected by name, so a test can tell a repeated solve from a single one.
 */
#include "engine/core/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/Player.h"
#include "game/puzzles/AltarDoor.h"
#include "game/puzzles/AltarDoorLeverDigit.h"
#include "game/puzzles/AltarDoorLeverInteractable.h"
#include "game/puzzles/BathroomDoor.h"
#include "game/puzzles/BathroomValve.h"
#include "game/puzzles/KitchenDoorFirstActionable.h"
#include "game/puzzles/KitchenDoorFirstInteractable.h"
#include "game/puzzles/KitchenDoorSecond.h"
#include "game/puzzles/LibraryDoorFirstActionable.h"
#include "game/puzzles/LibraryDoorFirstInteractable.h"
#include "game/puzzles/LibraryDoorSecond.h"
#include "game/puzzles/LibraryKaminFire.h"
#include "game/puzzles/LibraryValve.h"
#include "game/puzzles/MorgueDoor.h"
#include "game/puzzles/MorgueLever.h"
#include "game/puzzles/SecretCorridorDoorDigit.h"
#include "game/puzzles/SecretCorridorDoorManager.h"
#include "game/puzzles/SleepRoomBox.h"
#include "game/puzzles/SleepRoomHatchActionable.h"
#include "game/puzzles/SleepRoomHatchInteractable.h"
#include "game/puzzles/SofaRoomDoorManager.h"
#include "game/puzzles/SofaRoomDoor.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"
#include "game/story/SubtitlesManager.h"
#include "tests/game/GameFixture.h"

using namespace scripts::objects;
using scripts::history::hints::HintsManager;
using Hint = HintsManager::Hint;

namespace {

// The three pointers do not own anything; they refer to components in the scene and are set again
// by each SetUp().
class PuzzlesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        HintsManager::Reset();
        events.clear();
        // The reporter captures this fixture, so it must be taken off before the fixture goes
        // away. Parameters are ignored and just the event name is kept.
        scripts::util::Analytics::SetReporter(
            [this](const std::string& n, const scripts::util::AnalyticsParameters*) { events.push_back(n); });
        auto& strip = Make("Subtitles");
        strip.AddComponent<engine::ui::RectTransform>();
        subtitles = &strip.AddComponent<scripts::history::SubtitlesManager>();
        auto& body = Make("Player");
        player = &body.AddComponent<scripts::player::Player>();
        auto& panel = Make("Inventory");
        panel.AddComponent<engine::ui::RectTransform>();
        inventory = &panel.AddComponent<InventoryManager>();
    }
    void TearDown() override {
        // Done first, so that nothing reported during the rest of the teardown can reach the
        // events of a fixture being dismantled.
        scripts::util::Analytics::SetReporter(nullptr);
        HintsManager::Reset();
        GameFixture::TearDown();
    }
    /// The lines queued so far (the strip takes one at a time; the rest are still queued).
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        for (const auto& s : subtitles->queued()) lines.push_back(s.text);
        return lines;
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    float Yaw(engine::core::GameObject& go) const { return go.transform().localEulerAngles().y; }

    std::vector<std::string> events;
    scripts::history::SubtitlesManager* subtitles = nullptr;
    scripts::player::Player* player = nullptr;
    InventoryManager* inventory = nullptr;
};

// Each pair of positions straddles the limit by a centimetre, and the limit itself counts as the
// bolt side. The kitchen door opens at z 3.5 but not 3.51, the bathroom door at x -2.8 but not
// -2.79, and the library door at x -0.5 but not -0.51.
TEST_F(PuzzlesTest, OneSidedDoorsOpenFromTheirBoltSideOnly) {
    struct Case {
        const char* name;
        glm::vec3 farSide;
        glm::vec3 boltSide;
        const char* event;
    };
    const Case cases[] = {
        {"KitchenDoorSecond", {0, 0, 3.51f}, {0, 0, 3.5f}, "Этап/Открыта дверь 2 на кухню"},
        {"BathroomDoor", {-2.79f, 0, 0}, {-2.8f, 0, 0}, "Этап/Открыта дверь в ванную"},
        {"LibraryDoorSecond", {-0.51f, 0, 0}, {-0.5f, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& go = Make(c.name);
        OneSidedDoor* door = nullptr;
        if (std::string(c.name) == "KitchenDoorSecond") door = &go.AddComponent<KitchenDoorSecond>();
        else if (std::string(c.name) == "BathroomDoor") door = &go.AddComponent<BathroomDoor>();
        else door = &go.AddComponent<LibraryDoorSecond>();
        // Cleared per door, so the count at the end of the loop body belongs to this case alone.
        events.clear();
        player->transform().SetPosition(c.farSide);
        door->Interact();
        EXPECT_FALSE(door->isOpened());
        player->transform().SetPosition(c.boltSide);
        door->Interact();
        EXPECT_TRUE(door->isOpened());
        // Four times the far position is still on the far side, for example z 14.04 for the
        // kitchen door, where the first attempt was refused.
        player->transform().SetPosition(c.farSide * 4.0f);
        door->Interact(); // unbolted: from anywhere now, and no event again
        // The door was open, so a successful third call closes it; a refusal would have left it
        // open.
        EXPECT_FALSE(door->isOpened());
        EXPECT_EQ(c.event ? Count(c.event) : 0, c.event ? 1 : 0);
    }
    // Looked up once after all three doors, so the message may come from any of their refusals.
    const auto said = Said();
    EXPECT_NE(std::find(said.begin(), said.end(), "The door is locked"), said.end());
}

TEST_F(PuzzlesTest, KitchenKeyOpensTheFirstDoorAndWrongItemsAreRefused) {
    InventoryItemInfo key, atticKey;
    key.analyticName = "Kitchen key";
    atticKey.analyticName = "Attic key";
    auto& go = Make("KitchenDoorFirst");
    // Door and lock sit on the same object, and using the key on the lock has to open the door
    // beside it.
    auto& door = go.AddComponent<KitchenDoorFirstInteractable>();
    auto& lock = go.AddComponent<KitchenDoorFirstActionable>();
    lock.requiredItemInfo = &key;
    inventory->AppendItem(&key);
    inventory->AppendItem(&atticKey);
    lock.OnInteract(&atticKey);
    EXPECT_EQ(Said().back(), "I think it's wrong item");
    // A refused item is not used up: both the kitchen key and the attic key are still carried.
    EXPECT_EQ(inventory->carried().size(), 2u);
    lock.OnInteract(&key);
    EXPECT_TRUE(door.isOpened());
    // The accepted key leaves the inventory and the other item stays. The list holds the same
    // pointers that were appended, so the comparison is by address.
    EXPECT_EQ(inventory->carried(), std::vector<const InventoryItemInfo*>{&atticKey});
    EXPECT_TRUE(HintsManager::IsReached(Hint::KitchenDoor));
    EXPECT_EQ(Count("Этап/Открыта дверь 1 на кухню"), 1);
    Seconds(2.1);
    // Local yaw reads 359 for a leaf at -1 degree. A leaf resting at 0 would fail this check.
    EXPECT_NEAR(Yaw(go), 359.0f, 0.5f);
}

TEST_F(PuzzlesTest, CorridorPadOpensOnItsCodeEveryTime) {
    auto& doorObject = Make("SecretCorridorDoor");
    auto& manager = doorObject.AddComponent<SecretCorridorDoorManager>();
    manager.code = {3, 0, 7, 1};
    std::vector<SecretCorridorDoorDigit*> wheels;
    for (int i = 0; i < 4; ++i) {
        auto& w = Make("Digit").AddComponent<SecretCorridorDoorDigit>();
        w.index = i;
        wheels.push_back(&w);
    }
    Frames(1); // the wheels find their pad when they start
    // Ten taps take a wheel through all its digits and back to 0, which leaves the pad as it
    // started for the code below.
    for (int i = 0; i < 10; ++i) wheels[0]->Interact();
    EXPECT_EQ(manager.GetDigit(0), 0);
    // Wheels start at 0 and a tap adds one, so the number of taps equals the digit wanted. The pad
    // reads 3 0 7 0 until the last wheel's single tap completes 3 0 7 1.
    const std::array<int, 4> taps{3, 0, 7, 1};
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < taps[static_cast<size_t>(i)]; ++n) wheels[static_cast<size_t>(i)]->Interact();
    EXPECT_TRUE(manager.isUnlocked());
    EXPECT_TRUE(manager.isOpen());
    EXPECT_EQ(Count("Этап/Открыта дверь с пинкодом в нычке"), 1);
    // The last wheel goes from 1 through 9 and 0 back to 1. The match is lost on the first tap and
    // found again on the tenth, which reports the event a second time.
    for (int n = 0; n < 10; ++n) wheels[3]->Interact(); // a full turn of one wheel comes back to the code
    EXPECT_EQ(Count("Этап/Открыта дверь с пинкодом в нычке"), 2);
}

TEST_F(PuzzlesTest, AltarPadLampFollowsTheCodeAndTheLeverOpensTheDoorForGood) {
    InventoryItemInfo note;
    note.analyticName = "Note";
    inventory->AppendItem(&note);
    auto& altarDoor = Make("AltarDoor").AddComponent<AltarDoor>();
    // A width different from the final 1.8, so the scale check at the end shows that the opening
    // changed it.
    altarDoor.transform().SetLocalScale({2.22f, 1, 1});
    auto& leverObject = Make("AltarLever");
    auto& lever = leverObject.AddComponent<AltarDoorLeverInteractable>();
    lever.code = {4, 1, 2};
    lever.itemToDelete = &note;
    std::vector<AltarDoorLeverDigit*> wheels;
    for (int i = 0; i < 3; ++i) {
        auto& w = Make("AltarDigit").AddComponent<AltarDoorLeverDigit>();
        w.index = i;
        wheels.push_back(&w);
    }
    // Gives the wheels a frame before their first use, with the lever and its code already in
    // place.
    Frames(1);
    // All wheels are still at 0, so the lever refuses 0 0 0 and says so.
    lever.Interact();
    EXPECT_EQ(Said().back(), "It looks like the code is incorrect");
    for (int n = 0; n < 4; ++n) wheels[0]->Interact();
    wheels[1]->Interact();
    // The wheels now read 4 1 1, one short of the code 4 1 2; the next tap on the same wheel
    // completes it.
    wheels[2]->Interact();
    EXPECT_FALSE(lever.isCodePassed());
    wheels[2]->Interact();
    EXPECT_TRUE(lever.isCodePassed());
    wheels[1]->Interact();
    EXPECT_FALSE(lever.isCodePassed());
    // The previous tap moved the middle wheel to 2; nine more make 11, which wraps to 1 and
    // restores the code.
    for (int n = 0; n < 9; ++n) wheels[1]->Interact();
    EXPECT_TRUE(lever.isCodePassed());
    // A correct code alone does not open the door; this pull does, and it also takes the note
    // named by itemToDelete.
    lever.Interact();
    EXPECT_TRUE(altarDoor.isUnlocked());
    EXPECT_TRUE(altarDoor.isOpen());
    EXPECT_TRUE(inventory->carried().empty());
    EXPECT_TRUE(HintsManager::IsReached(Hint::AltarPinPad));
    // The slide is given 2.1 seconds to finish before its end position and width are read.
    Seconds(2.1);
    EXPECT_NEAR(altarDoor.transform().localPosition().x, 1.55f, 1e-3f);
    EXPECT_NEAR(altarDoor.transform().localScale().x, 1.8f, 1e-3f);
    altarDoor.VeskCloseDoor(); // unlocked: the monster's doorway no longer shuts it
    EXPECT_TRUE(altarDoor.isOpen());
    // The object remains but its lever component is gone, so the lever reference from above must
    // not be used here.
    EXPECT_EQ(leverObject.GetComponent<AltarDoorLeverInteractable>(), nullptr);
}

// Inputs are compared with the code one by one, and a mismatch drops the progress to 0. After 0 1
// the code wants 1, so the 0 that arrives breaks the run, and it does not count as a new start
// even though the code begins with 0.
TEST_F(PuzzlesTest, BathValveCountsOnlyAnUnbrokenRunOfTheAnswer) {
    auto& valve = Make("BathroomValve").AddComponent<BathroomValve>();
    valve.code = {0, 1, 1, 0, 1, 0};
    valve.Interact();
    EXPECT_TRUE(HintsManager::IsReached(Hint::BathroomValve));
    for (int input : {0, 1, 0}) valve.OnInput(input); // the third breaks the run
    EXPECT_EQ(valve.progress(), 0);
    // Five matching inputs leave the valve one short; the 0 that follows completes the six.
    for (int input : {0, 1, 1, 0, 1}) valve.OnInput(input);
    EXPECT_EQ(valve.progress(), 5);
    valve.OnInput(0);
    EXPECT_TRUE(HintsManager::IsReached(Hint::BathroomValveHint));
    EXPECT_EQ(Count("Этап/Спустили воду в ванной"), 1);
}

TEST_F(PuzzlesTest, GasValvesPutTheFireOutOnlyInOrder) {
    auto& fireObject = Make("LibraryKaminFire");
    auto& fire = fireObject.AddComponent<LibraryKaminFire>();
    // An entry is the number of turns for the valve with that index: valve 0 twice, valve 1 three
    // times, then valve 2 once.
    fire.code = {2, 3, 1};
    auto turn = [&](int v) { fire.OnInput(v); };
    for (int v : {0, 1, 0, 0, 1, 1}) turn(v); // the stray 1 restarts; 0 0 then 1 1 is not yet 1 1 1
    EXPECT_EQ(Count("Этап/Выключен огонь в камине"), 0);
    // The run left over from above stood at 0 0 1 1. This series has just two 0s and the code
    // needs two, so the 0 that breaks the old run must also count as the first turn of the new
    // one.
    for (int v : {0, 0, 1, 1, 1, 2}) turn(v);
    EXPECT_EQ(Count("Этап/Выключен огонь в камине"), 1);
    EXPECT_TRUE(HintsManager::IsReached(Hint::GasValvesHint));
    // The fire's object is gone after one more frame, so neither reference to it may be used past
    // this point.
    Frames(1);
    EXPECT_EQ(engine::core::SceneManager::FindObject("LibraryKaminFire"), nullptr);
}

// Lever 0 changes lamps 0 and 3, so the four lamps act as a ring in which the first and last are
// adjacent.
TEST_F(PuzzlesTest, MorgueLeversFlipTheirNeighbours) {
    auto& door = Make("MorgueDoor").AddComponent<MorgueDoor>();
    door.OnInput(0);
    EXPECT_EQ(door.lampStates(), (std::array<bool, 4>{true, false, false, true}));
    // Pulling the same lever again flips both lamps back, so the solution 3, 1, 2 starts with all
    // lamps off.
    door.OnInput(0);
    for (int i : {3, 1, 2}) door.OnInput(i);
    EXPECT_TRUE(HintsManager::IsReached(Hint::AtticLevers));
    EXPECT_EQ(Count("Этап/Открыли дверку в морге"), 1);
}

TEST_F(PuzzlesTest, TheHatchTakesTheCrowbarOnlyASecondAfterTheSecondBox) {
    InventoryItemInfo crowbar;
    crowbar.analyticName = "Crowbar";
    inventory->AppendItem(&crowbar);
    auto& hatchObject = Make("SleepRoomHatch");
    auto& hatch = hatchObject.AddComponent<SleepRoomHatchInteractable>();
    auto& lock = hatchObject.AddComponent<SleepRoomHatchActionable>();
    lock.requiredItemInfo = &crowbar;
    // A plain object, not a SleepRoomBox: it is moved by the hatch through the boxes list and does
    // not count as one of the two boxes to use.
    auto& slider = Make("Box3");
    hatch.boxes = {&slider.transform()};
    auto& box1 = Make("Box1").AddComponent<SleepRoomBox>();
    auto& box2 = Make("Box2").AddComponent<SleepRoomBox>();
    box1.Interact();
    // With one box used, the crowbar is refused however long the wait.
    lock.OnInteract(&crowbar);
    EXPECT_FALSE(lock.IsHacked());
    box2.Interact();
    // Both boxes are done, but half a second is less than the delay, so the crowbar is refused and
    // stays in the inventory.
    Seconds(0.5);
    lock.OnInteract(&crowbar);
    EXPECT_FALSE(lock.IsHacked());
    EXPECT_EQ(inventory->carried().size(), 1u);
    // Brings the time since the second box to 1.1 seconds, just past the one-second delay.
    Seconds(0.6);
    lock.OnInteract(&crowbar);
    EXPECT_TRUE(lock.IsHacked());
    EXPECT_TRUE(inventory->carried().empty());
    // Time for the opening to run to its end, when the game has entered the crawl state and the
    // listed box has reached kBoxesZ.
    Seconds(1.4);
    EXPECT_TRUE(scripts::general::GameStateManager::NowIs(scripts::general::GameState::SleepRoomCrawl));
    EXPECT_NEAR(slider.transform().position().z, SleepRoomHatchInteractable::kBoxesZ, 1e-3f);
}

TEST_F(PuzzlesTest, TheLaserDoorOpensThreeAndAHalfSecondsAfterTheEye) {
    InventoryItemInfo eye;
    eye.analyticName = "Eye";
    inventory->AppendItem(&eye);
    auto& go = Make("LibraryDoorFirst");
    auto& door = go.AddComponent<LibraryDoorFirstInteractable>();
    auto& lock = go.AddComponent<LibraryDoorFirstActionable>();
    lock.requiredItemInfo = &eye;
    auto& laser = Make("Laser");
    // Switched off to begin with, so finding it active two seconds later shows that the lock
    // turned it on.
    laser.SetActive(false);
    lock.laser = &laser;
    lock.OnInteract(&eye);
    Seconds(2.0);
    // An attempt during the wait is refused and must not shorten or cancel the delay.
    door.Interact();
    EXPECT_EQ(Said().back(), "Door is closed");
    EXPECT_TRUE(laser.activeSelf());
    // The total is now 3.6 seconds, just past 3.5. Nobody touches the door after the refused
    // attempt, so the lock has to open it by itself and switch the laser off.
    Seconds(1.6);
    EXPECT_TRUE(lock.IsUnlocked());
    EXPECT_TRUE(door.isOpened());
    EXPECT_FALSE(laser.activeSelf());
}

TEST_F(PuzzlesTest, DoubleDoorTogglesFromItsFlagNotFromItsPose) {
    auto& manager = Make("SofaRoomDoors").AddComponent<SofaRoomDoorManager>();
    // The leaf is a child of the manager's object; its Interact is expected to change the
    // manager's shared flag.
    auto& leaf = Make("Leaf", &manager.transform()).AddComponent<SofaRoomDoor>();
    leaf.openedAngle = 95;
    // The manager has not been unlocked yet, so this use leaves the flag false.
    leaf.Interact();
    EXPECT_FALSE(manager.isOpen());
    manager.Unlock();
    manager.OpenDoors(); // monster's doorway: moves the leaves, leaves the flag
    EXPECT_FALSE(manager.isOpen());
    // The leaves already stand open but the flag is false, so this use sets it to true. A toggle
    // based on the pose would have closed the doors here.
    leaf.Interact();
    EXPECT_TRUE(manager.isOpen());
}

} // namespace
