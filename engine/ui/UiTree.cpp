#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine::ui {
namespace {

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
    engine::core::SceneManager::FindObjectsOfType(canvases_, false);
    std::erase_if(canvases_, [](const Canvas* c) {
        const RectTransform* rect = c->gameObject().GetComponent<RectTransform>();
        return !c->isActiveAndEnabled() || !rect || rect->parentRect();
    });
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases_)
        Add(c->gameObject(), nullptr, nullptr);
}

void UiTree::AddCanvas(Canvas& canvas) {
    Add(canvas.gameObject(), nullptr, nullptr);
}

void UiTree::Add(engine::core::GameObject& object, const RectTransform::Layout* parent,
                 const Node* parentNode) {
    if (!object.activeSelf()) return;
    Node node;
    node.object = &object;
    if (parentNode) {
        node.canvasScale = parentNode->canvasScale;
        node.alpha = parentNode->alpha;
        node.blocksRaycasts = parentNode->blocksRaycasts;
        node.interactable = parentNode->interactable;
        node.clipped = parentNode->clipped || parentNode->masksChildren;
        node.clip = parentNode->masksChildren ? parentNode->childClip : parentNode->clip;
    }
    for (const auto& c : object.components()) {
        if (c->IsDestroyRequested()) continue;
        engine::core::Component* component = c.get();
        if (auto* rect = dynamic_cast<RectTransform*>(component)) {
            if (!node.rect) node.rect = rect;
        } else if (!component->enabled()) {
            continue;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
            node.alpha *= group->alpha;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            node.interactable = node.interactable && group->interactable;
        } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            node.raycastTarget = node.raycastTarget || graphic->raycastTarget;
        } else if (dynamic_cast<RectMask*>(component)) {
            node.masksChildren = true;
        } else if (!parentNode && dynamic_cast<Canvas*>(component)) {
            node.canvasScale = static_cast<Canvas*>(component)->scaleFactor();
        }
    }
    if (!node.rect) return;
    node.layout = parent ? node.rect->LayoutIn(*parent) : node.rect->RootLayout();
    node.toScreen = RectTransform::CanvasToScreenMatrix(node.canvasScale) * node.layout.toCanvas;
    if (node.masksChildren) {
        node.childClip = ScreenBounds(node.layout, node.toScreen);
        if (node.clipped) node.childClip = node.childClip.Intersect(node.clip);
    }
    const size_t index = nodes_.size();
    nodes_.push_back(node);
    const RectTransform::Layout layout = node.layout;
    const Node copy = node;
    for (engine::core::Transform* child : object.transform().children())
        Add(child->gameObject(), &layout, &copy);
    nodes_[index].subtreeEnd = static_cast<int>(nodes_.size());
}

int UiTree::Raycast(glm::vec2 screenPoint) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[static_cast<size_t>(i)];
        if (!n.raycastTarget || !n.blocksRaycasts) continue;
        if (n.clipped && !n.clip.Contains(screenPoint)) continue;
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
