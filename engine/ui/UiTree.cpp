/*
 * Flattens the active UI objects into one list, parents before children and lower canvases before
 * higher ones, with each node's layout, screen matrix, clipping and inherited group settings
 * worked out on the way down. Raycast walks that list backwards to find the topmost hit, and Find
 * looks an object up by address. Both answer with an index into the list, which holds only until
 * the next Build or AddCanvas.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Returns the upright box around the rectangle's four corners on screen. It starts from one corner
// and grows by the other three, because under rotation any corner can be the outermost: a 2x2
// square turned by 45 degrees gives a box about 2.83 wide. A rotated mask therefore clips to this
// larger box.
Rect ScreenBounds(const RectTransform::Layout& layout, const glm::mat3& toScreen) {
    const Rect& r = layout.rect;
    Rect out{glm::vec2(toScreen * glm::vec3(r.min, 1.0f)), glm::vec2(toScreen * glm::vec3(r.min, 1.0f))};
    for (const glm::vec2 c : {glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec2 p(toScreen * glm::vec3(c, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

} // namespace

void UiTree::Build() {
    nodes_.clear();
    canvases_.clear();
    for (Canvas* c : Canvas::enabledCanvases()) {
        const RectTransform* rect = c->gameObject().GetComponent<RectTransform>();
        // A canvas inside another rectangle is left out as a root, or its objects could be listed
        // twice.
        if (c->isActiveAndEnabled() && rect && !rect->parentRect()) canvases_.push_back(c);
    }
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        // Equal sorting orders fall back to the instance id, which keeps the order the same from
        // one build to the next.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->InstanceId() < b->InstanceId();
    });
    for (Canvas* c : canvases_)
        Add(c->gameObject(), nullptr, nullptr);
}

void UiTree::AddCanvas(Canvas& canvas) {
    Add(canvas.gameObject(), nullptr, nullptr);
}

void UiTree::Add(engine::core::GameObject& object, const RectTransform::Layout* parent,
                 const Node* parentNode) {
    // Checking the object's own switch is enough, as the walk never goes below an inactive parent.
    if (!object.activeSelf()) return;
    Node node;
    node.object = &object;
    if (parentNode) {
        node.canvasScale = parentNode->canvasScale;
        node.alpha = parentNode->alpha;
        node.blocksRaycasts = parentNode->blocksRaycasts;
        node.interactable = parentNode->interactable;
        node.clipped = parentNode->clipped || parentNode->masksChildren;
        // A parent's mask applies to its children, not to the parent itself. Its childClip already
        // includes any clip from further up.
        node.clip = parentNode->masksChildren ? parentNode->childClip : parentNode->clip;
    }
    // Implements answers from a per-component cache, so the walk pays no dynamic casts once warm.
    for (const auto& c : object.components()) {
        engine::core::Component* component = c.get();
        if (component->IsDestroyRequested()) continue;
        if (component->Implements<RectTransform>()) {
            // Taken before the enabled check, so a disabled RectTransform still counts; the first
            // one found wins.
            if (!node.rect) node.rect = static_cast<RectTransform*>(component);
        } else if (!component->enabled()) {
            continue;
        } else if (component->Implements<CanvasGroup>()) {
            const auto* group = static_cast<const CanvasGroup*>(component);
            // Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25), while the two switches
            // can only be turned off, never back on by a deeper group.
            node.alpha *= group->alpha;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            node.interactable = node.interactable && group->interactable;
        } else if (component->Implements<Graphic>()) {
            node.raycastTarget = node.raycastTarget || static_cast<const Graphic*>(component)->raycastTarget;
        } else if (component->Implements<RectMask>()) {
            node.masksChildren = true;
        } else if (!parentNode && component->Implements<Canvas>()) {
            node.canvasScale = static_cast<const Canvas*>(component)->scaleFactor();
        }
    }
    // Without a rectangle there is no layout to pass on, so the whole subtree is left out.
    if (!node.rect) return;
    node.layout = parent ? node.rect->LayoutIn(*parent) : node.rect->RootLayout();
    node.toScreen = RectTransform::CanvasToScreenMatrix(node.canvasScale) * node.layout.toCanvas;
    if (node.masksChildren) {
        node.childClip = ScreenBounds(node.layout, node.toScreen);
        if (node.clipped) node.childClip = node.childClip.Intersect(node.clip);
    }
    const size_t index = nodes_.size();
    nodes_.push_back(node);
    // Children receive pointers to locals, not into nodes_, whose elements may move as the
    // recursion appends.
    const RectTransform::Layout layout = node.layout;
    const Node copy = node;
    for (engine::core::Transform* child : object.transform().children())
        Add(child->gameObject(), &layout, &copy);
    // One past the last descendant, so the subtree is the index range from index up to subtreeEnd.
    nodes_[index].subtreeEnd = static_cast<int>(nodes_.size());
}

int UiTree::Raycast(glm::vec2 screenPoint) const {
    // Later nodes lie on top, so the first hit from the end wins. The interactable flag is not
    // consulted: a node that is switched off still stops the pointer.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[static_cast<size_t>(i)];
        if (!n.raycastTarget || !n.blocksRaycasts) continue;
        if (n.clipped && !n.clip.Contains(screenPoint)) continue;
        // A node scaled to nothing has no inverse matrix and cannot be hit.
        if (std::abs(glm::determinant(n.toScreen)) < 1e-12f) continue;
        const glm::vec2 local(glm::inverse(n.toScreen) * glm::vec3(screenPoint, 1.0f));
        if (n.layout.rect.Contains(local)) return i;
    }
    return -1;
}

int UiTree::Find(const engine::core::GameObject& object) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].object == &object) return static_cast<int>(i);
    return -1;
}

} // namespace engine::ui
