/*
 * Drives a subtitle strip through simulated time and checks which text it shows, how visible it is
 * and what is still queued. The fixture builds a strip with its label for each test; the tests
 * queue lines, step frames or seconds, and read the label, the group's alpha and the queue in
 * between. Elapsed time adds up within a test, so changing one step shifts the later checks.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/SubtitlesManager.h"
#include "tests/game/GameFixture.h"

using scripts::history::SubtitlesManager;

namespace {

class SubtitlesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& strip = Make("Subtitles");
        strip.AddComponent<engine::ui::RectTransform>();
        auto& label = Make("Label", &strip.transform()).AddComponent<engine::ui::Text>();
        manager = &strip.AddComponent<SubtitlesManager>();
        manager->subtitleText = &label;
        // Gives the label text before the manager first runs, so an empty label after one frame
        // proves that starting clears it.
        label.text = "leftover";
    }
    float alpha() const { return manager->group->alpha; }
    SubtitlesManager* manager = nullptr;
};

TEST_F(SubtitlesTest, OnlyTheLastQueuedLineIsComparedForDuplicates) {
    manager->AppendText("The door is locked", 0);
    manager->AppendText("The door is locked", 0);
    manager->AppendText("The door is locked", 0);
    EXPECT_EQ(manager->queued().size(), 1u);
    manager->AppendText("B", 0);
    manager->AppendText("The door is locked", 0);
    // By now the last entry is "B", so the repeated line is accepted: 1 + 1 + 1 = 3.
    EXPECT_EQ(manager->queued().size(), 3u);
}

TEST_F(SubtitlesTest, StartClearsAndHidesThenShowsEachLineFadedInHeldAndOut) {
    Frames(1); // starts: cleared and hidden
    EXPECT_EQ(manager->subtitleText->text, "");
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(manager->group->blocksRaycasts);

    manager->AppendText("It will be useful", 0);
    manager->AppendText("I need a crowbar", 0);
    Seconds(0.2 + 0.3 + 0.05); // found within 0.2 s, faded in over 0.3 s
    EXPECT_EQ(manager->subtitleText->text, "It will be useful");
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FALSE(manager->group->interactable);
    EXPECT_FALSE(manager->group->blocksRaycasts);
    Seconds(2.0);
    EXPECT_LT(alpha(), 1.0f); // fading out
    Seconds(0.6);
    // The next line is taken at once when the first has gone.
    EXPECT_EQ(manager->subtitleText->text, "I need a crowbar");
    // Shorter than the first line's wait because only the 0.3 s fade-in is left, with no search
    // interval before it.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(SubtitlesTest, ALineOnScreenCanBeQueuedAgainAndItsDelayWaitsFirst) {
    Frames(1);
    manager->AppendText("A", 0);
    Seconds(0.6);
    EXPECT_TRUE(manager->queued().empty());
    manager->AppendText("A", 1.5f); // already left the queue: shown a second time
    EXPECT_EQ(manager->queued().size(), 1u);
    Seconds(2.5); // the first A has faded out
    EXPECT_EQ(manager->subtitleText->text, "A");
    EXPECT_TRUE(manager->queued().empty());
    Seconds(1.0); // still within the second A's delay
    EXPECT_EQ(alpha(), 0.0f);
    // 1.0 + 0.9 = 1.9 s, just past the 1.5 s delay plus the 0.3 s fade-in. The delay runs after
    // the line has left the queue.
    Seconds(0.9);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(SubtitlesTest, LinesQueuedBeforeTheStripStartsWait) {
    // Queued before the first frame, so the clearing at start may empty the label but must keep
    // the queue.
    manager->AppendText("early", 0);
    Frames(1);
    Seconds(0.4);
    EXPECT_EQ(manager->subtitleText->text, "early");
}

} // namespace
