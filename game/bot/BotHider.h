#pragma once

#include "engine/core/Object.h"
#include "game/bot/BotSenses.h"

#include <string>

namespace scripts::bot {

class BotControls;
class BotHouseMap;
class BotWalker;

/// Survival: when the monster is seen coming or heard close, run to the wardrobe that the monster is
/// farthest from compared with the player, get in, wait until its heartbeat has faded, and get out.
class BotHider {
public:
    /// Walking distance (metres) within which a seen monster sends the player into hiding.
    static constexpr float kSeenDanger = 28.0f;
    /// Walking distance within which a heard monster does.
    static constexpr float kHeardDanger = 9.0f;
    /// Walking distance the monster must be away before the player leaves a wardrobe.
    static constexpr float kSafeDistance = 14.0f;

    /// A new house or a new day: nothing is being fled from.
    void Reset();
    /// The monster walks `ratio` times as fast as the player (the mode tells it).
    void SetSpeedRatio(float ratio) { speedRatio_ = ratio; }

    /// In free play: takes the body while it flees to a wardrobe and gets in. True while it has the body.
    bool TickFree(BotControls& controls, BotWalker& walker, const BotHouseMap& map, const MonsterSense& monster);
    /// In the hiding state: waits, then presses E to get out.
    void TickHidden(BotControls& controls, const MonsterSense& monster);
    bool fleeing() const { return !wardrobe_.empty(); }
    int hides() const { return hides_; }

private:
    bool Danger(const MonsterSense& monster) const;
    /// Picks the wardrobe to run to; false when there is none on the floor to reach.
    bool Choose(const BotHouseMap& map, const MonsterSense& monster);

    float speedRatio_ = 0.75f;
    std::string wardrobe_;
    glm::vec3 standAt_{0.0f};
    float chosenAt_ = 0.0f;
    float calmSince_ = -1.0f;
    float hiddenSince_ = -1.0f;
    float safeSince_ = -1.0f;
    float outAt_ = -100.0f;
    bool pressed_ = false;
    int hides_ = 0;
};

} // namespace scripts::bot
