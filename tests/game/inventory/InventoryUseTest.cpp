/*
 * Drives the inventory panel with synthetic pointer events and checks what a drag, a pull or a tap
 * on a carried item leads to. The fixture builds the HUD, gives the player the kitchen key, waits
 * out the panel's animations and leaves the panel open with one slot, so a test can start from
 * that slot's centre. Drag plays the press, the moves and the release with a frame after each, and
 * the results are read from the lock's record, the queued subtitles, the spawned icon and the game
 * and panel states. The close-up tests start one step later, after a tap has opened the key's
 * close-up.
 */
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/inventory/ActionableObj.h"
#include "game/inventory/InventoryHudBuilder.h"
#include "game/inventory/InventoryItemCloseUp.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryItemObj.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemDatabase.h"
#include "game/inventory/UsingItemsLayout.h"
#include "game/story/SubtitlesManager.h"
#include "tests/game/player/PlayFixture.h"

#include <string>
#include <vector>

using engine::input::Key;
using engine::input::PointerEvent;
using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::objects::InventoryItemInfo;
using scripts::objects::InventoryManager;
using scripts::objects::InventoryState;
using scripts::objects::UsingItemsLayout;

namespace {

/// A lock that notes what it is offered and takes its own item.
class Lock : public scripts::objects::ActionableObj {
public:
    // The record is made before the comparison, so an item that does not fit still shows up as
    // offered. The match is by pointer, which works because the test sets requiredItemInfo to the
    // same object that was appended to the inventory.
    void OnInteract(const InventoryItemInfo* itemInfo) override {
        offered.push_back(itemInfo);
        if (itemInfo == requiredItemInfo) OnSuccessInteract(itemInfo);
    }
    std::vector<const InventoryItemInfo*> offered;
};

/// The house's HUD from its builder over a body at the origin looking along +z; the kitchen key carried
/// and the panel open.
class InventoryUseTest : public PlayFixture {
protected:
    // The order matters: the HUD goes up before the subtitle strip that hangs under its canvas,
    // and the state is Main before the key is appended. ToggleInventoryVisible flips the panel, so
    // it has to come after the peek has ended, or it would act on a panel that is still moving.
    void SetUp() override {
        PlayFixture::SetUp();
        Floor();
        House();
        Body();
        scripts::objects::BuildInventoryHud(*build);
        auto& strip = Make("Subtitles", &build->canvas.transform());
        strip.AddComponent<engine::ui::RectTransform>();
        // Said() dereferences the manager without a check, so one has to exist before a test reads
        // the subtitles.
        strip.AddComponent<scripts::history::SubtitlesManager>();
        GameStateManager::UpdateState(GameState::Main);
        Frames(1);
        key = scripts::objects::ItemDatabase::Shared().Find("Kitchen key");
        ASSERT_NE(key, nullptr);
        InventoryManager::get()->AppendItem(key);
        Seconds(2.1); // the peek in and out
        InventoryManager::get()->ToggleInventoryVisible();
        // Gives the panel time to finish opening; a slot centre read earlier would be a point the
        // slot then moves away from.
        Seconds(0.6);
    }
    // Finds the one slot that the single carried key should have. A wrong count is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value, and with no slot
    // the origin is returned so that front() is not called on an empty vector.
    static glm::vec2 SlotCentre() {
        std::vector<scripts::objects::InventoryItemObj*> slots;
        engine::core::SceneManager::FindObjectsOfType(slots, false);
        EXPECT_EQ(slots.size(), 1u);
        return slots.empty()
                   ? glm::vec2(0.0f)
                   : slots.front()->gameObject().GetComponent<engine::ui::RectTransform>()->screenCenter();
    }
    /// Presses at `from` and drags to `to` in `steps` moves, one frame each; `during` runs before the
    /// release.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps, const std::function<void()>& during = {}) {
        Pointer(PointerEvent::Phase::Down, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The last move lands exactly on the target, so the release adds no distance of its
            // own. A pull of 101 pixels in 2 steps goes to 50.5 and then to 101.
            Pointer(PointerEvent::Phase::Move, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        // Runs while the pointer is still down, the moment to look at the icon or the scroll view,
        // since the release ends the drag.
        if (during) during();
        Pointer(PointerEvent::Phase::Up, to);
        Frames(1);
    }
    static const std::deque<scripts::history::SubtitlesManager::Subtitle>& Said() {
        return scripts::history::SubtitlesManager::get()->queued();
    }
    // Looks at the newest queued line only and compares the whole text, so a change to the wording
    // has to be made here as well.
    static bool SaidNothingToUseItOn() {
        return !Said().empty() && Said().back().text == "There is no interactable objects";
    }
    /// Where a world point shows on the screen, through the player camera.
    static glm::vec2 OnScreen(glm::vec3 world) {
        return glm::vec2(scripts::player::Player::get()->cam->WorldToScreenPoint(world));
    }
    const InventoryItemInfo* key = nullptr;
};

// Each case puts one box straight ahead, drops the key on it and checks both sides of the outcome:
// the lock's record and the subtitle. The reach lies somewhere between the 4 m and the 6 m case;
// the test does not pin it down further.
TEST_F(InventoryUseTest, ADropOffersTheItemToALockWithinReachAndOnlyThere) {
    struct Case {
        const char* what;
        float distance;
        bool isLock;
        bool offered;
    } cases[] = {
        {"lock 4 m away", 4.0f, true, true},
        {"lock 6 m away", 6.0f, true, false},
        {"a bare wall", 3.0f, false, false},
    };
    for (const Case& c : cases) {
        auto& thing = Box("Thing", {0.0f, 1.6f, c.distance}, {1.0f, 1.0f, 0.2f});
        // The bare wall gets no Lock, so for it the pointer stays null and the outcome shows in
        // the subtitle and the carried items.
        Lock* lock = c.isLock ? &thing.AddComponent<Lock>() : nullptr;
        if (lock) lock->requiredItemInfo = key;
        // The box is 0.2 m deep, so its near face is 0.1 m closer than its centre: for the 4 m
        // case the drop is aimed at a point 3.9 m away.
        const glm::vec2 target = OnScreen({0.0f, 1.6f, c.distance - 0.1f});
        Drag(SlotCentre(), target, 10);
        if (lock) {
            // Comparing whole vectors also catches a second offer of the same drop, not just a
            // missing one.
            EXPECT_EQ(lock->offered, c.offered ? std::vector<const InventoryItemInfo*>{key}
                                               : std::vector<const InventoryItemInfo*>{})
                << c.what;
        }
        // The subtitle and the offer exclude each other: the line must be there for the far lock
        // and the wall, and absent when the lock was offered the key.
        EXPECT_EQ(SaidNothingToUseItOn(), !c.offered) << c.what;
        Frames(1);
        EXPECT_FALSE(UsingItemsLayout::get()->spawnedItemIcon.Get())
            << c.what << ": the icon goes at the release";
        if (c.offered) {
            // The lock took it: the slot is gone and the panel slides shut.
            EXPECT_TRUE(InventoryManager::get()->carried().empty());
            EXPECT_TRUE(InventoryManager::get()->StateIs(InventoryState::Hidden));
        } else {
            EXPECT_EQ(InventoryManager::get()->carried().size(), 1u) << c.what;
        }
        // The next case needs the key back in its slot and the panel open, and an accepted key has
        // left the inventory and shut the panel.
        Fresh();
    }
}

// The two drags tell the gestures apart by direction: 101 pixels sideways lifts the icon, while
// 150 pixels vertically, though longer, scrolls the strip. Both start from the same stored centre,
// which relies on the first drag leaving the slot where it was.
TEST_F(InventoryUseTest, OnlyASidewaysPullOfMoreThanAHundredPixelsLiftsTheIcon) {
    const glm::vec2 slot = SlotCentre();
    bool lifted = false;
    glm::vec2 iconAt{0.0f};
    Drag(slot, slot + glm::vec2(-101.0f, 0.0f), 2, [&] {
        auto* icon = UsingItemsLayout::get()->spawnedItemIcon.Get();
        lifted = icon != nullptr;
        // The position is copied out during the drag because the icon is gone after the release.
        if (icon) iconAt = icon->GetComponent<engine::ui::RectTransform>()->screenCenter();
    });
    EXPECT_TRUE(lifted);
    EXPECT_NEAR(glm::distance(iconAt, slot + glm::vec2(-101.0f, 0.0f)), 0.0f, 0.5f) << "under the finger";

    bool scrolled = false;
    lifted = false;
    Drag(slot, slot + glm::vec2(0.0f, -150.0f), 5, [&] {
        lifted = UsingItemsLayout::get()->spawnedItemIcon.Get() != nullptr;
        std::vector<engine::ui::ScrollView*> views;
        engine::core::SceneManager::FindObjectsOfType(views, false);
        scrolled = !views.empty() && views.front()->dragging();
    });
    EXPECT_FALSE(lifted);
    EXPECT_TRUE(scrolled) << "a vertical drag goes to the strip's scroll view";
}

TEST_F(InventoryUseTest, ATapUnderThirtyPixelsOpensTheCloseUp) {
    struct Case {
        glm::vec2 move;
        bool opens;
    } cases[] = {
        {{-29.0f, 0.0f}, true}, {{-31.0f, 0.0f}, false}, {{20.0f, -20.0f}, true}, {{0.0f, 0.0f}, true}};
    for (const Case& c : cases) {
        const glm::vec2 slot = SlotCentre();
        Drag(slot, slot + c.move, 1);
        EXPECT_EQ(GameStateManager::NowIs(GameState::InventoryCloseUp), c.opens)
            << c.move.x << ", " << c.move.y;
        EXPECT_TRUE(Said().empty()) << "a short press drops nothing";
        // An opened close-up changes the game state and hides the panel, so the next case must
        // start over.
        Fresh();
    }
}

/// The close-up of the kitchen key, opened by a tap on its slot.
class CloseUpTest : public InventoryUseTest {
protected:
    // A drag from the slot to itself has zero length and therefore counts as a tap.
    void SetUp() override {
        InventoryUseTest::SetUp();
        const glm::vec2 slot = SlotCentre();
        Drag(slot, slot, 1);
        closeUp = engine::core::SceneManager::FindObjectOfType<scripts::objects::InventoryItemCloseUp>();
        ASSERT_NE(closeUp, nullptr);
    }
    // Leaves out children already marked for destruction, since they can still hang on the holder
    // for the rest of the frame, and inactive ones. Each remaining child adds 1 through the bool's
    // conversion to int.
    int ModelsOnTheHolder() const {
        int n = 0;
        for (engine::core::Transform* child : closeUp->holder->transform().children())
            n += !child->gameObject().IsDestroyRequested() && child->gameObject().activeInHierarchy();
        return n;
    }
    scripts::objects::InventoryItemCloseUp* closeUp = nullptr;
};

TEST_F(CloseUpTest, ItShowsTheItemAndEscapeFadesItOutAndRemovesTheModel) {
    ASSERT_TRUE(GameStateManager::NowIs(GameState::InventoryCloseUp));
    EXPECT_TRUE(InventoryManager::get()->StateIs(InventoryState::Hidden))
        << "entering the close-up toggles the panel";
    // Long enough for the fade-in to end, which is why the alpha below can be compared with
    // exactly 1.
    Seconds(0.65);
    EXPECT_EQ(closeUp->group->alpha, 1.0f);
    EXPECT_EQ(ModelsOnTheHolder(), 1);
    EXPECT_EQ(closeUp->descText->text, key->desc);
    EXPECT_EQ(closeUp->pointLight->intensity, key->lightPower);
    EXPECT_TRUE(closeUp->viewCamera->enabled());

    // Escape acts in two stages: the state returns to Main and the model goes at once, while the
    // group is still partly visible. The fade then runs out within 0.6 s, and only after it are
    // the raycast blocking and the camera checked to be off.
    Press(Key::Escape);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    EXPECT_EQ(ModelsOnTheHolder(), 0);
    EXPECT_GT(closeUp->group->alpha, 0.0f);
    Seconds(0.6);
    EXPECT_EQ(closeUp->group->alpha, 0.0f);
    EXPECT_FALSE(closeUp->group->blocksRaycasts);
    EXPECT_FALSE(closeUp->viewCamera->enabled());
}

TEST_F(CloseUpTest, ASwipeSpinsTheModelAboutTheAxisAcrossIt) {
    Seconds(0.65);
    std::vector<std::string> lines;
    // Keeps only lines that begin with the prefix, as rfind with position 0 can match nowhere
    // else. The sink holds a reference to the local vector.
    const int sink = engine::core::Log::AddSink([&](engine::core::LogLevel, std::string_view line) {
        if (line.rfind("force: ", 0) == 0) lines.emplace_back(line);
    });
    // A swipe to the right: a torque of -multi × 20 about the vertical axis.
    Drag({900.0f, 500.0f}, {920.0f, 500.0f}, 1);
    const glm::vec3 right = closeUp->holder->angularVelocity;
    EXPECT_LT(right.y, -1.0f);
    EXPECT_NEAR(right.x, 0.0f, 1e-4f);
    // Clears the spin of the first swipe so that the second one is measured alone.
    closeUp->holder->angularVelocity = glm::vec3(0.0f);
    // A swipe upwards tips it forward about the horizontal axis.
    Drag({900.0f, 500.0f}, {900.0f, 480.0f}, 1);
    EXPECT_GT(closeUp->holder->angularVelocity.x, 1.0f);
    EXPECT_NEAR(closeUp->holder->angularVelocity.y, 0.0f, 1e-4f);
    // Removed before the ASSERT below, which may leave the function early and would otherwise
    // leave the sink with a reference to a dead vector.
    engine::core::Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "force: (20.00, 0.00)");
    // Pointer y grows downwards, so the upward swipe from 500 to 480 is logged as plus 20.
    EXPECT_EQ(lines[1], "force: (0.00, 20.00)");
}

} // namespace
