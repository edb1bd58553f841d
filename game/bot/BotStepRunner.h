#pragma once

#include "engine/core/Object.h"
#include "game/bot/BotStep.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine::core {
class GameObject;
}

namespace scripts::bot {

class BotControls;
class BotHouseMap;
class BotWalker;

/// Carries out one walkthrough step as a player would: finds a place to stand, walks there, looks at the
/// thing, presses E or drags the item's slot onto it, and watches for what shows that it worked.
class BotStepRunner {
public:
    enum class Result { Working, Done, Failed };

    /// Notes where every thing the steps watch stands in a freshly built house.
    void RecordPoses(const std::vector<BotStep>& steps);
    /// Starts `step` from the beginning.
    void Begin(const BotStep& step);
    /// The body was taken away (hiding, a cut-scene, a new day): the step goes on from walking to its place.
    void Interrupt();
    /// One frame of the step in free play.
    Result Tick(BotControls& controls, BotWalker& walker, const BotHouseMap& map);
    /// One frame in the bath valve's close-up: turns the valve by its buttons, then leaves it.
    void TickValveCloseUp(BotControls& controls);
    /// Whether what the step is for can already be seen.
    bool Check() const;
    const BotStep& step() const { return step_; }
    /// Why the last Failed came, for the log.
    const std::string& failure() const { return failure_; }

private:
    enum class Phase { Locate, Walk, Aim, Act, OpenInventory, Drag, Settle, ValveWait, Verify };

    Result Fail(const std::string& why);
    void Enter(Phase phase);
    bool Moved(const std::string& name) const;
    /// The digit a wheel's label shows, or -1.
    int DialShows() const;

    BotStep step_;
    Phase phase_ = Phase::Locate;
    float phaseAt_ = 0.0f;
    engine::core::Ref<engine::core::GameObject> target_;
    glm::vec3 aim_{0.0f};
    int skip_ = 0;
    int jitter_ = 0;
    int presses_ = 0;
    int attempts_ = 0;
    int dialBefore_ = -1;
    size_t valveInput_ = 0;
    float valveAt_ = 0.0f;
    bool valveOpened_ = false;
    std::string failure_;
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::map<std::string, Pose> poses_;
};

} // namespace scripts::bot
