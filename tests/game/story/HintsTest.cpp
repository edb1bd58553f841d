/*
 * Covers which hint is offered next, the lamp button that offers it and the way back out of a
 * hint. Progress is static in HintsManager, so the fixture resets it before and after each test.
 * ShowHint picks the first unreached hint, sets the camera target, reports the choice and enters
 * the Hint state; the button, its lamp and the hint layout are then checked by the alpha of their
 * groups as states change.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryManager.h"
#include "game/services/Analytics.h"
#include "game/story/HintButton.h"
#include "game/story/HintLayout.h"
#include "game/story/HintsManager.h"
#include "tests/game/GameFixture.h"

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::history::hints::HintsManager;
using Hint = HintsManager::Hint;

namespace {

class HintsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        HintsManager::Reset();
        reported.clear();
        scripts::util::Analytics::SetReporter(
            [this](const std::string& name, const scripts::util::AnalyticsParameters* p) {
                // Flattens an event to name=value, taking the first parameter alone. std::get
                // throws if that value is not a string, so events logged in these tests must put a
                // string first or carry no parameters.
                reported.push_back(name + (p && !p->empty() ? "=" + std::get<std::string>(p->front().second) : ""));
            });
    }
    void TearDown() override {
        scripts::util::Analytics::SetReporter(nullptr);
        HintsManager::Reset();
        GameFixture::TearDown();
    }
    std::vector<std::string> reported;
};

TEST_F(HintsTest, FirstHintOfAFreshGameIsTheKitchenKey) {
    HintsManager::ShowHint();
    EXPECT_EQ(HintsManager::targetPos, glm::vec3(4.7f, 2.7f, -9.5f));
    EXPECT_EQ(HintsManager::targetRot, glm::vec3(38, -65, 0));
    EXPECT_EQ(reported, std::vector<std::string>{"Игра/Подсказка=KitchenKey"});
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hint));
}

TEST_F(HintsTest, TheChoiceIsTheFirstUnreachedInChainOrder) {
    struct Case {
        std::vector<Hint> reached;
        Hint next;
    };
    // Order in the chain decides, not the furthest point reached: with ExitDoor alone marked, the
    // answer is still KitchenKey.
    const Case cases[] = {
        {{Hint::KitchenKey, Hint::KitchenDoor}, Hint::Brains},
        {{Hint::KitchenKey, Hint::KitchenDoor, Hint::Brains, Hint::BrainsWights, Hint::SofaRoomWardrobe,
          Hint::BathroomPinHint, Hint::Crowbar},
         Hint::BathroomValve},
        {{Hint::ExitDoor}, Hint::KitchenKey},
    };
    for (const auto& c : cases) {
        HintsManager::Reset();
        for (Hint h : c.reached) HintsManager::PutProgress(h);
        EXPECT_EQ(HintsManager::NextHint(), c.next);
    }
    // With every hint reached the choice falls back to the first one. The casts rely on the hints
    // being numbered from 0 to kCount - 1.
    for (int i = 0; i < HintsManager::kCount; ++i) HintsManager::PutProgress(static_cast<Hint>(i));
    EXPECT_EQ(HintsManager::NextHint(), Hint::KitchenKey);
    EXPECT_EQ(HintsManager::Parse("VeskDeadKey"), Hint::VeskDeadKey);
    EXPECT_FALSE(HintsManager::Parse("Nothing"));
}

class HintButtonTest : public HintsTest {
protected:
    void SetUp() override {
        HintsTest::SetUp();
        auto& buttonObject = Make("HintButton");
        buttonObject.AddComponent<engine::ui::RectTransform>();
        auto& lamp = Make("Lamp", &buttonObject.transform()).AddComponent<engine::ui::CanvasGroup>();
        button = &buttonObject.AddComponent<scripts::ui::game::HintButton>();
        // Wired by hand, as no house builder runs here.
        button->lampLight = &lamp;
        auto& panel = Make("Inventory");
        panel.AddComponent<engine::ui::RectTransform>();
        inventory = &panel.AddComponent<scripts::objects::InventoryManager>();
    }
    scripts::ui::game::HintButton* button = nullptr;
    scripts::objects::InventoryManager* inventory = nullptr;
};

TEST_F(HintButtonTest, TheLampLightsThirtyOneSecondsAfterWaking) {
    GameStateManager::UpdateState(GameState::OpenEyes);
    GameStateManager::UpdateState(GameState::Main);
    Seconds(20);
    // At 20 s the lamp is not yet lit, and a press leaves the state at Main.
    button->OnClick();
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    // Paused time does not advance the lamp.
    engine::core::Time::SetTimeScale(0.0f);
    Seconds(20);
    engine::core::Time::SetTimeScale(1.0f);
    EXPECT_EQ(button->lampLight->alpha, 0.0f);
    // 20 s before the pause plus 11.1 s now make 31.1 s; the 20 paused seconds do not count, or
    // the lamp would have been lit at the check above.
    Seconds(11.1);
    EXPECT_FLOAT_EQ(button->lampLight->alpha, 1.0f);
    button->OnClick();
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hint));
    EXPECT_EQ(button->group->alpha, 0.0f);
}

TEST_F(HintButtonTest, ShowsInFreePlayOnlyWhileTheInventoryIsClosed) {
    GameStateManager::UpdateState(GameState::Main);
    EXPECT_EQ(button->group->alpha, 1.0f);
    // Hiding the button must not touch the lamp, so its brightness is kept to compare after the
    // inventory closes.
    const float lamp = button->lampLight->alpha;
    inventory->ToggleInventoryVisible();
    EXPECT_EQ(button->group->alpha, 0.0f);
    EXPECT_FALSE(button->group->blocksRaycasts);
    inventory->ToggleInventoryVisible();
    EXPECT_EQ(button->group->alpha, 1.0f);
    EXPECT_EQ(button->lampLight->alpha, lamp);
    GameStateManager::UpdateState(GameState::Pause);
    EXPECT_EQ(button->group->alpha, 0.0f);
}

TEST_F(HintButtonTest, BackFromAHintReturnsToPlayAndRestartsTheTimer) {
    auto& layoutObject = Make("HintLayout");
    auto& layout = layoutObject.AddComponent<scripts::ui::game::HintLayout>();
    auto& back = Make("HintBackButton", &layoutObject.transform());
    back.AddComponent<engine::ui::RectTransform>();
    auto& backWidget = back.AddComponent<scripts::ui::game::HintButton>(); // any widget with a group
    layout.backButton = &backWidget;
    // Lit by hand, so the 0 at the end shows that the timer was restarted.
    button->lampLight->alpha = 1.0f;
    HintsManager::ShowHint();
    EXPECT_EQ(backWidget.group->alpha, 0.0f);
    layout.ShowBackButton();
    Seconds(1.1);
    EXPECT_FLOAT_EQ(backWidget.group->alpha, 1.0f);
    EXPECT_TRUE(backWidget.group->blocksRaycasts);
    layout.OnBackPressed();
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    EXPECT_EQ(button->lampLight->alpha, 0.0f);
}

} // namespace
