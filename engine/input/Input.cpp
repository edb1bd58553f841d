#include "engine/input/Input.h"

#include <array>

namespace engine::input {
namespace {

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
    bool cursorLocked = false;
};

State& St() {
    static State state;
    return state;
}

} // namespace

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
bool Input::cursorLocked() { return St().cursorLocked; }
void Input::SetCursorLocked(bool locked) { St().cursorLocked = locked; }

void Input::FeedKey(Key key, bool down) { St().pendingKeys.push_back({key, down}); }
void Input::FeedMouseMove(glm::vec2 delta) { St().pendingMouse += delta; }
void Input::FeedPointer(const PointerEvent& event) { St().pendingPointers.push_back(event); }

void Input::BeginFrame() {
    State& s = St();
    s.pressed.fill(false);
    s.released.fill(false);
    for (const KeyEvent& e : s.pendingKeys) {
        const auto i = static_cast<size_t>(e.key);
        if (i >= s.held.size()) continue;
        if (e.down && !s.held[i]) s.pressed[i] = true;
        if (!e.down && s.held[i]) s.released[i] = true;
        s.held[i] = e.down;
    }
    s.pendingKeys.clear();
    s.mouseDelta = s.pendingMouse;
    s.pendingMouse = glm::vec2(0.0f);
    s.pointers.swap(s.pendingPointers);
    s.pendingPointers.clear();
    if (!s.pointers.empty()) s.mousePosition = s.pointers.back().position;
}

void Input::Reset() {
    const bool locked = St().cursorLocked;
    St() = State{};
    St().cursorLocked = locked;
}

} // namespace engine::input
