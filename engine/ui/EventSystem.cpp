/*
 * Tracks one Pointer record per id and turns raw down, move and up events into handler calls on UI
 * objects. Process ages the records left from the previous frame, marks the tree stale, runs the
 * events in order through Down, Move and Up, then re-tests the hover of pointers that had no
 * event. Those three find a widget with Hit, pick targets with FindHandler and deliver through
 * Send, which marks the shared tree stale again. SetOver keeps the hover chain in step with what
 * lies under the pointer.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/GameLoop.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine::ui {
namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::input::PointerEvent;

// What one pointer is doing. Objects are held as Ref and fetched with Get() at each use, because
// handlers run in between and may change the UI.
struct Pointer {
    PointerEventData data;
    Ref<GameObject> over;
    // The object that receives the up: the nearest down handler, or the click handler when there
    // is none.
    Ref<GameObject> press;
    Ref<GameObject> drag;
    // Nearest click handler at the press; a release clicks only if it resolves to the same object.
    Ref<GameObject> click;
    glm::vec2 lastDragPosition{0.0f};
    bool down = false;
    bool eligibleForClick = false;
    // After a release this keeps the answer for the release point, so it can differ from whether
    // `over` is set.
    bool overUi = false;
    bool pressOnUi = false;
    // Marks a release until the next frame's Process, which then drops the record or, for a
    // hovering mouse, clears the flag.
    bool released = false;
    bool seenThisFrame = false;
};

struct State {
    std::map<int, Pointer> pointers;
    UiTree tree;
    // Makes the next Hit rebuild the tree; several hits with no handler call between them share
    // one build.
    bool treeStale = true;
    float dragThreshold = 10.0f;
};

State& St() {
    static State state;
    return state;
}

/// The mouse keeps hovering after a release; a lifted finger is gone.
bool KeepsHoverAfterRelease(int id) {
    return id == 0 && !engine::core::Application::isMobilePlatform();
}

template <class I> bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && c->Implements<I>()) return true;
    return false;
}

/// The object itself or its nearest ancestor with an I, or nullptr.
template <class I> GameObject* FindHandler(GameObject* start) {
    for (engine::core::Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// Calls every I on `target`. Handlers may change the UI, so the layout is redone before the next hit test.
template <class I, class Call> void Send(GameObject* target, Pointer& p, Call call) {
    if (!target) return;
    std::vector<I*> handlers;
    // Handlers are gathered before the first one runs, so one that adds or removes components does
    // not disturb this loop.
    for (const auto& c : target->components())
        if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && c->Implements<I>())
            handlers.push_back(dynamic_cast<I*>(c.get()));
    if (handlers.empty()) return;
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
    for (I* h : handlers)
        call(*h, p.data);
    St().treeStale = true;
}

GameObject* Hit(glm::vec2 position) {
    State& s = St();
    if (s.treeStale) {
        s.tree.Build();
        s.treeStale = false;
    }
    const int i = s.tree.Raycast(position);
    return i < 0 ? nullptr : s.tree.nodes()[static_cast<size_t>(i)].object;
}

void Chain(GameObject* leaf, std::vector<GameObject*>& out) {
    out.clear();
    for (engine::core::Transform* t = leaf ? &leaf->transform() : nullptr; t; t = t->parent())
        out.push_back(&t->gameObject());
}

/// Moves the pointer's hover to `hit`: exits for the objects it leaves (deepest first), enters for the
/// ones it comes over (outermost first).
void SetOver(Pointer& p, GameObject* hit) {
    p.data.pointerCurrent = hit;
    p.overUi = hit != nullptr;
    GameObject* old = p.over.Get();
    if (old == hit) return;
    p.over = hit;
    std::vector<GameObject*> oldChain;
    std::vector<GameObject*> newChain;
    Chain(old, oldChain);
    Chain(hit, newChain);
    const auto contains = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    p.data.delta = glm::vec2(0.0f);
    // Shared ancestors hear nothing: going from one button to another inside the same panel exits
    // the first and enters the second, while the panel stays entered.
    for (GameObject* o : oldChain)
        if (!contains(newChain, o))
            Send<IPointerExitHandler>(
                o, p, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!contains(oldChain, *it))
            Send<IPointerEnterHandler>(
                *it, p, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

void Move(Pointer& p, glm::vec2 position) {
    p.data.position = position;
    SetOver(p, Hit(position));
    if (!p.down) return;
    GameObject* drag = p.drag.Get();
    if (drag && !p.data.dragging &&
        (!p.data.useDragThreshold || glm::distance(position, p.data.pressPosition) >= St().dragThreshold)) {
        p.data.dragging = true;
        // Counting from the press makes the first OnDrag carry the travel spent on the threshold:
        // pressed at x = 100 and moved to 112 with threshold 10, its delta is 12.
        p.lastDragPosition = p.data.pressPosition;
        p.data.delta = glm::vec2(0.0f);
        Send<IBeginDragHandler>(drag, p, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        if (GameObject* press = p.press.Get(); press && press != drag) {
            // The drag takes over the press: a list scrolled from one of its buttons does not press it.
            Send<IPointerUpHandler>(press, p,
                                    [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            p.press.Reset();
            p.eligibleForClick = false;
        }
    }
    // Fetched again because the handlers called above may have removed the dragged object.
    if (p.data.dragging && (drag = p.drag.Get())) {
        p.data.delta = position - p.lastDragPosition;
        p.lastDragPosition = position;
        Send<IDragHandler>(drag, p, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
    }
    p.data.delta = glm::vec2(0.0f);
}

void Up(Pointer& p, int id, glm::vec2 position) {
    // A release at a new position first counts as a move, so hover and drag see the last stretch
    // before the up is sent.
    if (position != p.data.position) Move(p, position);
    GameObject* hit = Hit(position);
    p.data.position = position;
    p.data.delta = glm::vec2(0.0f);
    p.data.pointerCurrent = hit;
    Send<IPointerUpHandler>(p.press.Get(), p,
                            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    GameObject* clickHere = FindHandler<IPointerClickHandler>(hit);
    // Sliding off and back on still clicks, as long as no drag took over the press in between.
    // Releasing over a child of the click handler counts too, since the search climbs.
    if (p.eligibleForClick && clickHere && clickHere == p.click.Get())
        Send<IPointerClickHandler>(clickHere, p,
                                   [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    // The order is up, click, end drag; `dragging` is still true during the first two, so their
    // handlers can tell that a drag took place.
    if (p.data.dragging)
        Send<IEndDragHandler>(p.drag.Get(), p,
                              [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    p.down = false;
    p.eligibleForClick = false;
    p.data.dragging = false;
    p.press.Reset();
    p.drag.Reset();
    p.click.Reset();
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
    p.released = true;
    const bool wasOver = hit != nullptr;
    SetOver(p, KeepsHoverAfterRelease(id) ? Hit(position) : nullptr);
    // SetOver has just overwritten overUi, with false for a lifted finger; restoring the
    // release-time answer keeps IsPointerOverUI valid until the next frame.
    p.overUi = wasOver;
}

void Down(Pointer& p, int id, glm::vec2 position) {
    // A second down without an up first finishes the old press at its last position, so its
    // handlers still get their up and end drag.
    if (p.down) Up(p, id, p.data.position);
    GameObject* hit = Hit(position);
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.delta = glm::vec2(0.0f);
    p.data.pointerId = id;
    p.data.dragging = false;
    // Reset before OnPointerDown is sent, so a handler can clear it there to start dragging on the
    // next move.
    p.data.useDragThreshold = true;
    SetOver(p, hit);
    p.down = true;
    p.released = false;
    p.eligibleForClick = true;
    p.pressOnUi = hit != nullptr;
    GameObject* downHandler = FindHandler<IPointerDownHandler>(hit);
    p.click = FindHandler<IPointerClickHandler>(hit);
    // A click handler with no down handler at or above the hit still becomes the press target,
    // which lets a drag on another object cancel its click.
    p.press = downHandler ? downHandler : p.click.Get();
    p.drag = FindHandler<IDragHandler>(hit);
    Send<IPointerDownHandler>(downHandler, p,
                              [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
}

} // namespace

int EventSystem::Install() {
    return engine::platform::GameLoop::AddSystem(engine::platform::GameLoop::Phase::UiEvents,
                                                 [] { EventSystem::Process(); });
}

void EventSystem::Process() {
    using engine::input::Input;
    // Events go first so that `down` below reflects this frame's presses and releases.
    Process(Input::pointerEvents());
    // The window reports a hovering mouse by its position alone; a locked cursor (mouse look) hovers nothing.
    if (engine::core::Application::isMobilePlatform()) return;
    State& s = St();
    auto mouse = s.pointers.find(0);
    if (mouse != s.pointers.end() && mouse->second.down) return;
    if (Input::cursorLocked()) {
        if (mouse != s.pointers.end()) SetOver(mouse->second, nullptr);
        return;
    }
    if (mouse == s.pointers.end()) {
        mouse = s.pointers.emplace(0, Pointer{}).first;
        mouse->second.data.pointerId = 0;
        // An off-screen start makes the comparison below differ for an on-screen mouse, so the
        // first Move runs and sets the hover.
        mouse->second.data.position = glm::vec2(-1.0f);
    }
    if (mouse->second.data.position != Input::mousePosition()) Move(mouse->second, Input::mousePosition());
}

void EventSystem::Process(std::span<const PointerEvent> events) {
    State& s = St();
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        Pointer& p = it->second;
        p.seenThisFrame = false;
        // A finished touch outlives its release until this point so that queries can still see it;
        // the mouse record stays for hovering.
        if (p.released && !KeepsHoverAfterRelease(it->first)) {
            it = s.pointers.erase(it);
            continue;
        }
        if (p.released) {
            p.released = false;
            p.pressOnUi = false;
        }
        ++it;
    }
    s.treeStale = true;
    if (events.empty() && s.pointers.empty()) return;
    for (const PointerEvent& e : events) {
        auto found = s.pointers.find(e.id);
        switch (e.phase) {
        case PointerEvent::Phase::Down: {
            Pointer& p = s.pointers[e.id];
            p.seenThisFrame = true;
            Down(p, e.id, e.position);
            break;
        }
        case PointerEvent::Phase::Move:
            if (found == s.pointers.end()) {
                // Only the mouse moves without a press; a finger that never touched down is noise.
                if (!KeepsHoverAfterRelease(e.id)) break;
                found = s.pointers.emplace(e.id, Pointer{}).first;
                found->second.data.pointerId = e.id;
            }
            found->second.seenThisFrame = true;
            Move(found->second, e.position);
            break;
        case PointerEvent::Phase::Up:
            if (found == s.pointers.end() || !found->second.down) break;
            found->second.seenThisFrame = true;
            Up(found->second, e.id, e.position);
            break;
        }
    }
    // The UI may have moved under pointers that did not: a resting mouse hovers what is under it now.
    for (auto& [id, p] : s.pointers)
        if (!p.seenThisFrame && !p.released) SetOver(p, Hit(p.data.position));
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    // Callers may ask after moving widgets, so each call pays for a fresh tree build.
    St().treeStale = true;
    return Hit(screenPoint);
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    const auto it = St().pointers.find(pointerId);
    return it != St().pointers.end() && it->second.overUi;
}

bool EventSystem::IsPointerOverUI() {
    for (const auto& [id, p] : St().pointers)
        if (p.overUi) return true;
    return false;
}

bool EventSystem::IsPressOnUI(int pointerId) {
    const auto it = St().pointers.find(pointerId);
    return it != St().pointers.end() && (it->second.down || it->second.released) && it->second.pressOnUi;
}

std::optional<std::string> EventSystem::Click(GameObject& object) {
    const std::string& name = object.GetName();
    if (!object.activeInHierarchy()) return name + " is inactive";
    if (!object.GetComponent<RectTransform>()) return name + " is not a UI object";
    // A separate tree leaves the event tree and its stale flag untouched.
    UiTree tree;
    tree.Build();
    const int index = tree.Find(object);
    if (index < 0) return name + " is not on a shown canvas";
    const UiTree::Node& node = tree.nodes()[static_cast<size_t>(index)];
    if (node.alpha <= 0.0f) return name + " is hidden";
    const glm::vec2 centre(node.toScreen * glm::vec3(node.layout.rect.center(), 1.0f));
    const glm::vec2 screen = RectTransform::canvasSize();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y)
        return name + " is off screen";
    if (const Selectable* selectable = object.GetComponent<Selectable>();
        selectable && !selectable->IsInteractable())
        return name + " is not interactable";
    const int hit = tree.Raycast(centre);
    if (hit < 0) return name + " does not catch pointers";
    GameObject* top = tree.nodes()[static_cast<size_t>(hit)].object;
    // A child on top is accepted: handler lookup climbs from it and can reach the object.
    if (top != &object && !top->transform().IsChildOf(object.transform()))
        return name + " is covered by " + top->GetName();
    // Handlers run once Process takes up these two events, not inside this call.
    engine::input::Input::FeedPointer({PointerEvent::Phase::Down, centre, kScriptPointerId});
    engine::input::Input::FeedPointer({PointerEvent::Phase::Up, centre, kScriptPointerId});
    return std::nullopt;
}

float EventSystem::dragThreshold() {
    return St().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    // With 0 the first move after a press begins the drag, as any distance is >= 0.
    St().dragThreshold = std::max(0.0f, pixels);
}

void EventSystem::Reset() {
    State& s = St();
    // A press in progress is dropped without an up or end drag; the drag threshold is kept.
    s.pointers.clear();
    s.tree.Clear();
    s.treeStale = true;
}

} // namespace engine::ui
