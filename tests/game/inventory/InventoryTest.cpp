/*
 * Drives the inventory manager through adding, removing, toggling and changes of game state, and
 * checks the panel's position, the hint's alpha and the lists it broadcasts. The fixture builds a
 * panel with a hint beneath it and a separate object whose probe records the broadcasts. Slides
 * and pulses run over time, so the tests advance the clock with Seconds between checks, and each
 * wait adds to the ones before it.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IOnInventoryItemsChanged.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryManager.h"
#include "tests/game/GameFixture.h"

using scripts::objects::InventoryItemInfo;
using scripts::objects::InventoryManager;
using scripts::objects::InventoryState;

namespace {

class ItemsProbe : public engine::core::Component, public scripts::bindings::IOnInventoryItemsChanged {
public:
    void OnInventoryItemsChanged(const std::vector<const InventoryItemInfo*>& items) override {
        lists.push_back(items);
    }
    // One entry per broadcast, each a copy of the list as it was then, though the items are still
    // only pointed to.
    std::vector<std::vector<const InventoryItemInfo*>> lists;
};

class InventoryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& panel = Make("Inventory");
        rect = &panel.AddComponent<engine::ui::RectTransform>();
        rect->anchoredPosition.x = InventoryManager::kHiddenX;
        auto& hint = Make("Hint", &panel.transform()).AddComponent<engine::ui::CanvasGroup>();
        inventory = &panel.AddComponent<InventoryManager>();
        inventory->hint = &hint;
        // The probe sits on an object outside the panel and is never registered with the manager,
        // so a recorded list shows that the broadcast finds listeners by itself.
        probe = &Make("Strip").AddComponent<ItemsProbe>();
        key.analyticName = "Kitchen key";
        brain.analyticName = "Brain";
    }
    engine::ui::RectTransform* rect = nullptr;
    InventoryManager* inventory = nullptr;
    ItemsProbe* probe = nullptr;
    // The manager and the probe hold plain pointers to these, so they live in the fixture rather
    // than in a test's body.
    InventoryItemInfo key, brain;
};

TEST_F(InventoryTest, AddingPeeksThePanelInAndOutWithoutChangingTheState) {
    inventory->AppendItem(&key);
    ASSERT_EQ(probe->lists.size(), 1u);
    EXPECT_EQ(probe->lists[0], std::vector<const InventoryItemInfo*>{&key});
    // The checks fall at 0.55, 1.45 and 2.05 s after the item is added: slid in, still held, and
    // gone again.
    Seconds(0.55);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 0.01f);
    Seconds(0.9);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 0.01f); // a second to look
    Seconds(0.6);
    EXPECT_NEAR(rect->anchoredPosition.x, InventoryManager::kHiddenX, 0.01f);
    EXPECT_TRUE(inventory->StateIs(InventoryState::Hidden));
}

TEST_F(InventoryTest, RemovingTakesTheFirstOccurrenceAndIgnoresWhatIsNotCarried) {
    inventory->AppendItem(&key);
    inventory->AppendItem(&brain);
    inventory->AppendItem(&key);
    inventory->RemoveItem(&key);
    EXPECT_EQ(inventory->carried(), (std::vector<const InventoryItemInfo*>{&brain, &key}));
    // Items are matched by address, so a separate object is not carried, and the unchanged count
    // shows that a removal without effect sends no broadcast.
    const size_t broadcasts = probe->lists.size();
    InventoryItemInfo stranger;
    inventory->RemoveItem(&stranger);
    EXPECT_EQ(probe->lists.size(), broadcasts);
}

TEST_F(InventoryTest, ToggleSlidesThePanelAndPulsesTheHint) {
    inventory->ToggleInventoryVisible();
    EXPECT_TRUE(inventory->StateIs(InventoryState::Visible));
    // The hint jumps to half alpha at once, before any time passes. It is near full at 0.8 s and
    // back near half at 1.5 s.
    EXPECT_EQ(inventory->hint->alpha, 0.5f);
    Seconds(0.6);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 0.01f);
    Seconds(0.2);
    EXPECT_GT(inventory->hint->alpha, 0.9f);
    Seconds(0.7);
    EXPECT_LT(inventory->hint->alpha, 0.6f); // back and forth
    inventory->ToggleInventoryVisible();
    Seconds(0.6);
    EXPECT_EQ(inventory->hint->alpha, 0.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, InventoryManager::kHiddenX, 0.01f);
}

TEST_F(InventoryTest, ThePanelShowsOnlyInFreePlayAndTheCloseUpTogglesIt) {
    using scripts::general::GameState;
    scripts::general::GameStateManager::UpdateState(GameState::Main);
    EXPECT_EQ(inventory->group->alpha, 1.0f);
    // The panel is opened first so that the close-up's toggle has something to close: one state
    // change must both hide the group and set the state to Hidden.
    inventory->ToggleInventoryVisible();
    scripts::general::GameStateManager::UpdateState(GameState::InventoryCloseUp);
    EXPECT_EQ(inventory->group->alpha, 0.0f);
    EXPECT_TRUE(inventory->StateIs(InventoryState::Hidden));
    scripts::general::GameStateManager::UpdateState(GameState::Main);
    EXPECT_TRUE(inventory->StateIs(InventoryState::Hidden)); // not toggled back
}

} // namespace
