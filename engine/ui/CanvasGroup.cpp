/*
 * Answers the hierarchy queries by walking from an object up to its root and folding the enabled
 * groups found on the way into one value.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace engine::ui {
namespace {
// Starts at the object itself; a disabled group is skipped, but the walk goes on to the ancestors.
template <class Visit> void ForEachGroupUp(const engine::core::GameObject& object, Visit visit) {
    std::vector<CanvasGroup*> groups;
    for (const engine::core::Transform* t = &object.transform(); t; t = t->parent()) {
        groups.clear();
        t->gameObject().GetComponents(groups);
        for (const CanvasGroup* g : groups)
            if (g->enabled()) visit(*g);
    }
}
} // namespace

float CanvasGroup::AlphaInHierarchy(const engine::core::GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroupUp(object, [&alpha](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const engine::core::GameObject& object) {
    bool on = true;
    ForEachGroupUp(object, [&on](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const engine::core::GameObject& object) {
    bool on = true;
    ForEachGroupUp(object, [&on](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

} // namespace engine::ui
