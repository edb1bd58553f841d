#pragma once

#include "engine/core/Component.h"

namespace engine::core {
class GameObject;
}

namespace engine::ui {

/// Alpha and pointer behaviour of a UI subtree. Alphas multiply down the tree; a group that is not
/// interactable or does not block pointers switches that off for everything below it.
class CanvasGroup : public engine::core::Component {
public:
    /// Opacity 0..1.
    float alpha = 1.0f;
    /// Buttons and sliders below react to input.
    bool interactable = true;
    /// The subtree catches pointer events (and so covers what lies behind it).
    bool blocksRaycasts = true;

    /// Product of the alphas of the enabled groups on `object` and its ancestors (1 without groups).
    static float AlphaInHierarchy(const engine::core::GameObject& object);
    /// False when an enabled group on `object` or an ancestor is not interactable.
    static bool InteractableInHierarchy(const engine::core::GameObject& object);
    /// False when an enabled group on `object` or an ancestor lets pointers through.
    static bool BlocksRaycastsInHierarchy(const engine::core::GameObject& object);
};

} // namespace engine::ui
