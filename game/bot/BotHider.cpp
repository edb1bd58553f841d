#include "game/bot/BotHider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotHouseMap.h"
#include "game/bot/BotWalker.h"

namespace scripts::bot {

using engine::core::Time;
using engine::input::Key;

namespace {
/// Seconds after leaving a wardrobe in which only a close monster sends the player back in.
constexpr float kOutCalm = 4.0f;
/// A chosen wardrobe is weighed again this often while running to it, seconds.
constexpr float kRechoose = 1.5f;
} // namespace

void BotHider::Reset() {
    wardrobe_.clear();
    calmSince_ = hiddenSince_ = safeSince_ = -1.0f;
    outAt_ = -100.0f;
    pressed_ = false;
}

bool BotHider::Danger(const MonsterSense& m) const {
    if (!m.present) return false;
    if (Time::time() - outAt_ < kOutCalm) return m.distance < kHeardDanger * 0.6f;
    return (m.seen && m.distance < kSeenDanger) || m.distance < kHeardDanger;
}

bool BotHider::Choose(const BotHouseMap& map, const MonsterSense& monster) {
    const glm::vec3 feet = BotSenses::Feet();
    float best = -1e9f;
    std::string pick;
    glm::vec3 pickAt{0.0f};
    for (const BotHouseMap::Wardrobe& w : map.wardrobes()) {
        const float mine = BotWalker::PathLength(feet, w.standAt);
        if (mine < 0.0f || mine > 40.0f) continue;
        const float theirs = BotWalker::PathLength(monster.position, w.standAt);
        // How much earlier than the monster the player gets there, in metres of the monster's walk.
        const float lead = (theirs < 0.0f ? 100.0f : theirs) - mine * speedRatio_;
        const float score = lead - 0.15f * mine;
        if (score > best) {
            best = score;
            pick = w.id;
            pickAt = w.standAt;
        }
    }
    if (pick.empty()) return false;
    if (pick != wardrobe_) engine::core::Log::Info("BOT: hiding in " + pick);
    wardrobe_ = pick;
    standAt_ = pickAt;
    chosenAt_ = Time::time();
    return true;
}

bool BotHider::TickFree(BotControls& controls, BotWalker& walker, const BotHouseMap& map,
                        const MonsterSense& monster) {
    const float now = Time::time();
    hiddenSince_ = -1.0f;
    const bool danger = Danger(monster);
    if (wardrobe_.empty()) {
        if (!danger || !Choose(map, monster)) return false;
        pressed_ = false;
        calmSince_ = -1.0f;
        walker.Go(standAt_, 0.3f);
    }
    // The monster lost from sight and hearing for a while: back to work.
    if (!danger) {
        if (calmSince_ < 0.0f) calmSince_ = now;
        if (now - calmSince_ > 3.0f && monster.distance > kSafeDistance) {
            walker.Stop(controls);
            wardrobe_.clear();
            return false;
        }
    } else {
        calmSince_ = -1.0f;
    }
    if (walker.active() && now - chosenAt_ > kRechoose && (monster.seen || monster.heard)) {
        const std::string before = wardrobe_;
        if (Choose(map, monster) && wardrobe_ != before) walker.Go(standAt_, 0.3f);
    }
    if (walker.active()) {
        const BotWalker::Status status = walker.Tick(controls);
        if (status == BotWalker::Status::Stuck) {
            engine::core::Log::Warning("BOT: cannot reach the wardrobe " + wardrobe_);
            walker.Stop(controls);
            wardrobe_.clear();
            return false;
        }
        if (status == BotWalker::Status::Walking) return true;
    }
    // In front of it: look at it and get in.
    engine::core::GameObject* object = engine::core::SceneManager::FindObject(wardrobe_);
    if (!object) {
        wardrobe_.clear();
        return false;
    }
    const glm::vec2 look = BotWalker::AnglesTo(BotSenses::Eye(), BotSenses::Centre(*object));
    if (BotWalker::TurnTowards(controls, look.x, look.y, 2.5f) && BotSenses::Targets(*object) && !pressed_) {
        controls.Tap(Key::E);
        pressed_ = true;
        ++hides_;
    }
    return true;
}

void BotHider::TickHidden(BotControls& controls, const MonsterSense& monster) {
    const float now = Time::time();
    wardrobe_.clear();
    if (hiddenSince_ < 0.0f) {
        hiddenSince_ = now;
        safeSince_ = -1.0f;
        pressed_ = false;
    }
    const bool safe = monster.distance >= kSafeDistance || !monster.present;
    if (safe && safeSince_ < 0.0f) safeSince_ = now;
    if (!safe) safeSince_ = -1.0f;
    const float hidden = now - hiddenSince_;
    const bool leave = (hidden > 4.0f && safeSince_ >= 0.0f && now - safeSince_ > 2.0f) ||
                       (hidden > 50.0f && monster.distance > 6.0f);
    if (leave && !pressed_) {
        controls.Tap(Key::E);
        pressed_ = true;
        outAt_ = now;
    }
    if (pressed_ && now - outAt_ > 4.0f) pressed_ = false; // the press went nowhere: press again
}

} // namespace scripts::bot
