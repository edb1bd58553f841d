/*
 * Puts one step into a short phrase picked by its action; the step runner sets it before the
 * reason when a step fails.
 */
#include "game/bot/BotStep.h"

namespace scripts::bot {

std::string BotStep::Describe() const {
    switch (action) {
    case Action::Take:
        return "take " + target;
    case Action::Use:
        return "use " + item + " on " + target;
    case Action::Press:
        return "press " + target + " x" + std::to_string(presses);
    case Action::Dial:
        return "dial " + target + " to " + std::to_string(presses);
    case Action::Valve:
        return "turn " + target;
    case Action::Wait:
        return "wait " + std::to_string(seconds) + " s";
    case Action::Walk:
        return "walk to (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
               std::to_string(point.z) + ")";
    }
    // Reached only when `action` holds a value outside the enumerators, since each of those
    // returns above.
    return "step";
}

} // namespace scripts::bot
