#include "game/monster/VeskDoorGates.h"

#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/monster/Vesk.h"

namespace scripts::vesk {

int VeskDoorGates::Add(int area, std::function<bool()> opened) {
    gates_.push_back({area, std::move(opened), false});
    return static_cast<int>(gates_.size()) - 1;
}

bool VeskDoorGates::IsOpen(int gate) const {
    return gate >= 0 && gate < static_cast<int>(gates_.size()) && gates_[static_cast<size_t>(gate)].open;
}

int VeskDoorGates::AreaMask() const {
    unsigned mask = ~0u;
    for (const Gate& g : gates_)
        if (!g.open) mask &= ~(1u << g.area);
    return static_cast<int>(mask);
}

void VeskDoorGates::Start() {
    // The monster is built with the house, before its gates start; training mode removes it for good.
    vesk_ = engine::core::SceneManager::FindObjectOfType<Vesk>();
}

void VeskDoorGates::Update() {
    Vesk* v = vesk_.Get();
    if (!v || !vesk_.IsAlive()) {
        SetEnabled(false); // no monster: nothing to keep out
        return;
    }
    // Once open, a gate stays open: the monster is never shut in a doorway it is crossing.
    for (Gate& g : gates_)
        if (!g.open && g.opened && g.opened()) g.open = true;
    if (engine::nav::NavMeshAgent* agent = v->agent()) agent->areaMask = AreaMask();
}

} // namespace scripts::vesk
