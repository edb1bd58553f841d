#include "engine/data/Event.h"

namespace engine::data {

void Event::Invoke() const {
    // A call may change this event (a screen that rebinds its buttons); run the list as it was.
    const std::vector<Call> calls = calls_;
    for (const Call& call : calls) {
        if (call.listener) {
            call.listener();
        } else if (call.invoke && call.target.IsAlive()) {
            call.invoke(*call.target);
        }
    }
}

void Event::AddCall(engine::core::Component& target, std::string method, Invoker invoke) {
    calls_.push_back(
        Call{engine::core::Ref<engine::core::Component>(&target), std::move(method), std::move(invoke), {}});
}

void Event::AddListener(std::function<void()> listener) {
    calls_.push_back(Call{{}, {}, {}, std::move(listener)});
}

} // namespace engine::data
