#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace scripts::vesk {

/// A trigger volume in a doorway: when the monster walks in, the door's actions run and the monster halts
/// for a moment, then crosses at its doorway speed; when it walks out, its walking speed is back and the
/// exit actions run. Every other collider, the player's included, is ignored.
class VeskDoorOpener : public engine::core::Component {
public:
    VeskDoorOpener() = default;
    VeskDoorOpener(const VeskDoorOpener&) = default;

    /// Door operations run, in order, when the monster enters.
    std::vector<std::function<void()>> actionOnEnter;
    /// Door operations run, in order, when the monster leaves.
    std::vector<std::function<void()>> actionOnExit;

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
};

} // namespace scripts::vesk
