#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::core {
class GameObject;
}

namespace engine::ui {

class Canvas;

/// The shown UI laid out once, in draw order: the enabled root canvases by sorting order (ties: the one
/// created later on top), each depth first, parents before children, siblings in order, so a later node lies
/// on top of every earlier one. Inactive objects and objects without a RectTransform are left out with their
/// subtrees. Drawing and pointer hits both walk this list, so what is seen on top is what is pressed.
class UiTree {
public:
    struct Node {
        engine::core::GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        RectTransform::Layout layout;
        /// Own space to screen pixels.
        glm::mat3 toScreen{1.0f};
        /// Screen pixels per canvas unit.
        float canvasScale = 1.0f;
        /// Product of the canvas groups' alphas on the node and above.
        float alpha = 1.0f;
        /// No canvas group on the node or above lets pointers through.
        bool blocksRaycasts = true;
        /// No canvas group on the node or above switches interaction off.
        bool interactable = true;
        /// An enabled graphic on the node catches pointers.
        bool raycastTarget = false;
        /// Drawing and hits are limited to `clip` (screen pixels, min top-left).
        bool clipped = false;
        Rect clip;
        /// A RectMask on the node clips its descendants to `childClip`.
        bool masksChildren = false;
        Rect childClip;
        /// Index one past the node's last descendant.
        int subtreeEnd = 0;
    };

    /// Lays out every shown root canvas.
    void Build();
    /// Lays out the subtree of one root canvas (appending), for tests and tools.
    void AddCanvas(Canvas& canvas);
    void Clear() { nodes_.clear(); }

    const std::vector<Node>& nodes() const { return nodes_; }
    /// The top-most node under the screen point that catches pointers, or -1.
    int Raycast(glm::vec2 screenPoint) const;
    /// Index of the object's node, or -1 when it is not shown.
    int Find(const engine::core::GameObject& object) const;

private:
    void Add(engine::core::GameObject& object, const RectTransform::Layout* parent, const Node* parentNode);

    std::vector<Node> nodes_;
    std::vector<Canvas*> canvases_;
};

} // namespace engine::ui
