/*
 * Gathers input fed between frames and turns it into one steady snapshot per frame. The Feed
 * functions write to the pending members of a single shared State, and BeginFrame moves them into
 * the members the getters read, so keys, mouse, pointers and sticks hold still until the next
 * BeginFrame. Cursor mode and visibility bypass that queue and change at once. Controller buttons
 * are fed as keys, so they pass through the same held, pressed and released arrays.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::input {
namespace {

// Indexed by the numeric value of Key, so the order must match the enumerators exactly. The digits
// are listed as "0" to "9" although the enumerators are Num0 to Num9.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",  "P",  "Q",
    "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",
    "8",  "9",  "Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12",
};

struct KeyEvent {
    Key key;
    bool down;
};

struct State {
    std::array<bool, static_cast<size_t>(Key::Count)> held{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed{};
    std::array<bool, static_cast<size_t>(Key::Count)> released{};
    std::vector<KeyEvent> pendingKeys;
    glm::vec2 pendingMouse{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 mousePosition{0.0f};
    std::vector<PointerEvent> pendingPointers;
    std::vector<PointerEvent> pointers;
    std::optional<glm::vec2> pendingPosition;
    std::array<glm::vec2, 2> pendingSticks{};
    std::array<glm::vec2, 2> sticks{};
    CursorLockMode lockMode = CursorLockMode::None;
    bool cursorVisible = true;
};

State& St() {
    static State state;
    return state;
}

/// A raw stick deflection with the dead zone removed and the rest rescaled to 0..1, clamped to the unit disc.
glm::vec2 ApplyDeadZone(glm::vec2 v) {
    const float length = glm::length(v);
    // Written as a negated greater-than so that a NaN length also counts as centred; a zero length
    // is caught before the division below.
    if (!(length > Input::kStickDeadZone)) return glm::vec2(0.0f);
    // A length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, so the value grows from zero at the edge of
    // the dead zone instead of jumping to 0.2.
    const float scaled = std::min(1.0f, (length - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    return v / length * scaled;
}

float KeyAxis(const State& s, Key positive, Key positiveAlt, Key negative, Key negativeAlt) {
    auto held = [&](Key k) { return s.held[static_cast<size_t>(k)]; };
    return (held(positive) || held(positiveAlt) ? 1.0f : 0.0f) - (held(negative) || held(negativeAlt) ? 1.0f : 0.0f);
}

} // namespace

Key ControllerKey(ControllerButton button) {
    switch (button) {
    case ControllerButton::A: return Key::E;
    case ControllerButton::B: return Key::Escape;
    case ControllerButton::X: return Key::I;
    case ControllerButton::Y: return Key::Tab;
    case ControllerButton::Back: return Key::Tab;
    case ControllerButton::Start: return Key::Escape;
    }
    return Key::E;
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

std::optional<Key> ParseKey(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    // Lower-case letters and the long digit names are accepted too.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(name[0] - 'a');
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[3] - '0'));
    return std::nullopt;
}

bool Input::GetKey(Key key) { return St().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return St().pressed[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return St().released[static_cast<size_t>(key)]; }
glm::vec2 Input::mouseDelta() { return St().mouseDelta; }
glm::vec2 Input::mousePosition() { return St().mousePosition; }
const std::vector<PointerEvent>& Input::pointerEvents() { return St().pointers; }
bool Input::cursorLocked() { return St().lockMode == CursorLockMode::Locked; }
void Input::SetCursorLocked(bool locked) { St().lockMode = locked ? CursorLockMode::Locked : CursorLockMode::None; }
CursorLockMode Input::cursorLockState() { return St().lockMode; }
void Input::SetCursorLockState(CursorLockMode mode) { St().lockMode = mode; }
// The stored wish is left alone while the cursor is locked, so unlocking brings back the earlier
// visibility.
bool Input::cursorVisible() { return St().cursorVisible && St().lockMode != CursorLockMode::Locked; }
void Input::SetCursorVisible(bool visible) { St().cursorVisible = visible; }
glm::vec2 Input::stick(int index) { return index == 0 || index == 1 ? St().sticks[static_cast<size_t>(index)] : glm::vec2(0.0f); }

float Input::GetAxis(std::string_view name) {
    const State& s = St();
    if (name == "Horizontal")
        return std::clamp(KeyAxis(s, Key::D, Key::Right, Key::A, Key::Left) + s.sticks[0].x, -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp(KeyAxis(s, Key::W, Key::Up, Key::S, Key::Down) + s.sticks[0].y, -1.0f, 1.0f);
    // The stick is a rate and needs the frame time, while mouse motion is already a per-frame
    // amount. At 1/60 s a full stick gives 60 / 60 = 1 unit, the same as 10 pixels of mouse
    // motion.
    const float look = kStickLookPerSecond * engine::core::Time::unscaledDeltaTime();
    if (name == "Mouse X") return s.mouseDelta.x * kMouseAxisPerPixel + s.sticks[1].x * look;
    if (name == "Mouse Y") return -s.mouseDelta.y * kMouseAxisPerPixel + s.sticks[1].y * look;
    return 0.0f;
}

void Input::FeedKey(Key key, bool down) { St().pendingKeys.push_back({key, down}); }
void Input::FeedMouseMove(glm::vec2 delta) { St().pendingMouse += delta; }
void Input::FeedPointer(const PointerEvent& event) { St().pendingPointers.push_back(event); }
void Input::FeedMousePosition(glm::vec2 position) { St().pendingPosition = position; }
void Input::FeedStick(int index, glm::vec2 value) {
    if (index == 0 || index == 1) St().pendingSticks[static_cast<size_t>(index)] = value;
}
void Input::FeedControllerButton(ControllerButton button, bool down) { FeedKey(ControllerKey(button), down); }

void Input::BeginFrame() {
    State& s = St();
    s.pressed.fill(false);
    s.released.fill(false);
    for (const KeyEvent& e : s.pendingKeys) {
        const auto i = static_cast<size_t>(e.key);
        if (i >= s.held.size()) continue;
        // Edges come from comparing with held, so a repeated down gives no second press. A down
        // and an up fed in the same frame set both pressed and released and leave held false, so a
        // quick tap is still seen.
        if (e.down && !s.held[i]) s.pressed[i] = true;
        if (!e.down && s.held[i]) s.released[i] = true;
        s.held[i] = e.down;
    }
    s.pendingKeys.clear();
    s.mouseDelta = s.pendingMouse;
    s.pendingMouse = glm::vec2(0.0f);
    // Swapping hands over the queue without copying it; the clear then drops last frame's events,
    // which the swap left in the queue.
    s.pointers.swap(s.pendingPointers);
    s.pendingPointers.clear();
    if (s.pendingPosition) s.mousePosition = *s.pendingPosition;
    s.pendingPosition.reset();
    // A pointer event wins over a plain position fed for the same frame, whichever came last.
    if (!s.pointers.empty()) s.mousePosition = s.pointers.back().position;
    // Pending sticks are not cleared: a stick keeps its last fed deflection until a new value
    // arrives.
    for (size_t i = 0; i < s.sticks.size(); ++i) s.sticks[i] = ApplyDeadZone(s.pendingSticks[i]);
}

// Keys held at this point are dropped without a released edge, and queued events are lost. Cursor
// mode and visibility are carried across the wipe.
void Input::Reset() {
    const CursorLockMode lockMode = St().lockMode;
    const bool visible = St().cursorVisible;
    St() = State{};
    St().lockMode = lockMode;
    St().cursorVisible = visible;
}

} // namespace engine::input
