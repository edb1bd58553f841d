/*
 * Lends out one receiver list per nesting level; each Acquire must be matched by a Release in
 * reverse order.
 */
#include "game/core/Broadcast.h"

#include <memory>

namespace scripts::general {
namespace {
struct Pool {
    // Held by pointer, so growth during a nested broadcast leaves the outer list's reference
    // valid.
    std::vector<std::unique_ptr<std::vector<engine::core::Component*>>> lists;
    size_t depth = 0;
};
Pool& P() {
    static Pool pool;
    return pool;
}
} // namespace

std::vector<engine::core::Component*>& Broadcast::Acquire() {
    Pool& p = P();
    if (p.depth == p.lists.size()) p.lists.push_back(std::make_unique<std::vector<engine::core::Component*>>());
    auto& list = *p.lists[p.depth++];
    list.clear();
    return list;
}

void Broadcast::Release() {
    Pool& p = P();
    if (p.depth > 0) p.lists[--p.depth]->clear();
}

} // namespace scripts::general
