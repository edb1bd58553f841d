#pragma once

#include "engine/core/Object.h"
#include "game/bot/BotSenses.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scripts::bot {

class BotControls;
class BotDoors;
class BotHouseMap;
class BotWalker;

/// Survival: when the monster is seen coming or heard close, run to the nearest wardrobe that the player
/// reaches well before it, by a way that does not pass it, get in, wait until its heartbeat has faded and get
/// out; with no such wardrobe, run to the room that puts the most way between them.
class BotHider {
public:
    /// Walking distance (metres) within which a seen monster sends the player into hiding.
    static constexpr float kSeenDanger = 14.0f;
    /// Walking distance within which a heard monster does (its heartbeat quickens from 15 m).
    static constexpr float kHeardDanger = 9.0f;
    /// Metres of the monster's walk by which the player must be in a wardrobe first for it to be safe.
    static constexpr float kSafeLead = 3.0f;
    /// A way that passes closer than this (metres) to the monster is no way to get away by.
    static constexpr float kPassBy = 3.5f;
    /// Walking distance the monster must be away before the player leaves a wardrobe (the heartbeat is
    /// quiet beyond 15 m).
    static constexpr float kSafeDistance = 16.0f;

    /// The house: its rooms and wardrobes, and the doors the ways must pass (both outlive the hider's use).
    void SetHouse(const BotHouseMap& map, const BotDoors& doors);
    /// A new house or a new day: nothing is being fled from.
    void Reset();
    /// The monster walks `ratio` times as fast as the player (the mode tells it).
    void SetSpeedRatio(float ratio) { speedRatio_ = ratio; }

    /// In free play: takes the body while it flees to a wardrobe and gets in. True while it has the body.
    bool TickFree(BotControls& controls, BotWalker& walker, const MonsterSense& monster);
    /// In the hiding state: waits, then presses E to get out.
    void TickHidden(BotControls& controls, const MonsterSense& monster);
    bool fleeing() const { return running_; }
    int hides() const { return hides_; }

private:
    /// Whether to run: the monster close by the heartbeat, or in sight (a slower one only when `way`, the
    /// path being walked, passes it).
    bool Danger(const MonsterSense& monster, const std::vector<glm::vec3>* way) const;
    float hidden(float now) const { return now - hiddenSince_; }
    /// Picks the wardrobe or the room to run to; false when there is none to reach.
    bool Choose(const MonsterSense& monster);

    const BotHouseMap* map_ = nullptr;
    const BotDoors* doors_ = nullptr;
    float speedRatio_ = 0.75f;
    /// Where the player runs: a wardrobe to get into (its name), or a room to get away to (empty name).
    std::string wardrobe_;
    bool running_ = false;
    glm::vec3 standAt_{0.0f};
    float chosenAt_ = 0.0f;
    float calmSince_ = -1.0f;
    float hiddenSince_ = -1.0f;
    float safeSince_ = -1.0f;
    float outAt_ = -100.0f;
    bool pressed_ = false;
    int hides_ = 0;
    float lastDistance_ = 0.0f;
    /// The wardrobe got into last, and when.
    std::string lastWardrobe_;
    float lastWardrobeAt_ = -1000.0f;
    /// When the player got into a wardrobe, over the last while.
    std::vector<float> recentHides_;
};

} // namespace scripts::bot
