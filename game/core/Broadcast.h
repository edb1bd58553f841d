#pragma once

#include "engine/core/SceneManager.h"

#include <vector>

namespace scripts::general {

/// Delivers one call to every component of the loaded scenes that implements `I`, inactive ones included,
/// in scene order. The receivers are fixed when the call starts: components created during the delivery
/// are not reached. `call` is invoked per listener, so a value it reads is read afresh each time. A nested
/// broadcast (a listener changing the state again) runs in full before the outer one goes on.
class Broadcast {
public:
    template <class I, class F>
    static void To(F&& call);

private:
    /// One reusable receiver list per nesting depth, so a broadcast allocates nothing once warm.
    static std::vector<engine::core::Component*>& Acquire();
    static void Release();
};

template <class I, class F>
void Broadcast::To(F&& call) {
    struct Guard {
        ~Guard() { Broadcast::Release(); }
    } guard;
    std::vector<engine::core::Component*>& receivers = Acquire();
    engine::core::SceneManager::CollectComponents(receivers, true);
    for (engine::core::Component* c : receivers)
        if (c->Implements<I>()) call(*dynamic_cast<I*>(c));
}

} // namespace scripts::general
