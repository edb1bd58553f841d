#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace scripts::vesk {

class Vesk;

/// The doorways the monster may not cross yet. Each gate is a doorway whose floor is a navigation area of
/// its own; until the gate opens, the monster's agent leaves that area out (its paths stop at the door) and
/// the doorway's opener does nothing. A gate opens for good once its door has been opened by the player
/// (`opened` says so); a gate without `opened` never opens (the cell's bars, the hidden corridor, the way out).
class VeskDoorGates : public engine::core::Component {
public:
    struct Gate {
        int area = 1;
        std::function<bool()> opened;
        bool open = false;
    };

    /// Adds a gate for the doorway baked as `area`; returns its index.
    int Add(int area, std::function<bool()> opened);
    bool IsOpen(int gate) const;
    /// The area mask the monster walks with now: every area but those of closed gates.
    int AreaMask() const;
    const std::vector<Gate>& gates() const { return gates_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Gate> gates_;
    engine::core::Ref<Vesk> vesk_;
};

} // namespace scripts::vesk
