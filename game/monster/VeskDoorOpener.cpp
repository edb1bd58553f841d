/*
 * Slows the monster in a doorway through its own speed methods. Entering runs the door's actions
 * at once, stops the monster after 0.1 s and lets it go on slowly at 1 s; leaving restores its
 * walking speed before the exit actions run.
 */
#include "game/monster/VeskDoorOpener.h"

#include "engine/physics/Collider.h"
#include "game/core/Utils.h"
#include "game/monster/Vesk.h"

namespace scripts::vesk {

using engine::core::Ref;
using util::Utils;

void VeskDoorOpener::OnTriggerEnter(engine::physics::Collider& other) {
    Vesk* vesk = Utils::GetComponentHereOrFromParent<Vesk>(other.gameObject());
    if (!vesk) return;
    for (const auto& action : actionOnEnter)
        if (action) action();
    // The monster may be destroyed before the delays end, so the calls hold a Ref.
    Ref<Vesk> self(vesk);
    Utils::Delayed(0.1f, [self] {
        if (Vesk* v = self.Get()) v->StopVesk();
    });
    Utils::Delayed(1.0f, [self] {
        if (Vesk* v = self.Get()) v->ChangeSpeed(true);
    });
}

void VeskDoorOpener::OnTriggerExit(engine::physics::Collider& other) {
    Vesk* vesk = Utils::GetComponentHereOrFromParent<Vesk>(other.gameObject());
    if (!vesk) return;
    vesk->ChangeSpeed(false);
    for (const auto& action : actionOnExit)
        if (action) action();
}

} // namespace scripts::vesk
