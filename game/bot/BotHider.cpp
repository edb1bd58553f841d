#include "game/bot/BotHider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "game/bot/BotControls.h"
#include "game/bot/BotDoors.h"
#include "game/bot/BotHouseMap.h"
#include "game/bot/BotWalker.h"
#include "game/core/Utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace scripts::bot {

using engine::core::Time;
using engine::input::Key;

namespace {
/// Seconds after leaving a wardrobe in which only a close monster sends the player back in.
constexpr float kOutCalm = 4.0f;
/// Seconds after hiding in a wardrobe during which it is not chosen again.
constexpr float kAvoidLast = 90.0f;
/// Seconds over which hides count towards boldness.
constexpr float kBoldnessWindow = 120.0f;
/// A chosen wardrobe is weighed again this often while running to it, seconds.
constexpr float kRechoose = 1.5f;
} // namespace

void BotHider::SetHouse(const BotHouseMap& map, const BotDoors& doors) {
    map_ = &map;
    doors_ = &doors;
}

void BotHider::Reset() {
    wardrobe_.clear();
    running_ = false;
    calmSince_ = hiddenSince_ = safeSince_ = -1.0f;
    outAt_ = -100.0f;
    pressed_ = false;
    recentHides_.clear();
    lastWardrobe_.clear();
}

namespace {

/// Distance across from `point` to the first `reach` metres of the path.
float PathPassesAt(const std::vector<glm::vec3>& corners, const glm::vec3& point, float reach) {
    float best = 1e9f, walked = 0.0f;
    for (size_t i = 1; i < corners.size() && walked < reach; ++i) {
        const glm::vec2 a{corners[i - 1].x, corners[i - 1].z}, b{corners[i].x, corners[i].z},
            p{point.x, point.z};
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        if (std::abs(corners[i].y - point.y) < 2.5f) best = std::min(best, glm::length(p - (a + ab * t)));
        walked += std::sqrt(len2);
    }
    return best;
}

} // namespace

bool BotHider::Danger(const MonsterSense& m, const std::vector<glm::vec3>* way) const {
    if (!m.present) return false;
    // A monster faster than the player is fled from as soon as the heartbeat quickens. Each hide of the last
    // two minutes makes the player bolder: a monster that keeps coming back is braved at a shorter distance.
    const bool fast = speedRatio_ > 1.0f;
    const float now = Time::time();
    const auto recent = std::count_if(recentHides_.begin(), recentHides_.end(),
                                      [now](float at) { return now - at < kBoldnessWindow; });
    const float bold = std::max(0.4f, 1.0f - 0.25f * static_cast<float>(std::max<long>(0, recent - 1)));
    const float heard = (fast ? BotSenses::kHearing : kHeardDanger) * bold;
    const float seen = (fast ? kSeenDanger * 2.0f : kSeenDanger) * bold;
    if (Time::time() - outAt_ < kOutCalm) return m.distance < heard * 0.6f;
    if (m.distance < heard) return true;
    if (!m.seen || m.distance >= seen) return false;
    // A slower monster in sight is fled from only when the way ahead passes it; else the player walks on.
    return fast || !way || way->empty() || PathPassesAt(*way, m.position, 12.0f) < kPassBy + 1.0f;
}

bool BotHider::Choose(const MonsterSense& monster) {
    if (!map_ || !doors_) return false;
    const glm::vec3 feet = BotSenses::Feet();
    struct Place {
        std::string wardrobe;
        glm::vec3 at;
    };
    std::vector<Place> places;
    for (const BotHouseMap::Wardrobe& w : map_->wardrobes())
        places.push_back({w.id, w.standAt});
    for (const BotHouseMap::Room& r : map_->rooms()) {
        engine::nav::NavMeshHit hit;
        const glm::vec3 middle{(r.rect.x + r.rect.z) * 0.5f, r.floorY, (r.rect.y + r.rect.w) * 0.5f};
        if (engine::nav::NavMesh::SamplePosition(middle, 2.0f, hit)) places.push_back({{}, hit.position});
    }
    // The nearest wardrobe the player gets into well before the monster can be there, by a way that keeps
    // clear of it; failing that, the place with the best lead.
    const Place* hide = nullptr;
    const Place* run = nullptr;
    float hideWalk = 1e9f, runLead = -1e9f;
    engine::nav::NavMeshPath path;
    const float now = Time::time();
    for (const Place& place : places) {
        // The monster looks for the player where it saw him last: in front of the wardrobe he used.
        if (!place.wardrobe.empty() && place.wardrobe == lastWardrobe_ && now - lastWardrobeAt_ < kAvoidLast)
            continue;
        if (!engine::nav::NavMesh::CalculatePath(feet, place.at, engine::nav::NavMesh::kAllAreas, path) ||
            path.status != engine::nav::PathStatus::Complete || doors_->Barred(path.corners))
            continue;
        const float mine = util::Utils::GetPathLength(path);
        if (mine > 45.0f || PathPassesAt(path.corners, monster.position, 15.0f) < kPassBy) continue;
        const float theirs = BotWalker::PathLength(monster.position, place.at);
        // How much earlier than the monster the player gets there, in metres of the monster's walk.
        const float lead = (theirs < 0.0f ? 100.0f : theirs) - mine * speedRatio_;
        if (!place.wardrobe.empty() && lead >= kSafeLead && mine < hideWalk) {
            hide = &place;
            hideWalk = mine;
        }
        // A monster faster than the player cannot be outrun: only a wardrobe saves him, so the best chance
        // is the wardrobe with the best lead. A slower one is left behind in any room far enough away.
        const bool shelter = speedRatio_ <= 1.0f || !place.wardrobe.empty();
        if (shelter && (mine > 4.0f || !place.wardrobe.empty()) && lead > runLead) {
            run = &place;
            runLead = lead;
        }
    }
    const Place* pick = hide ? hide : run;
    if (!pick) return false;
    if (!running_ || pick->wardrobe != wardrobe_) {
        const std::string why = " (it is " + std::to_string(static_cast<int>(monster.distance)) + " m away" +
                                (monster.seen ? ", in sight)" : ")");
        engine::core::Log::Info((pick->wardrobe.empty() ? "BOT: running away from the monster"
                                                        : "BOT: hiding in " + pick->wardrobe) +
                                why);
    }
    wardrobe_ = pick->wardrobe;
    standAt_ = pick->at;
    running_ = true;
    chosenAt_ = Time::time();
    return true;
}

bool BotHider::TickFree(BotControls& controls, BotWalker& walker, const MonsterSense& monster) {
    const float now = Time::time();
    hiddenSince_ = -1.0f;
    const bool danger = Danger(monster, !running_ && walker.active() ? &walker.corners() : nullptr);
    if (!running_) {
        if (!danger || !Choose(monster)) return false;
        pressed_ = false;
        calmSince_ = -1.0f;
        walker.Go(standAt_, 0.3f);
    }
    // The monster lost from sight and hearing for a while: back to work.
    if (!danger) {
        if (calmSince_ < 0.0f) calmSince_ = now;
        if (now - calmSince_ > 3.0f && monster.distance > kSafeDistance) {
            walker.Stop(controls);
            running_ = false;
            wardrobe_.clear();
            return false;
        }
    } else {
        calmSince_ = -1.0f;
    }
    // The way is weighed again now and then: when the monster is about to get there first, or the run
    // reached a room and the monster is still close, another place is chosen.
    const bool arrived = !walker.active() && wardrobe_.empty();
    if ((now - chosenAt_ > kRechoose || arrived) && (monster.seen || monster.heard)) {
        chosenAt_ = now;
        const float mine = BotWalker::PathLength(BotSenses::Feet(), standAt_);
        const float theirs = BotWalker::PathLength(monster.position, standAt_);
        const bool late = theirs >= 0.0f && theirs - mine * speedRatio_ < 1.0f;
        if ((late || arrived) && danger) {
            // Late for the chosen place, or at the room run to with the monster still close: choose again.
            const glm::vec3 before = standAt_;
            if (Choose(monster) && glm::distance(before, standAt_) > 0.5f) walker.Go(standAt_, 0.3f);
        }
    }
    if (walker.active()) {
        const BotWalker::Status status = walker.Tick(controls);
        if (status == BotWalker::Status::Stuck) {
            engine::core::Log::Warning("BOT: cannot get away that way");
            walker.Stop(controls);
            running_ = false;
            wardrobe_.clear();
            return false;
        }
        if (status == BotWalker::Status::Walking) return true;
    }
    if (wardrobe_.empty()) return true; // at the room: wait and listen
    // In front of it: look at it and get in.
    engine::core::GameObject* object = engine::core::SceneManager::FindObject(wardrobe_);
    if (!object) {
        running_ = false;
        wardrobe_.clear();
        return false;
    }
    const glm::vec2 look = BotWalker::AnglesTo(BotSenses::Eye(), BotSenses::Centre(*object));
    if (BotWalker::TurnTowards(controls, look.x, look.y, 2.5f) && BotSenses::Targets(*object) && !pressed_) {
        controls.Tap(Key::E);
        pressed_ = true;
        ++hides_;
        lastWardrobe_ = wardrobe_;
        lastWardrobeAt_ = now;
    }
    return true;
}

void BotHider::TickHidden(BotControls& controls, const MonsterSense& monster) {
    const float now = Time::time();
    running_ = false;
    wardrobe_.clear();
    if (hiddenSince_ < 0.0f) {
        hiddenSince_ = now;
        safeSince_ = -1.0f;
        lastDistance_ = monster.distance;
        pressed_ = false;
        recentHides_.erase(std::remove_if(recentHides_.begin(), recentHides_.end(),
                                          [now](float at) { return now - at >= kBoldnessWindow; }),
                           recentHides_.end());
        recentHides_.push_back(now);
    }
    // Safe: the heartbeat has gone quiet, or the monster walks away and is out of sight.
    const bool away =
        monster.distance > lastDistance_ + 0.05f && monster.distance > kSeenDanger - 2.0f && !monster.seen;
    lastDistance_ = monster.distance;
    const bool safe = monster.distance >= kSafeDistance || !monster.present || (away && hidden(now) > 8.0f);
    if (safe && safeSince_ < 0.0f) safeSince_ = now;
    if (!safe) safeSince_ = -1.0f;
    const bool leave = (hidden(now) > 4.0f && safeSince_ >= 0.0f && now - safeSince_ > 2.0f) ||
                       (hidden(now) > 50.0f && monster.distance > 6.0f);
    if (leave && !pressed_) {
        controls.Tap(Key::E);
        pressed_ = true;
        outAt_ = now;
    }
    if (pressed_ && now - outAt_ > 4.0f) pressed_ = false; // the press went nowhere: press again
}

} // namespace scripts::bot
