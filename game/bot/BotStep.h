#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace scripts::bot {

/// One step of the bot's walkthrough: what to do to which thing, and what shows that it worked.
struct BotStep {
    enum class Action {
        Take,  ///< look at `target` and press E: it goes into the inventory
        Use,   ///< drag the slot of `item` from the inventory onto `target`
        Press, ///< look at `target` and press E `presses` times
        Dial,  ///< press E on the digit wheel `target` until its label reads `presses`
        Valve, ///< press E on the bath valve and turn it in its close-up: `inputs`
        Wait,  ///< stand still for `seconds`
        Walk,  ///< walk to `point` (out of the way of something about to move)
    };
    /// What the player sees when the step has worked.
    enum class Done {
        Carried, ///< `item` is in the inventory
        Given,   ///< `item` has left the inventory
        Pressed, ///< the presses were made
        Moved,   ///< `watch` has moved or turned away from where it stood when the house was built
        Gone,    ///< `watch` has disappeared
        Waited,  ///< the time has passed
    };

    Action action = Action::Wait;
    std::string target;
    std::string item;
    Done done = Done::Waited;
    std::string watch;
    int presses = 1;
    std::vector<int> inputs;
    glm::vec3 point{0.0f};
    float seconds = 0.0f;
    /// The room to stand in (layout name); empty: anywhere the thing is seen from.
    std::string room;
    /// When the step's check fails after its last press, the walkthrough goes back to this step (-1: the
    /// step itself is tried again).
    int retryFrom = -1;

    /// A short description for log lines ("take Stick", "use Kitchen key on KitchenDoorFirstLeaf").
    std::string Describe() const;
};

} // namespace scripts::bot
