/*
 * Checks what happens when an item is picked up, and the glow that draws attention to objects.
 * Taking an item plays a sound, updates the inventory, records a milestone, queues a remark,
 * removes the object, reports an event and may ask for an ad. The fixture observes this from two
 * sides: a reporter that notes the state at the moment of the event, and a listener that notes it
 * when the inventory changes. The glow tests sample the emission colour in the middle of each
 * second of its cycle.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IOnInventoryItemsChanged.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/ObjectHintLight.h"
#include "game/player/TakeableObj.h"
#include "game/puzzles/RedButton.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"
#include "game/story/SubtitlesManager.h"
#include "tests/game/player/PlayFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using scripts::history::hints::HintsManager;
using scripts::objects::InventoryItemInfo;
using scripts::objects::TakeableObj;
using Hint = HintsManager::Hint;

namespace {

/// Notes, when the carried list changes, how far the pick-up had got.
class ListProbe : public engine::core::Component, public scripts::bindings::IOnInventoryItemsChanged {
public:
    void OnInventoryItemsChanged(const std::vector<const InventoryItemInfo*>&) override {
        subtitlesQueuedThen = scripts::history::SubtitlesManager::get()->queued().size();
        milestoneThen = HintsManager::IsReached(Hint::KitchenKey);
    }
    // Both fields start at values the test would reject, so a probe that is never called makes the
    // test fail instead of passing unnoticed.
    size_t subtitlesQueuedThen = 99;
    bool milestoneThen = true;
};

class PickUpTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        House();
        Body();
        auto& panel = Make("Inventory", &build->canvas.transform());
        panel.AddComponent<engine::ui::RectTransform>();
        panel.AddComponent<scripts::objects::InventoryManager>();
        auto& strip = Make("Subtitles", &build->canvas.transform());
        strip.AddComponent<engine::ui::RectTransform>();
        strip.AddComponent<scripts::history::SubtitlesManager>();
        // Events are noted here and, as the game's own reporter does, written to the trace.
        scripts::util::Analytics::SetReporter(
            [this](const std::string& name, const scripts::util::AnalyticsParameters*) {
                events.push_back(name);
                engine::core::Trace::Shared().Write("analytics", {{"name", name}});
                // True only if the name begins with this prefix, so ad requests do not overwrite
                // the values noted for the pick-up.
                if (name.rfind("Этап/", 0) == 0) {
                    subtitlesAtEvent = scripts::history::SubtitlesManager::get()->queued().size();
                    // The object still exists here because destruction waits for the end of the
                    // frame; what is noted is whether it has already been requested.
                    destroyedAtEvent = lying && lying->IsDestroyRequested();
                }
            });
        GameStateManager::UpdateState(scripts::general::GameState::Main);
        Frames(1);
    }
    void TearDown() override {
        // The reporter holds a pointer to this fixture, so it is removed before the fixture goes;
        // a later event would otherwise call into a dead object.
        scripts::util::Analytics::SetReporter({});
        PlayFixture::TearDown();
    }
    TakeableObj& Lying(const InventoryItemInfo& info, bool canShowAd = true) {
        // Remembers only the latest item, which is the one the reporter inspects. The item keeps a
        // pointer to info, so info has to outlive it.
        lying = &Make("Item");
        auto& item = lying->AddComponent<TakeableObj>();
        item.itemInfo = &info;
        item.canShowAd = canShowAd;
        return item;
    }
    // Counts over the whole test, so a caller interested in one pick-up compares the number before
    // and after.
    int AdRequests() const {
        int n = 0;
        for (const std::string& e : events)
            n += e == "Реклама/Запрос показа";
        return n;
    }
    using GameStateManager = scripts::general::GameStateManager;

    std::vector<std::string> events;
    size_t subtitlesAtEvent = 0;
    bool destroyedAtEvent = false;
    engine::core::GameObject* lying = nullptr;
};

TEST_F(PickUpTest, TakingTheKeyRunsItsStepsInOrder) {
    const std::string path = (std::filesystem::temp_directory_path() / "tarvix_pickup_trace.jsonl").string();
    ASSERT_TRUE(engine::core::Trace::Shared().Open(path));
    auto& probe = Make("Strip").AddComponent<ListProbe>();
    InventoryItemInfo key;
    key.analyticName = "Kitchen key";
    Lying(key, false).Interact();
    // Closed before the file is read, so that all lines are written out, and so that nothing later
    // adds to the order being checked.
    engine::core::Trace::Shared().Close();

    // Sound, then the inventory, then the milestone, then the event.
    std::vector<std::string> order;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Each line is a JSON object of its own, with the kind of entry under "ev".
        const auto j = nlohmann::json::parse(line);
        const std::string ev = j["ev"];
        if (ev == "sound") {
            EXPECT_EQ(j["path"], "sounds/item_was_taken");
        }
        if (ev == "inventory") {
            EXPECT_EQ(j["items"], nlohmann::json::array({"Kitchen key"}));
        }
        if (ev == "milestone") {
            EXPECT_EQ(j["name"], "KitchenKey");
        }
        if (ev == "analytics") {
            EXPECT_EQ(j["name"], "Этап/Взят предмет Kitchen key");
        }
        // Every kind is recorded, including unexpected ones, so an extra entry breaks the
        // comparison just as a missing one does.
        order.push_back(ev);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sound", "inventory", "milestone", "analytics"}));
    // The remark is queued after the list changes and before the event; the item goes before the event too.
    EXPECT_EQ(probe.subtitlesQueuedThen, 0u);
    EXPECT_FALSE(probe.milestoneThen);
    // Exactly one remark was waiting when the event was reported, while the probe saw none when
    // the list changed. Together the two numbers place the remark between those steps.
    EXPECT_EQ(subtitlesAtEvent, 1u);
    EXPECT_EQ(scripts::history::SubtitlesManager::get()->queued().front().text, "It will be useful");
    EXPECT_TRUE(destroyedAtEvent);
    const auto* shot = engine::core::SceneManager::FindObject("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<engine::audio::AudioSource>()->volume, 2.0f);
    // Carries out the destruction requested during the pick-up; only now is the item really gone
    // from the scene.
    Frames(1);
    EXPECT_EQ(engine::core::SceneManager::FindObject("Item"), nullptr);
}

TEST_F(PickUpTest, EachChainItemRecordsItsMilestoneAndNoOtherDoes) {
    struct Case {
        const char* name;
        // Empty for items that belong to no milestone. The lower-case "kitchen key" is one of
        // them, which shows that names are compared exactly.
        std::optional<Hint> hint;
    } cases[] = {
        {"Kitchen key", Hint::KitchenKey}, {"Brain", Hint::Brains},
        {"Crowbar", Hint::Crowbar},        {"Eye", Hint::Eye},
        {"Note", Hint::NoteWithPin},       {"Dagger", Hint::Dagger},
        {"Attic key", Hint::MorgueKey},    {"Cup", Hint::CupWithBlood},
        {"Exit key", Hint::VeskDeadKey},   {"Stick", std::nullopt},
        {"Voodoo", std::nullopt},          {"kitchen key", std::nullopt},
    };
    for (const Case& c : cases) {
        // Milestones are global, so those of the previous case are cleared first.
        HintsManager::Reset();
        InventoryItemInfo info;
        info.analyticName = c.name;
        TakeableObj item;
        item.itemInfo = &info;
        item.UpdateHints();
        std::vector<Hint> reached;
        HintsManager::ForEachReached([&](Hint h) { reached.push_back(h); });
        // Compares the whole list, so a milestone recorded in addition to the right one fails as
        // well.
        EXPECT_EQ(reached, c.hint ? std::vector<Hint>{*c.hint} : std::vector<Hint>{}) << c.name;
    }
}

TEST_F(PickUpTest, AnAdIsAskedForExactlyWhenTheDrawExceedsFourFifths) {
    InventoryItemInfo stick;
    stick.analyticName = "Stick";
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::core::Random::InitState(seed);
        // Looks at the first number this seed gives, then seeds again so that the pick-up receives
        // the same one. This works only while the ad draw is the first random number the pick-up
        // uses.
        const float draw = engine::core::Random::value();
        engine::core::Random::InitState(seed);
        const int before = AdRequests();
        Lying(stick).Interact();
        EXPECT_EQ(AdRequests() - before, draw > 0.8f ? 1 : 0) << "seed " << seed << " draw " << draw;
    }
    const int withAds = AdRequests();
    // On average 8 of 40 draws exceed 0.8. The bounds guard against seeds that almost never or
    // almost always ask, in which case the comparison above would prove little.
    EXPECT_GT(withAds, 2); // about one in five of 40
    EXPECT_LT(withAds, 16);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::core::Random::InitState(seed);
        // Repeats the same seeds, including those that asked for an ad before, so only the cleared
        // flag can explain the unchanged count.
        Lying(stick, false).Interact();
    }
    EXPECT_EQ(AdRequests(), withAds);
}

TEST_F(PickUpTest, TakingTheStickLightsTheRedButtonBeyondTheBars) {
    auto& button = Make("RedButton");
    button.AddComponent<engine::render::MeshRenderer>();
    button.AddComponent<scripts::objects::RedButton>();
    auto& glow = button.AddComponent<scripts::objects::ObjectHintLight>();
    // Starts switched off, so the later check can only succeed if the pick-up turned it on.
    glow.SetEnabled(false);
    InventoryItemInfo key, stick;
    key.analyticName = "Kitchen key";
    stick.analyticName = "Stick";
    // A control: taking some other item must leave the button dark.
    Lying(key, false).Interact();
    EXPECT_FALSE(glow.enabled());
    Lying(stick, false).Interact();
    EXPECT_TRUE(glow.enabled());
}

/// A rendered object with its glow, which sits on the renderer's own material.
class GlowTest : public PlayFixture {
protected:
    // The colours and speed are set before the first frame, and the renderer starts on the shared
    // material so the tests can see whether the glow leaves that one alone.
    scripts::objects::ObjectHintLight& Glowing(bool enabled = true) {
        auto& object = Make("Glowing");
        renderer = &object.AddComponent<engine::render::MeshRenderer>();
        renderer->sharedMaterial = shared;
        auto& glow = object.AddComponent<scripts::objects::ObjectHintLight>();
        glow.defaultColor = {0.0f, 0.0f, 0.5f, 1.0f};
        glow.targetColor = {1.0f, 0.0f, 0.0f, 1.0f};
        glow.speed = 60.0f; // reaches its target within a frame
        glow.SetEnabled(enabled);
        return glow;
    }
    // Reads whatever material the renderer holds at the moment, which is no longer the shared one
    // once the glow has made its own instance.
    glm::vec4 Emission() const { return renderer->sharedMaterial->GetColor("_EmissionColor"); }
    std::shared_ptr<engine::render::Material> shared = std::make_shared<engine::render::Material>();
    engine::render::MeshRenderer* renderer = nullptr;
};

TEST_F(GlowTest, TheTargetIsClearForASecondThenAlternatesEverySecond) {
    Glowing();
    Frames(2);
    EXPECT_TRUE(renderer->sharedMaterial->IsKeywordEnabled("_EMISSION"));
    EXPECT_NE(renderer->sharedMaterial, shared) << "the glow writes the renderer's own instance";
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    // Puts the samples near the middle of each second: about 0.5 s is clear, 1.5 s the target
    // colour, 2.5 s the rest colour and 3.5 s the target colour again.
    Seconds(0.5);
    EXPECT_EQ(Emission(), glm::vec4(0.0f));
    const glm::vec4 expected[] = {{1, 0, 0, 1}, {0, 0, 0.5f, 1}, {1, 0, 0, 1}};
    for (const glm::vec4& colour : expected) {
        Seconds(1.0);
        EXPECT_NEAR(glm::distance(Emission(), colour), 0.0f, 1e-3f);
    }
}

TEST_F(GlowTest, ADisabledGlowWaitsAndAGoneOneLeavesTheRestColour) {
    auto& glow = Glowing(false);
    Seconds(1.6);
    // The renderer may have no material at this point, so that is tested first; either way nothing
    // must have switched emission on.
    EXPECT_FALSE(renderer->sharedMaterial && renderer->sharedMaterial->IsKeywordEnabled("_EMISSION"));
    glow.SetEnabled(true);
    // Counted from enabling, 1.6 s lies in the second second, when the target colour is shown.
    Seconds(1.6);
    EXPECT_NEAR(glm::distance(Emission(), glm::vec4(1, 0, 0, 1)), 0.0f, 1e-3f);
    // Holds shared ownership, so the material can still be examined after the object and its
    // renderer are destroyed.
    const auto material = renderer->sharedMaterial;
    engine::core::SceneManager::Destroy(glow.gameObject());
    Frames(1);
    EXPECT_EQ(material->GetColor("_EmissionColor"), glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
}

} // namespace
